// Translation of SDL's events into the host's sink calls.
#pragma once

#include <SDL2/SDL_events.h>

#include "platform/host/host.h"
#include "platform/host/sdl/sdl_window_state.h"

namespace host {

// Hands one SDL event to the sink in the layer's terms; events of no interest are dropped.
void TranslateSdlEvent(const SDL_Event& event, SdlWindowState& state, EventSink& sink);

}  // namespace host
