// Comparing names as the API does: ASCII letters in either case, every other byte as it is.
#pragma once

#include <cstddef>
#include <string_view>

namespace ascii {

constexpr char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Whether two names are the same bytes but for the case of ASCII letters; bytes above 127 (the code page's
// letters) must match exactly, whatever the locale.
constexpr bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

}  // namespace ascii
