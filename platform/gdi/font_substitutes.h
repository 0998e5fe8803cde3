// The font-substitutes table: face names that stand for another face.
#pragma once

#include <string_view>

namespace gdi {

// The face a name stands for: the base face of a script-suffixed name ("Arial Cyr", "Courier New CE",
// "Times New Roman Greek", ...) and of the old aliases ("Helvetica", "Times", "Courier"); the name itself
// otherwise. Names compare without regard to case, as face names do.
std::string_view SubstituteFace(std::string_view face);

}  // namespace gdi
