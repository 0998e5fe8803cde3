// StretchDIBits: every header, depth and compression it reads, both row orders, scaling, source rectangles,
// clipping at each edge, nearest palette entries on 8-bit surfaces, and the headers and arguments it refuses.
#include <climits>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/gdi/color_convert.h"
#include "tests/platform/ddraw/ddraw_fixture.h"
#include "tests/platform/gdi/dib_builder.h"
#include "tests/support/vector_levels.h"

namespace gditest {
namespace {

using ddtest::Picture;

constexpr std::uint32_t kUntouched = 0x00123456;

// Copies a whole DIB 1:1 or as the rectangles say, through the surface's device context.
int Copy(IDirectDrawSurface7* surface, const Dib& dib, int dstX, int dstY, int dstW, int dstH, int srcX, int srcY,
         int srcW, int srcH) {
  HDC dc = nullptr;
  if (surface->GetDC(&dc) != DD_OK) return -1;
  const int rows = StretchDIBits(dc, dstX, dstY, dstW, dstH, srcX, srcY, srcW, srcH, dib.bits.data(), dib.Info(),
                                 DIB_RGB_COLORS, SRCCOPY);
  surface->ReleaseDC(dc);
  return rows;
}

// The picture letters make on a surface of this depth: '.' is the untouched background.
Picture LetterPicture(std::string_view letters, int bpp) {
  std::vector<std::string> rows(1);
  for (char c : letters) {
    if (c == '/')
      rows.emplace_back();
    else
      rows.back().push_back(c);
  }
  return Picture(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()), [&](int x, int y) {
    const char c = rows[y][x];
    return c == '.' ? ddtest::Truncated(kUntouched, bpp) : gdi::PixelFromColor(LetterColor(c), bpp, nullptr);
  });
}

class StretchDibTest : public ddtest::DepthTest {
 protected:
  // A surface of the untouched value, cut to the depth.
  IDirectDrawSurface7* Surface(int width, int height) {
    IDirectDrawSurface7* surface = Offscreen(width, height);
    ddtest::WriteSurface(surface,
                         Picture(width, height, [this](int, int) { return ddtest::Truncated(kUntouched, Bpp()); }));
    return surface;
  }
};

// 16 and 32 bits: colours arrive by the COLORREF rule without a palette in between.
using DirectDepthTest = StretchDibTest;

// Colours whose channels are 0 or 255 survive every layout exactly.
const std::vector<std::vector<COLORREF>> kPrimaries = {
    {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)},
    {RGB(255, 255, 255), RGB(255, 255, 0), RGB(0, 255, 255)},
};

TEST_P(DirectDepthTest, EveryLayoutHeaderAndRowOrderCopiesTheSamePicture) {
  const Layout layouts[] = {Layout::Indexed8, Layout::Rgb555, Layout::Bitfields565, Layout::Bitfields555,
                            Layout::Bgr24,    Layout::Xrgb32, Layout::Bitfields888};
  for (Layout layout : layouts)
    for (DWORD headerSize : {40u, 108u, 124u})
      for (bool topDown : {false, true}) {
        SCOPED_TRACE(std::string(LayoutName(layout)) + ", header " + std::to_string(headerSize) +
                     (topDown ? ", top-down" : ", bottom-up"));
        IDirectDrawSurface7* surface = Surface(5, 4);
        const Dib dib = MakeDib(layout, headerSize, topDown, kPrimaries);
        EXPECT_EQ(Copy(surface, dib, 1, 1, 3, 2, 0, 0, 3, 2), 2);
        Picture expected(5, 4, [&](int x, int y) {
          const bool inside = x >= 1 && x < 4 && y >= 1 && y < 3;
          return inside ? gdi::PixelFromColor(kPrimaries[y - 1][x - 1], Bpp(), nullptr)
                        : ddtest::Truncated(kUntouched, Bpp());
        });
        EXPECT_TRUE(ddtest::Shows(surface, expected));
        surface->Release();
      }
}

TEST_P(DirectDepthTest, ChannelsWidenFromTheDibAndTruncateIntoTheSurface) {
  struct Case {
    Layout layout;
    COLORREF stored;  // what the DIB is built from (cut to its layout's bits)
    std::uint32_t at16;
    std::uint32_t at32;
  };
  // A 5-bit 16 widens to 0x84 and a 6-bit 33 to 0x86; 5-6-5 keeps the top 5, 6 and 5 bits.
  const Case cases[] = {
      {Layout::Rgb555, RGB(0x84, 0x84, 0x84), 0x8430, 0x848484},
      {Layout::Bitfields555, RGB(0x84, 0x84, 0x84), 0x8430, 0x848484},
      {Layout::Bitfields565, RGB(0x84, 0x84, 0x84), 0x8430, 0x848684},
      {Layout::Bgr24, RGB(0x12, 0x34, 0x56), 0x11AA, 0x123456},
      {Layout::Xrgb32, RGB(0x12, 0x34, 0x56), 0x11AA, 0x123456},
      {Layout::Indexed8, RGB(0x12, 0x34, 0x56), 0x11AA, 0x123456},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(LayoutName(c.layout));
    IDirectDrawSurface7* surface = Surface(1, 1);
    EXPECT_EQ(Copy(surface, MakeDib(c.layout, 40, false, {{c.stored}}), 0, 0, 1, 1, 0, 0, 1, 1), 1);
    EXPECT_EQ(ddtest::ReadSurface(surface).At(0, 0), Bpp() == 16 ? c.at16 : c.at32);
    surface->Release();
  }
}

// Rows long enough to be converted several pixels at a time, entered past their first column and cut by the
// surface's edge, keep every pixel's own channels.
TEST_P(DirectDepthTest, LongRowsKeepEveryPixelsChannels) {
  constexpr int kWidth = 19;
  std::vector<std::vector<COLORREF>> rows(2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const int i = y * kWidth + x;
      rows[y].push_back(RGB((i * 23 + 7) & 0xFF, (i * 41 + 130) & 0xFF, (i * 59 + 11) & 0xFF));
    }
  for (Layout layout : {Layout::Bgr24, Layout::Xrgb32}) {
    SCOPED_TRACE(LayoutName(layout));
    IDirectDrawSurface7* surface = Surface(kWidth, 2);
    EXPECT_EQ(Copy(surface, MakeDib(layout, 40, false, rows), 2, 0, kWidth, 2, 1, 0, kWidth, 2), 2);
    Picture expected(kWidth, 2, [&](int x, int y) {
      return x >= 2 ? gdi::PixelFromColor(rows[y][x - 1], Bpp(), nullptr) : ddtest::Truncated(kUntouched, Bpp());
    });
    EXPECT_TRUE(ddtest::Shows(surface, expected));
    surface->Release();
  }
}

// 24-bit rows onto the surface at each vector level, over lengths around the eight pixels the vector loop
// takes at a time, give the pixels of the rule one at a time.
TEST_P(DirectDepthTest, EveryVectorLevelCopiesTheSamePixels) {
  for (const int width : {1, 7, 8, 9, 16, 17, 33}) {
    std::vector<std::vector<COLORREF>> rows(1);
    for (int x = 0; x < width; ++x)
      rows[0].push_back(RGB((x * 23 + 7) & 0xFF, (x * 41 + 130) & 0xFF, (x * 59 + 11) & 0xFF));
    const Dib dib = MakeDib(Layout::Bgr24, 40, false, rows);
    Picture expected(width + 1, 1, [&](int x, int) {
      return x >= 1 ? gdi::PixelFromColor(rows[0][x - 1], Bpp(), nullptr) : ddtest::Truncated(kUntouched, Bpp());
    });
    for (const cpu::Level level : testsupport::MachineLevels()) {
      SCOPED_TRACE(testing::Message() << width << " pixels at " << cpu::NameOf(level));
      const testsupport::ScopedLevel scoped(level);
      IDirectDrawSurface7* surface = Surface(width + 1, 1);
      EXPECT_EQ(Copy(surface, dib, 1, 0, width, 1, 0, 0, width, 1), 1);
      EXPECT_TRUE(ddtest::Shows(surface, expected));
      surface->Release();
    }
  }
}

struct ScaleCase {
  const char* name;
  const char* dib;  // letter rows, top first
  bool topDown;
  int srcX, srcY, srcW, srcH;
  const char* shown;  // the destination at (0, 0), as large as the surface
  int rows;           // StretchDIBits' result
};

const ScaleCase kScaleCases[] = {
    {"2 x 2 up to 4 x 4", "AB/CD", false, 0, 0, 2, 2, "AABB/AABB/CCDD/CCDD", 2},
    {"4 x 1 down to 2 x 1 takes the pixels under the centres", "ABCD", false, 0, 0, 4, 1, "BD", 1},
    {"3 x 1 up to 5 x 1", "ABC", false, 0, 0, 3, 1, "AABCC", 1},
    {"1 x 3 down to 1 x 2", "A/B/C", true, 0, 0, 1, 3, "A/C", 2},
    {"a bottom-up DIB's source rectangle starts at its bottom row", "ABC/DEF/GHI", false, 1, 0, 2, 1, "HI", 1},
    {"a top-down DIB's source rectangle starts at its top row", "ABC/DEF/GHI", true, 1, 0, 2, 1, "BC", 1},
    {"two rows from the bottom of a bottom-up DIB", "ABC/DEF/GHI", false, 0, 0, 3, 2, "DEF/GHI", 2},
    {"source columns left of the DIB stay untouched", "AB", false, -1, 0, 3, 1, ".AB", 1},
    {"source columns right of the DIB stay untouched", "AB", false, 1, 0, 3, 1, "B..", 1},
    {"source rows below a bottom-up DIB stay untouched", "A/B", false, 0, -1, 1, 3, "A/B/.", 2},
    {"a source rectangle wholly outside copies nothing", "AB", true, 5, 0, 2, 1, "..", 0},
};

TEST_P(DirectDepthTest, ScalingBySourceAndDestinationRectangles) {
  for (const ScaleCase& c : kScaleCases) {
    SCOPED_TRACE(c.name);
    const Picture expected = LetterPicture(c.shown, Bpp());
    IDirectDrawSurface7* surface = Surface(expected.width, expected.height);
    const Dib dib = MakeDib(Layout::Xrgb32, 40, c.topDown, LetterRows(c.dib));
    EXPECT_EQ(Copy(surface, dib, 0, 0, expected.width, expected.height, c.srcX, c.srcY, c.srcW, c.srcH), c.rows);
    EXPECT_TRUE(ddtest::Shows(surface, expected));
    surface->Release();
  }
}

struct ClipCase {
  const char* name;
  int x, y, w, h;
  const char* shown;  // the 4 x 4 surface afterwards
  int rows;
};

// A 3 x 3 DIB copied onto a 4 x 4 surface.
const ClipCase kClipCases[] = {
    {"over the left edge", -1, 0, 3, 3, "BC../EF../HI../....", 3},
    {"over the right edge", 2, 0, 3, 3, "..AB/..DE/..GH/....", 3},
    {"over the top edge", 0, -2, 3, 3, "GHI./..../..../....", 1},
    {"over the bottom edge", 0, 2, 3, 3, "..../..../ABC./DEF.", 2},
    {"over every edge, scaled up", -2, -2, 9, 9, "ABBB/DEEE/DEEE/DEEE", 2},
    {"wholly left", -3, 0, 3, 3, "..../..../..../....", 0},
    {"wholly right", 4, 0, 3, 3, "..../..../..../....", 0},
    {"wholly above", 0, -3, 3, 3, "..../..../..../....", 0},
    {"wholly below", 0, 4, 3, 3, "..../..../..../....", 0},
    {"far off at the most negative corner", INT_MIN, INT_MIN, 3, 3, "..../..../..../....", 0},
    {"the largest destination: the first pixel covers the surface", 0, 0, INT_MAX, INT_MAX, "AAAA/AAAA/AAAA/AAAA", 1},
};

TEST_P(DirectDepthTest, DestinationPixelsOutsideTheSurfaceAreClipped) {
  const Dib dib = MakeDib(Layout::Bgr24, 40, false, LetterRows("ABC/DEF/GHI"));
  for (const ClipCase& c : kClipCases) {
    SCOPED_TRACE(c.name);
    IDirectDrawSurface7* surface = Surface(4, 4);
    EXPECT_EQ(Copy(surface, dib, c.x, c.y, c.w, c.h, 0, 0, 3, 3), c.rows);
    EXPECT_TRUE(ddtest::Shows(surface, LetterPicture(c.shown, Bpp())));
    surface->Release();
  }
}

INSTANTIATE_TEST_SUITE_P(Depths, DirectDepthTest, ::testing::Values(16, 32), ddtest::DepthName);

// Refusals leave every depth's surface as it was.
using RefusalTest = StretchDibTest;

struct Refusal {
  const char* name;
  std::function<void(Dib&)> spoil;
};

TEST_P(RefusalTest, HeadersItCannotReadAreRefused) {
  const auto rows = LetterRows("AB/CD");
  const Refusal refusals[] = {
      {"a 41-byte header", [](Dib& d) { d.Header().biSize = 41; }},
      {"a 100-byte header", [](Dib& d) { d.Header().biSize = 100; }},
      {"15 bits per pixel", [](Dib& d) { d.Header().biBitCount = 15; }},
      {"8-bit run-length coding at 32 bits", [](Dib& d) { d.Header().biCompression = BI_RLE8; }},
      {"4-bit run-length coding at 32 bits", [](Dib& d) { d.Header().biCompression = BI_RLE4; }},
      {"compression 4", [](Dib& d) { d.Header().biCompression = 4; }},
      {"compression 5", [](Dib& d) { d.Header().biCompression = 5; }},
      {"compression 6", [](Dib& d) { d.Header().biCompression = 6; }},
      {"an unknown compression", [](Dib& d) { d.Header().biCompression = 0x7F; }},
      {"bitfields at 24 bits",
       [](Dib& d) {
         d.Header().biBitCount = 24;
         d.Header().biCompression = BI_BITFIELDS;
       }},
      {"a width of 0", [](Dib& d) { d.Header().biWidth = 0; }},
      {"a negative width", [](Dib& d) { d.Header().biWidth = -2; }},
      {"a height of 0", [](Dib& d) { d.Header().biHeight = 0; }},
      {"the most negative height", [](Dib& d) { d.Header().biHeight = INT_MIN; }},
  };
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.name);
    Dib dib = MakeDib(Layout::Xrgb32, 40, false, rows);
    r.spoil(dib);
    IDirectDrawSurface7* surface = Surface(2, 2);
    EXPECT_EQ(Copy(surface, dib, 0, 0, 2, 2, 0, 0, 2, 2), 0);
    EXPECT_TRUE(ddtest::Shows(surface, LetterPicture("../..", Bpp())));
    surface->Release();
  }
}

TEST_P(RefusalTest, MasksThatAreNotThreeDisjointRunsInsideThePixelAreRefused) {
  struct MaskCase {
    const char* name;
    Layout layout;
    DWORD headerSize;
    DWORD masks[3];
  };
  const MaskCase cases[] = {
      {"a zero mask", Layout::Bitfields565, 40, {0xF800, 0x0000, 0x001F}},
      {"overlapping masks", Layout::Bitfields565, 124, {0xF800, 0x0FE0, 0x001F}},
      {"a mask with a gap", Layout::Bitfields565, 40, {0xF800, 0x07E0, 0x0015}},
      {"a mask past 16 bits", Layout::Bitfields565, 108, {0x1F0000, 0x07E0, 0x001F}},
      {"overlapping at 32 bits", Layout::Bitfields888, 40, {0xFF0000, 0x00FF00, 0x0001FF}},
      {"a mask with a gap at 32 bits", Layout::Bitfields888, 124, {0xFF0000, 0x00F0F0, 0x0000FF}},
      {"all zero", Layout::Bitfields888, 40, {0, 0, 0}},
  };
  for (const MaskCase& c : cases) {
    SCOPED_TRACE(c.name);
    Dib dib = MakeDib(c.layout, c.headerSize, false, LetterRows("AB/CD"));
    std::memcpy(dib.info.data() + 40, c.masks, sizeof c.masks);
    IDirectDrawSurface7* surface = Surface(2, 2);
    EXPECT_EQ(Copy(surface, dib, 0, 0, 2, 2, 0, 0, 2, 2), 0);
    EXPECT_TRUE(ddtest::Shows(surface, LetterPicture("../..", Bpp())));
    surface->Release();
  }
  // The old 64-byte header's compression 3 is its own coding, not masks.
  Dib dib = MakeDib(Layout::Bitfields888, 40, false, LetterRows("AB/CD"));
  dib.info.insert(dib.info.begin() + 40, 24, 0);
  dib.Header().biSize = 64;
  IDirectDrawSurface7* surface = Surface(2, 2);
  EXPECT_EQ(Copy(surface, dib, 0, 0, 2, 2, 0, 0, 2, 2), 0);
  surface->Release();
}

TEST_P(RefusalTest, ArgumentsItCannotUseAreRefused) {
  const Dib dib = MakeDib(Layout::Indexed8, 40, false, LetterRows("AB/CD"));
  Dib tooManyColors = dib;
  tooManyColors.Header().biClrUsed = 257;
  IDirectDrawSurface7* surface = Surface(2, 2);
  HDC dc = nullptr;
  ASSERT_EQ(surface->GetDC(&dc), DD_OK);
  const void* bits = dib.bits.data();
  EXPECT_EQ(StretchDIBits(nullptr, 0, 0, 2, 2, 0, 0, 2, 2, bits, dib.Info(), DIB_RGB_COLORS, SRCCOPY), 0);
  EXPECT_EQ(StretchDIBits(dc, 0, 0, 2, 2, 0, 0, 2, 2, nullptr, dib.Info(), DIB_RGB_COLORS, SRCCOPY), 0);
  EXPECT_EQ(StretchDIBits(dc, 0, 0, 2, 2, 0, 0, 2, 2, bits, nullptr, DIB_RGB_COLORS, SRCCOPY), 0);
  EXPECT_EQ(StretchDIBits(dc, 0, 0, 2, 2, 0, 0, 2, 2, bits, tooManyColors.Info(), DIB_RGB_COLORS, SRCCOPY), 0);
  EXPECT_EQ(StretchDIBits(dc, 0, 0, 2, 2, 0, 0, 2, 2, bits, dib.Info(), 1, SRCCOPY), 0);  // palette indices
  EXPECT_EQ(StretchDIBits(dc, 0, 0, 2, 2, 0, 0, 2, 2, bits, dib.Info(), DIB_RGB_COLORS, 0x00EE0086), 0);
  struct Sizes {
    int dstW, dstH, srcW, srcH;
  };
  for (const Sizes z : {Sizes{0, 2, 2, 2}, Sizes{2, -2, 2, 2}, Sizes{2, 2, 0, 2}, Sizes{2, 2, 2, -1}})
    EXPECT_EQ(StretchDIBits(dc, 0, 0, z.dstW, z.dstH, 0, 0, z.srcW, z.srcH, bits, dib.Info(), DIB_RGB_COLORS, SRCCOPY),
              0)
        << "mirroring and empty sizes";
  surface->ReleaseDC(dc);
  EXPECT_EQ(StretchDIBits(dc, 0, 0, 2, 2, 0, 0, 2, 2, bits, dib.Info(), DIB_RGB_COLORS, SRCCOPY), 0)
      << "a released context";
  EXPECT_TRUE(ddtest::Shows(surface, LetterPicture("../..", Bpp())));
}

INSTANTIATE_TEST_SUITE_P(Depths, RefusalTest, ::testing::Values(8, 16, 32), ddtest::DepthName);

class EightBitSurfaceTest : public ddtest::DeviceTest {
 protected:
  void SetUp() override {
    DeviceTest::SetUp();
    SetMode(8);
    for (int i = 0; i < 256; ++i)
      palette[i] = {.peRed = static_cast<BYTE>(i),
                    .peGreen = static_cast<BYTE>((i * 37) & 0xFF),
                    .peBlue = static_cast<BYTE>(255 - i),
                    .peFlags = 0};
    IDirectDrawPalette* made = MakePalette([this](int i) { return palette[i]; });
    ASSERT_EQ(Primary()->SetPalette(made), DD_OK);
    for (int i = 0; i < 256; ++i) colors[i] = (palette[i].peRed << 16) | (palette[i].peGreen << 8) | palette[i].peBlue;
  }

  PALETTEENTRY palette[256];
  std::uint32_t colors[256];  // the palette as 0x00RRGGBB
};

TEST_F(EightBitSurfaceTest, ColorTableEntriesTakeTheirNearestIndexAndIndicesPastTheTableAreBlack) {
  // Entries 7 and 200 of the palette exactly, one near 100, and index 3 past a table cut to 3 entries.
  std::vector<std::vector<COLORREF>> rows = {{RGB(7, (7 * 37) & 0xFF, 248), RGB(200, (200 * 37) & 0xFF, 55),
                                              RGB(101, (100 * 37) & 0xFF, 154), RGB(255, 255, 255)}};
  Dib dib = MakeDib(Layout::Indexed8, 40, false, rows);
  dib.Header().biClrUsed = 3;
  dib.info.resize(40 + 3 * 4);
  IDirectDrawSurface7* surface = Offscreen(4, 1);
  EXPECT_EQ(Copy(surface, dib, 0, 0, 4, 1, 0, 0, 4, 1), 1);
  const std::uint32_t black = gdi::NearestPaletteIndex(0, colors);
  EXPECT_TRUE(ddtest::Shows(surface, Picture(4, 1, [&](int x, int) {
                              const std::uint32_t expected[] = {7, 200, 100, black};
                              return expected[x];
                            })));
}

TEST_F(EightBitSurfaceTest, ManyColorsGetTheNearestIndexEvenWhereRememberedMatchesCollide) {
  // 128 x 128 distinct 24-bit colours, then every 5-6-5 value: far more colours than the call remembers.
  std::vector<std::vector<COLORREF>> gradient(128, std::vector<COLORREF>(128));
  for (int y = 0; y < 128; ++y)
    for (int x = 0; x < 128; ++x)
      gradient[y][x] = RGB(static_cast<BYTE>(x * 2), static_cast<BYTE>(y * 2), static_cast<BYTE>((x * y) & 0xFF));
  std::vector<std::vector<COLORREF>> every565(256, std::vector<COLORREF>(256));
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x) every565[y][x] = gdi::ColorFromRgb565(static_cast<std::uint16_t>(y * 256 + x));
  for (const auto& picture : {std::pair{Layout::Bgr24, gradient}, std::pair{Layout::Bitfields565, every565}}) {
    const Layout layout = picture.first;
    const std::vector<std::vector<COLORREF>>& rows = picture.second;
    SCOPED_TRACE(LayoutName(layout));
    const int size = static_cast<int>(rows.size());
    IDirectDrawSurface7* surface = Offscreen(size, size);
    EXPECT_EQ(Copy(surface, MakeDib(layout, 124, true, rows), 0, 0, size, size, 0, 0, size, size), size);
    EXPECT_TRUE(ddtest::Shows(
        surface, Picture(size, size, [&](int x, int y) { return gdi::NearestPaletteIndex(rows[y][x], colors); })));
    surface->Release();
  }
}

}  // namespace
}  // namespace gditest
