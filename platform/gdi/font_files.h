// Font files found through fontconfig and opened with FreeType, each matched and opened once per process.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>

namespace gdi {

// An opened font file and the vertical extent of its cell, in font units.
struct FontFile {
  std::string path;
  int index;  // the face within the file
  FT_Face face;
  int unitsPerEm;
  int cellAscent;   // above the baseline: the OS/2 table's Windows ascent, else the horizontal header's
  int cellDescent;  // below it, as a positive distance
};

// What a face name at a weight and slant comes to: the matched file (null when nothing matched or the file
// would not open) and whether the weight is to be synthesised because the file is lighter than asked.
struct ResolvedFont {
  const FontFile* file;
  bool embolden;
};

// Resolves a face name through the substitutes table and fontconfig at a CreateFontA weight (0 the normal one)
// and slant. Each name, weight and slant is matched once per process; later calls find it without fontconfig.
ResolvedFont ResolveFont(const char* face, int weight, bool italic);

// The FreeType library every face is opened in; started on first use and kept for the process.
FT_Library FreeTypeLibrary();

// How many name resolutions and opened files the process holds.
struct FontFileCounts {
  int resolutions;
  int files;
};
FontFileCounts CountFontFiles();

}  // namespace gdi
