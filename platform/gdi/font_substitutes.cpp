// The font-substitutes table: the script-suffixed names of the core faces and the old aliases.
#include "platform/gdi/font_substitutes.h"

#include <array>

#include "platform/ascii.h"

namespace gdi {
namespace {

// The faces that come in script-suffixed names, each suffix naming a character set of the same face.
constexpr std::array<std::string_view, 3> kSuffixedFaces = {"Arial", "Courier New", "Times New Roman"};
constexpr std::array<std::string_view, 5> kScriptSuffixes = {" Cyr", " CE", " Greek", " Tur", " Baltic"};

struct Alias {
  std::string_view name;
  std::string_view face;
};

constexpr std::array<Alias, 3> kAliases = {{
    {.name = "Helvetica", .face = "Arial"},
    {.name = "Times", .face = "Times New Roman"},
    {.name = "Courier", .face = "Courier New"},
}};

// The base face of "<face><suffix>", or an empty view.
std::string_view BaseOfSuffixed(std::string_view name) {
  for (std::string_view suffix : kScriptSuffixes) {
    if (name.size() <= suffix.size() || !ascii::EqualIgnoringCase(name.substr(name.size() - suffix.size()), suffix))
      continue;
    const std::string_view base = name.substr(0, name.size() - suffix.size());
    for (std::string_view face : kSuffixedFaces)
      if (ascii::EqualIgnoringCase(base, face)) return face;
  }
  return {};
}

}  // namespace

std::string_view SubstituteFace(std::string_view face) {
  if (const std::string_view base = BaseOfSuffixed(face); !base.empty()) return base;
  for (const Alias& alias : kAliases)
    if (ascii::EqualIgnoringCase(face, alias.name)) return alias.face;
  return face;
}

}  // namespace gdi
