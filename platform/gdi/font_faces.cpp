// Faces at a size: the cell metrics of a height, FreeType sizes, and glyphs rendered once and kept.
#include "platform/gdi/font_faces.h"

#include FT_SIZES_H
#include FT_SYNTHESIS_H

#include <algorithm>
#include <memory>

#include "platform/kernel/text.h"

namespace gdi {
namespace {

// Never destroyed: the faces live until the process ends, with the files their sizes belong to.
std::vector<std::unique_ptr<SizedFace>>& Faces() {
  static auto* faces = new std::vector<std::unique_ptr<SizedFace>>;
  return *faces;
}

std::int64_t RoundedQuotient(std::int64_t numerator, std::int64_t denominator) {
  return (numerator + denominator / 2) / denominator;
}

struct CellSize {
  std::int64_t em64;  // 1/64 pixel
  int ascent;
  int cellHeight;
};

// The cell of a height: a positive one is the cell itself, a negative one the em size the cell is scaled from.
CellSize CellSizeOf(const FontFile& file, int height) {
  const std::int64_t extent = file.cellAscent + file.cellDescent;
  const std::int64_t units64 = 64 * static_cast<std::int64_t>(file.unitsPerEm);
  const std::int64_t maxEm64 = 64 * static_cast<std::int64_t>(kMaxEmPixels);
  std::int64_t em64 = 0;
  if (height < 0)
    em64 = std::min(-static_cast<std::int64_t>(height) * 64, maxEm64);
  else
    em64 = std::min(RoundedQuotient((height == 0 ? kDefaultCellHeight : height) * units64, extent), maxEm64);
  em64 = std::max<std::int64_t>(em64, 1);
  const auto cellHeight = static_cast<int>(std::max<std::int64_t>(RoundedQuotient(extent * em64, units64), 1));
  const auto ascent = static_cast<int>(RoundedQuotient(file.cellAscent * em64, units64));
  return {.em64 = em64, .ascent = std::clamp(ascent, 0, cellHeight), .cellHeight = cellHeight};
}

// Without a file there are no outlines: a cell of the asked height, four fifths of it above the baseline.
CellSize CellSizeWithoutFile(int height) {
  const int cellHeight = height == 0
                             ? kDefaultCellHeight
                             : static_cast<int>(std::min<std::int64_t>(std::abs(std::int64_t{height}), kMaxEmPixels));
  return {.em64 = 0, .ascent = cellHeight * 4 / 5, .cellHeight = cellHeight};
}

// A FreeType size of the file's face at an em size; null when FreeType refuses it.
FT_Size NewSize(const FontFile& file, std::int64_t em64) {
  FT_Size size = nullptr;
  if (FT_New_Size(file.face, &size) != 0) return nullptr;
  if (FT_Activate_Size(size) != 0 || FT_Set_Char_Size(file.face, 0, em64, 72, 72) != 0) {
    FT_Done_Size(size);
    return nullptr;
  }
  return size;
}

// Copies a rendered 8-bit coverage bitmap, whichever way its rows run.
void CopyCoverage(const FT_Bitmap& bitmap, Glyph& glyph) {
  glyph.width = static_cast<int>(bitmap.width);
  glyph.rows = static_cast<int>(bitmap.rows);
  glyph.coverage.resize(static_cast<std::size_t>(glyph.width) * glyph.rows);
  const std::ptrdiff_t pitch = bitmap.pitch;
  const std::uint8_t* top = pitch >= 0 ? bitmap.buffer : bitmap.buffer - pitch * (glyph.rows - 1);
  for (int row = 0; row < glyph.rows; ++row)
    std::copy_n(top + row * pitch, glyph.width,
                glyph.coverage.begin() + static_cast<std::ptrdiff_t>(row) * glyph.width);
}

}  // namespace

SizedFace::SizedFace(const ResolvedFont& font, FT_Size size, std::int64_t em64, int ascent, int cellHeight)
    : font_(font), size_(size), em64_(em64), ascent_(ascent), cellHeight_(cellHeight) {}

bool SizedFace::Is(const ResolvedFont& font, std::int64_t em64, int cellHeight) const {
  return font_.file == font.file && font_.embolden == font.embolden && em64_ == em64 && cellHeight_ == cellHeight;
}

const Glyph& SizedFace::GlyphOf(unsigned char byte) {
  Glyph& glyph = glyphs_[byte];
  if (!glyph.rendered) Render(byte, glyph);
  return glyph;
}

void SizedFace::Render(unsigned char byte, Glyph& glyph) {
  glyph.rendered = true;
  ++rendered_;
  if (size_ == nullptr) {
    glyph.advance = cellHeight_ / 2;
    return;
  }
  const FT_Face face = font_.file->face;
  if (FT_Activate_Size(size_) != 0 || FT_Load_Char(face, AnsiToUnicode(byte), FT_LOAD_NO_BITMAP) != 0) return;
  const FT_GlyphSlot slot = face->glyph;
  if (font_.embolden) FT_GlyphSlot_Embolden(slot);
  glyph.advance = static_cast<int>((slot->advance.x + 32) >> 6);
  if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0 || slot->bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) return;
  glyph.left = slot->bitmap_left;
  glyph.top = slot->bitmap_top;
  CopyCoverage(slot->bitmap, glyph);
}

SizedFace& FaceAt(const ResolvedFont& font, int height) {
  const CellSize cell = font.file != nullptr ? CellSizeOf(*font.file, height) : CellSizeWithoutFile(height);
  for (const auto& face : Faces())
    if (face->Is(font, cell.em64, cell.cellHeight)) return *face;
  const FT_Size size = font.file != nullptr ? NewSize(*font.file, cell.em64) : nullptr;
  // A size FreeType refuses leaves a face that keeps the cell and draws nothing.
  Faces().push_back(std::make_unique<SizedFace>(font, size, cell.em64, cell.ascent, cell.cellHeight));
  return *Faces().back();
}

FontCacheCounts CountFontCache() {
  const FontFileCounts files = CountFontFiles();
  int glyphs = 0;
  for (const auto& face : Faces()) glyphs += face->RenderedGlyphs();
  return {.resolutions = files.resolutions,
          .files = files.files,
          .faces = static_cast<int>(Faces().size()),
          .glyphs = glyphs};
}

}  // namespace gdi
