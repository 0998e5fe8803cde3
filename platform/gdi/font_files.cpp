// Face names to font files: the substitutes table, then the font lookup; each file opened once with FreeType.
#include "platform/gdi/font_files.h"

#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/gdi/font_lookup.h"
#include "platform/gdi/font_substitutes.h"

namespace gdi {
namespace {

struct Resolution {
  std::string name;  // as CreateFontA was given it
  int lookupWeight;
  bool italic;
  ResolvedFont font;
};

// Both live for the process, never destroyed, so that a font made and deleted every frame never matches or
// opens anything again.
std::vector<Resolution>& Resolutions() {
  static auto* resolutions = new std::vector<Resolution>;
  return *resolutions;
}

std::vector<std::unique_ptr<FontFile>>& Files() {
  static auto* files = new std::vector<std::unique_ptr<FontFile>>;
  return *files;
}

// Reads the cell extent from the file's tables; false for a face that cannot be scaled.
bool ReadCellExtent(FontFile& file) {
  const FT_Face face = file.face;
  if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0) return false;
  file.unitsPerEm = face->units_per_EM;
  const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  if (os2 != nullptr && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0) {
    file.cellAscent = os2->usWinAscent;
    file.cellDescent = os2->usWinDescent;
  } else {
    file.cellAscent = face->ascender;
    file.cellDescent = -face->descender;
  }
  return file.cellAscent + file.cellDescent > 0;
}

}  // namespace

const FontFile* OpenFontFile(const char* path, int index) {
  for (const auto& file : Files())
    if (file->path == path && file->index == index) return file.get();
  auto file = std::make_unique<FontFile>(
      FontFile{.path = path, .index = index, .face = nullptr, .unitsPerEm = 0, .cellAscent = 0, .cellDescent = 0});
  if (FreeTypeLibrary() == nullptr || FT_New_Face(FreeTypeLibrary(), path, index, &file->face) != 0) return nullptr;
  if (!ReadCellExtent(*file)) {
    FT_Done_Face(file->face);
    return nullptr;
  }
  Files().push_back(std::move(file));
  return Files().back().get();
}

FT_Library FreeTypeLibrary() {
  static FT_Library library = [] {
    FT_Library made = nullptr;
    return FT_Init_FreeType(&made) == 0 ? made : nullptr;
  }();
  return library;
}

ResolvedFont ResolveFont(const char* face, int weight, bool italic) {
  const char* name = face != nullptr ? face : "";
  const int lookupWeight = LookupWeightOf(weight);
  for (const Resolution& known : Resolutions())
    if (known.lookupWeight == lookupWeight && known.italic == italic && known.name == name) return known.font;
  const ResolvedFont font = LookUpFont(SubstituteFace(name), lookupWeight, italic);
  Resolutions().push_back({.name = name, .lookupWeight = lookupWeight, .italic = italic, .font = font});
  return font;
}

FontFileCounts CountFontFiles() {
  return {.resolutions = static_cast<int>(Resolutions().size()), .files = static_cast<int>(Files().size())};
}

}  // namespace gdi
