// Faces at a size: the character cell and the glyphs rendered so far, each made once per process.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/gdi/font_files.h"

namespace gdi {

// The cell height of the default size (a CreateFontA height of 0).
constexpr int kDefaultCellHeight = 16;
// The largest em size glyphs are rendered at, so that an absurd height cannot ask for giant bitmaps.
constexpr int kMaxEmPixels = 1024;

// A rendered glyph: its coverage bitmap and where it sits against the pen on the baseline.
struct Glyph {
  int left = 0;  // from the pen to the bitmap's first column
  int top = 0;   // from the baseline up to the bitmap's first row
  int width = 0;
  int rows = 0;
  int advance = 0;                     // from this pen position to the next, in whole pixels
  std::vector<std::uint8_t> coverage;  // rows x width, 0 (none) to 255 (full)
  bool rendered = false;
};

// One font file at one size and weight.
class SizedFace {
 public:
  // A face without a file (nothing matched) has a cell and advances but draws no glyphs.
  SizedFace(const ResolvedFont& font, FT_Size size, std::int64_t em64, int ascent, int cellHeight);
  SizedFace(const SizedFace&) = delete;
  SizedFace& operator=(const SizedFace&) = delete;

  // Distance from the top of the cell to the baseline.
  int Ascent() const { return ascent_; }
  // Ascent plus descent.
  int CellHeight() const { return cellHeight_; }
  // The glyph of a Windows-1251 byte; rendered on its first use, found in the face afterwards.
  const Glyph& GlyphOf(unsigned char byte);

  // The key the face is cached under.
  bool Is(const ResolvedFont& font, std::int64_t em64, int cellHeight) const;

  int RenderedGlyphs() const { return rendered_; }

 private:
  void Render(unsigned char byte, Glyph& glyph);

  ResolvedFont font_;
  FT_Size size_;
  std::int64_t em64_;  // the em size in 1/64 pixel
  int ascent_;
  int cellHeight_;
  int rendered_ = 0;
  std::array<Glyph, 256> glyphs_;
};

// The face for a CreateFontA height over a resolved font: > 0 the cell height, < 0 the em size, 0 the default
// cell; sizes past kMaxEmPixels are drawn at that size. Made once per file, size and weight, kept for the process.
SizedFace& FaceAt(const ResolvedFont& font, int height);

// What the font caches hold, so tests can see that making and deleting fonts every frame adds nothing.
struct FontCacheCounts {
  int resolutions;  // face name, weight and slant matched
  int files;        // font files opened
  int faces;        // sizes made
  int glyphs;       // glyphs rendered
};
FontCacheCounts CountFontCache();

}  // namespace gdi
