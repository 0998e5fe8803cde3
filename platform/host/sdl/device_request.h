// What the SDL host asks of a sound device: 48 kHz, 16-bit stereo, 512-frame periods, pulled from the mixer.
#pragma once

#include <SDL2/SDL.h>

#include "platform/host/host_parts.h"

namespace host {

inline constexpr int kWantedRate = 48000;

// What to open a device with: `rate`, pulled from `source` in SDL's audio callback.
SDL_AudioSpec DeviceRequest(AudioSource& source, int rate);

}  // namespace host
