// Face names to font files: the substitutes table, then fontconfig; each file opened once with FreeType.
#include "platform/gdi/font_files.h"

#include <fontconfig/fontconfig.h>

#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/gdi/font_substitutes.h"

namespace gdi {
namespace {

struct Resolution {
  std::string name;  // as CreateFontA was given it
  int fcWeight;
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

// A CreateFontA weight (100 thin .. 900 black, 0 don't care) on fontconfig's scale.
int FcWeightOf(int weight) {
  if (weight <= 0) return FC_WEIGHT_REGULAR;
  return FcWeightFromOpenType(std::min(weight, 1000));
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

// The opened file at a path and face index, opening it the first time; null when FreeType cannot use it.
const FontFile* OpenFile(const char* path, int index) {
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

// Starts fontconfig once. Its configuration is given back at exit: without that, parts of it count as leaked.
bool FontconfigStarted() {
  static const bool started = [] {
    if (FcInit() != FcTrue) return false;
    std::atexit(FcFini);
    return true;
  }();
  return started;
}

// Asks fontconfig for the best file for a family at a weight and slant.
ResolvedFont Match(std::string_view family, int fcWeight, bool italic) {
  if (!FontconfigStarted()) return {.file = nullptr, .embolden = false};
  FcPattern* pattern = FcPatternCreate();
  if (!family.empty())
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(std::string(family).c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, fcWeight);
  FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  ResolvedFont font = {.file = nullptr, .embolden = false};
  FcChar8* path = nullptr;
  if (match != nullptr && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) {
    int index = 0;
    FcBool embolden = FcFalse;
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    FcPatternGetBool(match, FC_EMBOLDEN, 0, &embolden);
    font = {.file = OpenFile(reinterpret_cast<const char*>(path), index), .embolden = embolden == FcTrue};
  }
  if (match != nullptr) FcPatternDestroy(match);
  return font;
}

}  // namespace

FT_Library FreeTypeLibrary() {
  static FT_Library library = [] {
    FT_Library made = nullptr;
    return FT_Init_FreeType(&made) == 0 ? made : nullptr;
  }();
  return library;
}

ResolvedFont ResolveFont(const char* face, int weight, bool italic) {
  const char* name = face != nullptr ? face : "";
  const int fcWeight = FcWeightOf(weight);
  for (const Resolution& known : Resolutions())
    if (known.fcWeight == fcWeight && known.italic == italic && known.name == name) return known.font;
  const ResolvedFont font = Match(SubstituteFace(name), fcWeight, italic);
  Resolutions().push_back({.name = name, .fcWeight = fcWeight, .italic = italic, .font = font});
  return font;
}

FontFileCounts CountFontFiles() {
  return {.resolutions = static_cast<int>(Resolutions().size()), .files = static_cast<int>(Files().size())};
}

}  // namespace gdi
