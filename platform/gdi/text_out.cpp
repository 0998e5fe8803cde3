// TextOutA: the selected face's glyphs blended into the surface in the text colour, over an opaque cell box.
#include <algorithm>
#include <cstring>

#include "platform/gdi/color_convert.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/font_objects.h"
#include "platform/gdi/gdi.h"

namespace {

// Coverage from which an 8-bit surface, which cannot blend, takes the text colour.
constexpr std::uint32_t kSolidCoverage = 128;

// value / 255 rounded, exact for every value in [0, 255 * 255].
std::uint32_t DivideBy255(std::uint32_t value) {
  value += 128;
  return (value + (value >> 8)) >> 8;
}

// The text colour's channels, and its pixel where a glyph covers fully (at 8 bits, where at least half covers).
struct Ink {
  std::uint32_t red;
  std::uint32_t green;
  std::uint32_t blue;
  std::uint32_t solid;
};

Ink InkOf(const gdi::DeviceContext& dc) {
  return {.red = GetRValue(dc.textColor),
          .green = GetGValue(dc.textColor),
          .blue = GetBValue(dc.textColor),
          .solid = gdi::PixelFromColor(dc.textColor, dc.bitsPerPixel, dc.palette)};
}

// The channel `coverage` / 255 of the way from `under` to `over`: full coverage gives `over` exactly.
std::uint32_t Mix(std::uint32_t under, std::uint32_t over, std::uint32_t coverage) {
  return DivideBy255(under * (255 - coverage) + over * coverage);
}

// A 5-6-5 pixel under partial coverage: its channels widened to 8 bits, mixed, and cut back as a COLORREF is.
std::uint16_t Blend565(std::uint16_t under, const Ink& ink, std::uint32_t coverage) {
  const std::uint32_t red = under >> 11;
  const std::uint32_t green = (under >> 5) & 0x3F;
  const std::uint32_t blue = under & 0x1F;
  const std::uint32_t r = Mix((red << 3) | (red >> 2), ink.red, coverage);
  const std::uint32_t g = Mix((green << 2) | (green >> 4), ink.green, coverage);
  const std::uint32_t b = Mix((blue << 3) | (blue >> 2), ink.blue, coverage);
  return static_cast<std::uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}

// An X8R8G8B8 pixel under partial coverage; the unused byte becomes 0, as in every pixel GDI writes.
std::uint32_t Blend8888(std::uint32_t under, const Ink& ink, std::uint32_t coverage) {
  return (Mix((under >> 16) & 0xFF, ink.red, coverage) << 16) | (Mix((under >> 8) & 0xFF, ink.green, coverage) << 8) |
         Mix(under & 0xFF, ink.blue, coverage);
}

// Calls `paint(pixel address, coverage)` for each covered pixel of a glyph whose bitmap's top-left lies at
// (left, top), clipped to the surface.
template <typename Paint>
void ForCoveredPixels(const gdi::DeviceContext& dc, const gdi::Glyph& glyph, std::int64_t left, std::int64_t top,
                      Paint paint) {
  const std::int64_t firstX = std::max<std::int64_t>(left, 0);
  const std::int64_t lastX = std::min<std::int64_t>(left + glyph.width, dc.width);
  const std::int64_t firstY = std::max<std::int64_t>(top, 0);
  const std::int64_t lastY = std::min<std::int64_t>(top + glyph.rows, dc.height);
  const int bytesPerPixel = dc.bitsPerPixel / 8;
  for (std::int64_t y = firstY; y < lastY; ++y) {
    const std::uint8_t* coverage = glyph.coverage.data() + (y - top) * glyph.width;
    std::uint8_t* row = dc.pixels + y * dc.pitch;
    for (std::int64_t x = firstX; x < lastX; ++x)
      if (const std::uint32_t covered = coverage[x - left]; covered != 0) paint(row + x * bytesPerPixel, covered);
  }
}

void DrawGlyph(const gdi::DeviceContext& dc, const gdi::Glyph& glyph, std::int64_t left, std::int64_t top,
               const Ink& ink) {
  switch (dc.bitsPerPixel) {
    case 8:
      ForCoveredPixels(dc, glyph, left, top, [&ink](std::uint8_t* at, std::uint32_t covered) {
        if (covered >= kSolidCoverage) *at = static_cast<std::uint8_t>(ink.solid);
      });
      break;
    case 16:
      ForCoveredPixels(dc, glyph, left, top, [&ink](std::uint8_t* at, std::uint32_t covered) {
        std::uint16_t pixel = static_cast<std::uint16_t>(ink.solid);
        if (covered != 255) {
          std::memcpy(&pixel, at, sizeof pixel);
          pixel = Blend565(pixel, ink, covered);
        }
        std::memcpy(at, &pixel, sizeof pixel);
      });
      break;
    default:
      ForCoveredPixels(dc, glyph, left, top, [&ink](std::uint8_t* at, std::uint32_t covered) {
        std::uint32_t pixel = ink.solid;
        if (covered != 255) {
          std::memcpy(&pixel, at, sizeof pixel);
          pixel = Blend8888(pixel, ink, covered);
        }
        std::memcpy(at, &pixel, sizeof pixel);
      });
      break;
  }
}

const unsigned char* BytesOf(LPCSTR text) { return reinterpret_cast<const unsigned char*>(text); }

}  // namespace

BOOL TextOutA(HDC handle, int x, int y, LPCSTR text, int length) {
  const gdi::DeviceContext* dc = gdi::OpenContextOf(handle);
  if (dc == nullptr || length < 0 || (text == nullptr && length > 0)) return FALSE;
  gdi::SizedFace& face = gdi::SelectedFace(*dc);
  if (dc->backgroundMode == OPAQUE) {
    std::int64_t width = 0;
    for (int i = 0; i < length; ++i) width += face.GlyphOf(BytesOf(text)[i]).advance;
    gdi::FillClipped(*dc, x, y, x + width, static_cast<std::int64_t>(y) + face.CellHeight(),
                     gdi::PixelFromColor(dc->backgroundColor, dc->bitsPerPixel, dc->palette));
  }
  const Ink ink = InkOf(*dc);
  const std::int64_t baseline = static_cast<std::int64_t>(y) + face.Ascent();
  std::int64_t pen = x;
  for (int i = 0; i < length; ++i) {
    const gdi::Glyph& glyph = face.GlyphOf(BytesOf(text)[i]);
    DrawGlyph(*dc, glyph, pen + glyph.left, baseline - glyph.top, ink);
    pen += glyph.advance;
  }
  return TRUE;
}
