// TextOutA with real faces: the cell a height asks for, where glyphs sit in it, opaque and transparent
// backgrounds, clipping, blending at 16 and 32 bits, solid glyphs at 8, Windows-1251 text and the default face.
#include <climits>
#include <set>
#include <vector>

#include "platform/gdi/font_faces.h"
#include "tests/platform/gdi/text_fixture.h"

namespace gditest {
namespace {

using ddtest::Picture;

// Liberation Sans Bold, what "Arial Cyr" bold comes to: the cell is (1854 + 434) / 2048 of the em, its capitals
// 1409 / 2048 of it tall.
constexpr double kCellPerEm = 2288.0 / 2048.0;
constexpr double kCapPerEm = 1409.0 / 2048.0;
constexpr double kAscentPerEm = 1854.0 / 2048.0;

class TextTest : public ddtest::DeviceTest {
 protected:
  // A surface of the display's depth, cleared to `fill`.
  IDirectDrawSurface7* Cleared(int width, int height, std::uint32_t fill = 0) {
    IDirectDrawSurface7* surface = Offscreen(width, height);
    ddtest::WriteSurface(surface, Picture(width, height, [fill](int, int) { return fill; }));
    return surface;
  }

  // What `text` looks like drawn at (x, y) on a cleared surface.
  Picture Drawn(int width, int height, int x, int y, const std::string& text, const Pen& pen, std::uint32_t fill = 0) {
    IDirectDrawSurface7* surface = Cleared(width, height, fill);
    EXPECT_TRUE(DrawText(surface, x, y, text, pen));
    Picture shown = ddtest::ReadSurface(surface);
    surface->Release();
    return shown;
  }
};

class TrueColorTextTest : public TextTest {
 protected:
  void SetUp() override {
    TextTest::SetUp();
    SetMode(32);
  }
};

// The extent of the background colour: the cell box of a line drawn opaque with the text in that colour too.
RECT OpaqueBox(const Picture& shown) {
  return BoundsOf(shown, [](std::uint32_t p) { return p == 0x0000FF; });
}

TEST_F(TrueColorTextTest, TheHeightIsTheCellWhenPositiveTheEmWhenNegativeAndSixteenCellRowsWhenZero) {
  struct Case {
    int height;
    int cellRows;
    double capRows;  // the height of "H", give or take a row
  };
  const Case cases[] = {
      {20, 20, 20 / kCellPerEm * kCapPerEm},
      {33, 33, 33 / kCellPerEm * kCapPerEm},
      {0, 16, 16 / kCellPerEm * kCapPerEm},
      {-20, 22, 20 * kCapPerEm},
      {-40, 45, 40 * kCapPerEm},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("height " + std::to_string(c.height));
    Pen pen = {.height = c.height, .text = RGB(0, 0, 255), .mode = OPAQUE};
    const RECT box = OpaqueBox(Drawn(200, 80, 10, 10, "H", pen));
    EXPECT_EQ(box.top, 10);
    EXPECT_EQ(box.left, 10);
    EXPECT_EQ(box.bottom - box.top, c.cellRows);
    pen = {.height = c.height};
    const RECT ink = BoundsOf(Drawn(200, 80, 10, 10, "H", pen), [](std::uint32_t p) { return p != 0; });
    EXPECT_NEAR(ink.bottom - ink.top, c.capRows, 1.0);
  }
}

TEST_F(TrueColorTextTest, GlyphsSitInTheirCellWithTheBaselineAtTheAscent) {
  const int x = 7;
  const int y = 5;
  const Pen ink = {.height = 20};
  // Letters with parts above the capitals (breve, diaeresis) and below the baseline.
  for (const std::string& letter : {std::string("H"), std::string("g"), std::string("W"), std::string("|"), Cp1251("Й"),
                                    Cp1251("Ё"), Cp1251("щ"), Cp1251("Д")}) {
    SCOPED_TRACE("letter byte " + std::to_string(static_cast<unsigned char>(letter[0])));
    const RECT cell = OpaqueBox(Drawn(60, 40, x, y, letter, {.height = 20, .text = RGB(0, 0, 255), .mode = OPAQUE}));
    EXPECT_EQ(cell.left, x);
    EXPECT_EQ(cell.top, y);
    EXPECT_EQ(cell.bottom, y + 20);
    const RECT drawn = BoundsOf(Drawn(60, 40, x, y, letter, ink), [](std::uint32_t p) { return p != 0; });
    ASSERT_GT(drawn.right, drawn.left) << "no ink";
    // Ink may overhang the advance by a pixel at either side, as wide letters do in every face.
    EXPECT_GE(drawn.left, cell.left - 1);
    EXPECT_LE(drawn.right, cell.right + 1);
    EXPECT_GE(drawn.top, cell.top);
    EXPECT_LE(drawn.bottom, cell.bottom);
  }
  // "H" stands on the baseline: its last row is the one above y + ascent.
  const RECT h = BoundsOf(Drawn(60, 40, x, y, "H", ink), [](std::uint32_t p) { return p != 0; });
  const int ascent = static_cast<int>(20 / kCellPerEm * kAscentPerEm + 0.5);
  EXPECT_EQ(h.bottom, y + ascent);
}

TEST_F(TrueColorTextTest, OpaquePaintsTheCellBoxFirstAndTransparentOnlyTheGlyphs) {
  const auto pattern = [](int px, int py) { return ddtest::PatternPixel(px, py, 3, 32) & 0x00FFFFFF; };
  const int width = 80;
  const int height = 30;
  IDirectDrawSurface7* surface = Offscreen(width, height);
  const std::string text = "Hi, " + Cp1251("Ж!");
  const Picture glyphs = Drawn(width, height, 4, 3, text, {.text = RGB(255, 255, 255)});
  const RECT cell = OpaqueBox(Drawn(width, height, 4, 3, text, {.text = RGB(0, 0, 255), .mode = OPAQUE}));
  for (const int mode : {TRANSPARENT, OPAQUE}) {
    SCOPED_TRACE(mode == OPAQUE ? "opaque" : "transparent");
    ddtest::WriteSurface(surface, Picture(width, height, pattern));
    ASSERT_TRUE(DrawText(surface, 4, 3, text, {.text = RGB(255, 255, 255), .mode = mode}));
    const Picture shown = ddtest::ReadSurface(surface);
    for (int py = 0; py < height; ++py)
      for (int px = 0; px < width; ++px) {
        const bool inCell = px >= cell.left && px < cell.right && py >= cell.top && py < cell.bottom;
        const bool inked = glyphs.At(px, py) != 0;
        if (inked) continue;
        const std::uint32_t expected = mode == OPAQUE && inCell ? 0x0000FF : pattern(px, py);
        ASSERT_EQ(shown.At(px, py), expected) << "pixel (" << px << ", " << py << ")";
      }
  }
  surface->Release();
}

TEST_F(TrueColorTextTest, GlyphEdgesBlendTheTextColorIntoWhatIsUnderThem) {
  // Red over green: every pixel is the fraction of the way from one to the other its coverage says.
  const Picture shown = Drawn(120, 30, 2, 2, "Blend " + Cp1251("Щ"), {.text = RGB(255, 0, 0)}, 0x00FF00);
  int partial = 0;
  int full = 0;
  for (std::uint32_t p : shown.pixels) {
    const std::uint32_t red = (p >> 16) & 0xFF;
    const std::uint32_t green = (p >> 8) & 0xFF;
    ASSERT_EQ(p & 0xFF000000u, 0u);
    ASSERT_EQ(p & 0xFF, 0u);
    ASSERT_NEAR(static_cast<int>(red + green), 255, 1) << std::hex << p;
    partial += red > 0 && red < 255;
    full += red == 255;
  }
  EXPECT_GT(partial, 20) << "edges are anti-aliased";
  EXPECT_GT(full, 20) << "stems are solid";
}

TEST_F(TextTest, SixteenBitEdgesBlendWithTheSurfacesOwnPixels) {
  SetMode(16);
  const Picture shown = Drawn(120, 30, 2, 2, "Blend", {.text = RGB(255, 255, 255)}, 0x001F);
  std::set<std::uint32_t> levels;
  for (std::uint32_t p : shown.pixels) {
    ASSERT_EQ(p & 0x1F, 0x1Fu) << "blue stays full under white";
    const std::uint32_t red = p >> 11;
    const std::uint32_t green = (p >> 5) & 0x3F;
    ASSERT_NEAR(static_cast<double>(red) / 31, static_cast<double>(green) / 63, 0.05) << std::hex << p;
    levels.insert(red);
  }
  EXPECT_TRUE(levels.count(0) && levels.count(31)) << "the background and full coverage";
  EXPECT_GT(levels.size(), 6u) << "levels in between";
}

TEST_F(TextTest, EightBitGlyphsAreSolidWhereAtLeastHalfCovered) {
  const std::string text = "Solid " + Cp1251("Ъ");
  SetMode(32);
  const Picture coverage = Drawn(100, 30, 3, 3, text, {.text = RGB(255, 255, 255)});
  SetMode(8);
  IDirectDrawPalette* palette = MakePalette([](int i) {
    if (i == 77) return PALETTEENTRY{.peRed = 250, .peGreen = 250, .peBlue = 250, .peFlags = 0};
    if (i == 5) return PALETTEENTRY{.peRed = 0, .peGreen = 0, .peBlue = 0, .peFlags = 0};
    return PALETTEENTRY{.peRed = 100, .peGreen = static_cast<BYTE>(i), .peBlue = 0, .peFlags = 0};
  });
  ASSERT_EQ(Primary()->SetPalette(palette), DD_OK);
  const Picture shown = Drawn(100, 30, 3, 3, text, {.text = RGB(255, 255, 255)}, 5);
  for (int y = 0; y < shown.height; ++y)
    for (int x = 0; x < shown.width; ++x) {
      const bool half = (coverage.At(x, y) & 0xFF) >= 128;
      ASSERT_EQ(shown.At(x, y), half ? 77u : 5u) << "pixel (" << x << ", " << y << ")";
    }
}

class ClipTest : public TextTest, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    TextTest::SetUp();
    SetMode(GetParam());
  }
};

TEST_P(ClipTest, TextOverAnyEdgeDrawsJustThePartOnTheSurface) {
  // The line drawn whole at (40, 40) on a large surface; each case must show the matching part of it.
  const Pen pen = {.height = 24, .mode = OPAQUE};
  const std::string text = "Clip " + Cp1251("Йй") + " gq";
  const Picture whole = Drawn(300, 120, 40, 40, text, pen);
  struct Case {
    int x, y;
  };
  const Case cases[] = {{-10, -6}, {-40, 5},         {30, -20},          {25, 4},          {-1000, 0},
                        {0, 1000}, {INT_MAX - 3, 0}, {INT_MIN, INT_MIN}, {INT_MIN + 10, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE("at (" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")");
    const Picture shown = Drawn(50, 16, c.x, c.y, text, pen);
    const Picture expected(50, 16, [&](int x, int y) {
      const std::int64_t wx = std::int64_t{x} - c.x + 40;
      const std::int64_t wy = std::int64_t{y} - c.y + 40;
      const bool inside = wx >= 0 && wx < whole.width && wy >= 0 && wy < whole.height;
      return inside ? whole.At(static_cast<int>(wx), static_cast<int>(wy)) : 0u;
    });
    EXPECT_TRUE(ddtest::SamePicture(shown, expected));
  }
}

INSTANTIATE_TEST_SUITE_P(Depths, ClipTest, ::testing::Values(8, 16, 32), ddtest::DepthName);

TEST_F(TrueColorTextTest, AbsurdHeightsDrawAtTheLargestSizeInsteadOfAskingForGiantGlyphs) {
  // Unchecked, a 30000-pixel "W" would be a bitmap of some 600 MB.
  for (int height : {30000, -30000, INT_MAX, INT_MIN}) {
    SCOPED_TRACE("height " + std::to_string(height));
    const Picture shown = Drawn(40, 20, 0, 0, "W", {.height = height, .text = RGB(0, 0, 255), .mode = OPAQUE});
    EXPECT_EQ(shown.At(0, 0), 0x0000FFu) << "the cell covers the surface";
    const gdi::Glyph& glyph = gdi::FaceAt(gdi::ResolveFont("Arial Cyr", FW_BOLD, false), height).GlyphOf('W');
    EXPECT_GT(glyph.rows, 0);
    EXPECT_LE(glyph.rows, 2 * gdi::kMaxEmPixels);
    EXPECT_LE(glyph.width, 2 * gdi::kMaxEmPixels);
  }
}

TEST_F(TrueColorTextTest, WindowsCyrillicBytesDrawTheirOwnLetters) {
  std::vector<std::vector<std::uint32_t>> pictures;
  std::string letters;
  for (int byte = 0xC0; byte <= 0xFF; ++byte) letters.push_back(static_cast<char>(byte));
  letters += "\xA8\xB8";  // Ё and ё
  for (char letter : letters) {
    const Picture shown = Drawn(30, 30, 2, 2, std::string(1, letter), {.height = 22});
    const RECT ink = BoundsOf(shown, [](std::uint32_t p) { return p != 0; });
    EXPECT_GT(ink.right, ink.left) << "byte " << +static_cast<unsigned char>(letter) << " draws nothing";
    pictures.push_back(shown.pixels);
  }
  for (std::size_t i = 0; i < pictures.size(); ++i)
    for (std::size_t j = i + 1; j < pictures.size(); ++j)
      EXPECT_NE(pictures[i], pictures[j]) << "bytes " << +static_cast<unsigned char>(letters[i]) << " and "
                                          << +static_cast<unsigned char>(letters[j]) << " look the same";
}

TEST_F(TrueColorTextTest, ANewContextDrawsARealFaceWhoseSpaceCoversTheOrigin) {
  IDirectDrawSurface7* surface = Cleared(40, 20);
  HDC dc = nullptr;
  ASSERT_EQ(surface->GetDC(&dc), DD_OK);
  SetBkColor(dc, RGB(0, 0, 255));
  ASSERT_EQ(TextOutA(dc, 0, 0, " ", 1), TRUE);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(255, 255, 255));
  ASSERT_EQ(TextOutA(dc, 20, 0, "A", 1), TRUE);
  surface->ReleaseDC(dc);
  const Picture shown = ddtest::ReadSurface(surface);
  const RECT space = OpaqueBox(shown);
  EXPECT_EQ(space.left, 0);
  EXPECT_EQ(space.top, 0);
  EXPECT_EQ(space.bottom, 16);
  EXPECT_GE(space.right, 2);
  // A face, not a box: the "A" has anti-aliased edges and an open counter below its bar.
  int partial = 0;
  for (std::uint32_t p : shown.pixels) partial += p != 0 && p != 0xFFFFFF && p != 0x0000FF;
  EXPECT_GT(partial, 5);
  surface->Release();
}

}  // namespace
}  // namespace gditest
