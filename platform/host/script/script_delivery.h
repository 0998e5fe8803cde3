// Handing a script's events to the host's event sink.
#pragma once

#include "platform/host/host.h"
#include "platform/host/script/script_event.h"

namespace host {

// Hands one event that the sink takes (all but the joystick's) to the sink.
void DeliverScriptEvent(const ScriptEvent& event, EventSink& sink);

}  // namespace host
