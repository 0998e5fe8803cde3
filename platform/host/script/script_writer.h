// Writing events as lines of the input script.
#pragma once

#include <string>

#include "platform/host/script/script_event.h"

namespace host {

// Appends the event as one line of the script, ending in a newline.
void AppendScriptLine(const ScriptEvent& event, std::string& out);

}  // namespace host
