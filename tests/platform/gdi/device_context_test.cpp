// Surface device contexts: their starting state, the opaque text cell, clipping, the 8-bit palette they match
// against, and the stock objects.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/gdi/gdi.h"
#include "tests/platform/ddraw/ddraw_fixture.h"

namespace ddtest {
namespace {

constexpr int kCellH = 16;

using ContextTest = DepthTest;

TEST_P(ContextTest, ANewContextIsOpaqueWithAWhiteBackgroundAndBlackText) {
  IDirectDrawSurface7* surface = Offscreen(16, 16);
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round == 0 ? "first context" : "a context after one was changed and released");
    HDC dc = nullptr;
    ASSERT_EQ(surface->GetDC(&dc), DD_OK);
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(SetBkColor(dc, RGB(1, 2, 3)), RGB(255, 255, 255));
    EXPECT_EQ(SetTextColor(dc, RGB(4, 5, 6)), RGB(0, 0, 0));
    EXPECT_EQ(SetBkMode(dc, TRANSPARENT), OPAQUE);
    EXPECT_EQ(SetBkMode(dc, 3), 0);
    EXPECT_EQ(SetBkMode(dc, OPAQUE), TRANSPARENT);
    ASSERT_EQ(surface->ReleaseDC(dc), DD_OK);
    EXPECT_EQ(SetBkColor(dc, 0), CLR_INVALID);
    EXPECT_EQ(SetTextColor(dc, 0), CLR_INVALID);
    EXPECT_EQ(SetBkMode(dc, OPAQUE), 0);
    EXPECT_EQ(TextOutA(dc, 0, 0, " ", 1), FALSE);
  }
}

// Spaces draw no ink, so what they paint is their cells alone.
struct TextCase {
  const char* name;
  int x;
  int y;
  int spaces;
  int mode;
};

const TextCase kTextCases[] = {
    {"one cell at the origin", 0, 0, 1, OPAQUE},
    {"three cells inside", 3, 2, 3, OPAQUE},
    {"clipped on the left and bottom", -4, 10, 2, OPAQUE},
    {"clipped on the right and top", 30, -15, 4, OPAQUE},
    {"wholly off the surface", 40, 0, 2, OPAQUE},
    {"no text", 5, 5, 0, OPAQUE},
    {"transparent", 0, 0, 3, TRANSPARENT},
};

// Paints spaces in red on a cleared surface and gives back what it shows.
Picture PaintSpaces(IDirectDrawSurface7* surface, int x, int y, int spaces, int mode) {
  HDC dc = nullptr;
  EXPECT_EQ(surface->GetDC(&dc), DD_OK);
  SetBkColor(dc, RGB(0xFF, 0x00, 0x00));
  SetBkMode(dc, mode);
  const std::string text(static_cast<std::size_t>(spaces), ' ');
  EXPECT_EQ(TextOutA(dc, x, y, text.c_str(), spaces), TRUE);
  EXPECT_EQ(surface->ReleaseDC(dc), DD_OK);
  return ReadSurface(surface);
}

TEST_P(ContextTest, OpaqueTextPaintsItsCellsInTheBackgroundColorClippedToTheSurface) {
  const std::uint32_t red = Bpp() == 8 ? 0xE0 : Bpp() == 16 ? 0xF800 : 0xFF0000;
  // The default face's space: its painted width is the cell width every case is laid out in.
  IDirectDrawSurface7* probe = Offscreen(40, 20);
  const Picture one = PaintSpaces(probe, 0, 0, 1, OPAQUE);
  probe->Release();
  int cellW = 0;
  while (cellW < one.width && one.At(cellW, 0) == red) ++cellW;
  ASSERT_GE(cellW, 2);
  ASSERT_LE(cellW, 8);
  for (const TextCase& c : kTextCases) {
    SCOPED_TRACE(c.name);
    IDirectDrawSurface7* surface = Offscreen(40, 20);
    const Picture shown = PaintSpaces(surface, c.x, c.y, c.spaces, c.mode);
    Picture expected(40, 20, [](int, int) { return 0u; });
    if (c.mode == OPAQUE)
      expected.Fill(std::max(c.x, 0), std::max(c.y, 0), std::min(c.x + c.spaces * cellW, 40),
                    std::min(c.y + kCellH, 20), red);
    EXPECT_TRUE(SamePicture(shown, expected));
    surface->Release();
  }
}

TEST_P(ContextTest, TextOutRefusesBadArguments) {
  IDirectDrawSurface7* surface = Offscreen(8, 8);
  HDC dc = nullptr;
  ASSERT_EQ(surface->GetDC(&dc), DD_OK);
  EXPECT_EQ(TextOutA(dc, 0, 0, nullptr, 1), FALSE);
  EXPECT_EQ(TextOutA(dc, 0, 0, "a", -1), FALSE);
  EXPECT_EQ(TextOutA(nullptr, 0, 0, "a", 1), FALSE);
  surface->ReleaseDC(dc);
  EXPECT_TRUE(Shows(surface, Picture(8, 8, [](int, int) { return 0u; })));
}

INSTANTIATE_TEST_SUITE_P(Depths, ContextTest, ::testing::Values(8, 16, 32), DepthName);

using EightBitContextTest = DeviceTest;

// The index a cell painted in `color` gets on `surface`.
std::uint32_t PaintedIndex(IDirectDrawSurface7* surface, COLORREF color) {
  HDC dc = nullptr;
  if (surface->GetDC(&dc) != DD_OK) return 0xDEAD;
  SetBkColor(dc, color);
  TextOutA(dc, 0, 0, " ", 1);
  surface->ReleaseDC(dc);
  return ReadSurface(surface).At(0, 0);
}

TEST_F(EightBitContextTest, ColorsMatchTheSurfacePaletteElseThePrimaryPaletteElseTheDefault) {
  SetMode(8);
  IDirectDrawSurface7* surface = Offscreen(16, 16);
  const COLORREF orange = RGB(0xFF, 0x80, 0x00);
  // The default colours are 3-3-2 levels: orange is nearest to red 7, green 4 (145), blue 0.
  EXPECT_EQ(PaintedIndex(surface, orange), 0xF0u);
  IDirectDrawSurface7* primary = Primary();
  IDirectDrawPalette* screenPalette = MakePalette([](int i) {
    return i == 77 ? PALETTEENTRY{.peRed = 0xFF, .peGreen = 0x80, .peBlue = 0, .peFlags = 0} : PALETTEENTRY{};
  });
  ASSERT_EQ(primary->SetPalette(screenPalette), DD_OK);
  EXPECT_EQ(PaintedIndex(surface, orange), 77u);
  IDirectDrawPalette* ownPalette = MakePalette([](int i) {
    return i == 201 ? PALETTEENTRY{.peRed = 0xF0, .peGreen = 0x80, .peBlue = 0, .peFlags = 0} : PALETTEENTRY{};
  });
  ASSERT_EQ(surface->SetPalette(ownPalette), DD_OK);
  EXPECT_EQ(PaintedIndex(surface, orange), 201u);
}

TEST(StockObjectTest, StockObjectsAreDistinctStableHandles) {
  std::vector<HGDIOBJ> seen;
  for (int object = WHITE_BRUSH; object <= NULL_PEN; ++object) {
    const HGDIOBJ handle = GetStockObject(object);
    EXPECT_NE(handle, nullptr) << object;
    EXPECT_EQ(GetStockObject(object), handle) << object;
    for (HGDIOBJ other : seen) EXPECT_NE(handle, other) << object;
    seen.push_back(handle);
  }
  EXPECT_EQ(GetStockObject(-1), nullptr);
  EXPECT_EQ(GetStockObject(9), nullptr);
}

}  // namespace
}  // namespace ddtest
