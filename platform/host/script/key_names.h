// The names an input script gives the virtual keys.
#pragma once

#include <string_view>

namespace host {

// The name an input script gives a virtual key ("Esc", "F1", "Left", "A", "7"); empty for a key it cannot name.
std::string_view KeyName(int virtualKey);
// The virtual key of a script's key name, in any case; 0 for an unknown name.
int KeyNamed(std::string_view name);

}  // namespace host
