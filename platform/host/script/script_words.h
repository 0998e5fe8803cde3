// The words of an input script, which it reads in any case.
#pragma once

#include <string_view>

namespace host {

// Whether two words are the same letters, ignoring case.
bool SameWord(std::string_view a, std::string_view b);

}  // namespace host
