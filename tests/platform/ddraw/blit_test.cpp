// Blits at 8, 16 and 32 bits: colour fills, copies, keyed copies and scaled copies, and the rectangles refused.
#include <optional>
#include <utility>

#include "tests/platform/ddraw/ddraw_fixture.h"

namespace ddtest {
namespace {

constexpr int kW = 5;
constexpr int kH = 4;
constexpr DWORD kFill = DDBLT_COLORFILL | DDBLT_WAIT;
constexpr std::uint32_t kFillValue = 0xA5C3E1F7;

std::uint32_t KeyFor(int bpp) { return bpp == 8 ? 0xFE : bpp == 16 ? 0xF81F : 0xFF00FF; }

struct FillCase {
  const char* name;
  std::optional<RECT> rect;  // none: the whole surface
  HRESULT result;
};

const FillCase kFillCases[] = {
    {"whole surface", std::nullopt, DD_OK},
    {"inner block", RECT{1, 1, 4, 3}, DD_OK},
    {"last pixel", RECT{4, 3, 5, 4}, DD_OK},
    {"first column", RECT{0, 0, 1, 4}, DD_OK},
    {"zero width", RECT{2, 1, 2, 3}, DDERR_INVALIDRECT},
    {"zero height", RECT{2, 1, 4, 1}, DDERR_INVALIDRECT},
    {"negative width", RECT{3, 1, 2, 3}, DDERR_INVALIDRECT},
    {"left of the surface", RECT{-1, 0, 2, 2}, DDERR_INVALIDRECT},
    {"above the surface", RECT{0, -1, 2, 2}, DDERR_INVALIDRECT},
    {"one past the right edge", RECT{3, 0, 6, 2}, DDERR_INVALIDRECT},
    {"one past the bottom edge", RECT{0, 2, 2, 5}, DDERR_INVALIDRECT},
    {"one pixel right of the surface", RECT{5, 0, 6, 1}, DDERR_INVALIDRECT},
    {"one pixel below the surface", RECT{0, 4, 1, 5}, DDERR_INVALIDRECT},
    {"one pixel above the surface", RECT{0, -1, 1, 0}, DDERR_INVALIDRECT},
    {"one pixel wide with its right edge wrapped", RECT{0x7FFFFFFF, 0, -0x7FFFFFFF - 1, 1}, DDERR_INVALIDRECT},
};

using BlitTest = DepthTest;

TEST_P(BlitTest, ColorFillWritesTheRawValueOrRefusesTheWholeRectangle) {
  for (const FillCase& c : kFillCases) {
    SCOPED_TRACE(c.name);
    IDirectDrawSurface7* surface = Offscreen(kW, kH);
    const Picture before(kW, kH, [&](int x, int y) { return PatternPixel(x, y, 1, Bpp()); });
    WriteSurface(surface, before);
    RECT rect = c.rect.value_or(RECT{});
    DDBLTFX fx = FillFx(kFillValue);
    EXPECT_EQ(surface->Blt(c.rect ? &rect : nullptr, nullptr, nullptr, kFill, &fx), c.result);
    Picture expected = before;
    if (c.result == DD_OK) {
      const RECT f = c.rect.value_or(RECT{0, 0, kW, kH});
      expected.Fill(f.left, f.top, f.right, f.bottom, Truncated(kFillValue, Bpp()));
    }
    EXPECT_TRUE(Shows(surface, expected));
    surface->Release();
  }
}

// Long rows take the wide path; every start alignment and a ragged end must still land exactly.
TEST_P(BlitTest, ColorFillOfAnyRowLengthAndOffsetCoversExactlyItsPixels) {
  constexpr int kWide = 80;
  IDirectDrawSurface7* surface = Offscreen(kWide, 3);
  for (int x = 0; x < 4; ++x)
    for (int w : {1, 2, 3, 15, 16, 17, 31, 32, 33, 63, 64, 65, 75}) {
      SCOPED_TRACE(testing::Message() << "x " << x << ", width " << w);
      DDBLTFX clear = FillFx(0);
      ASSERT_EQ(surface->Blt(nullptr, nullptr, nullptr, kFill, &clear), DD_OK);
      RECT rect = {x, 1, x + w, 2};
      DDBLTFX fx = FillFx(kFillValue);
      ASSERT_EQ(surface->Blt(&rect, nullptr, nullptr, kFill, &fx), DD_OK);
      Picture expected(kWide, 3, [](int, int) { return 0u; });
      expected.Fill(x, 1, x + w, 2, Truncated(kFillValue, Bpp()));
      ASSERT_TRUE(Shows(surface, expected));
    }
}

TEST_P(BlitTest, ColorFillRefusesABadParameterBlock) {
  IDirectDrawSurface7* surface = Offscreen(kW, kH);
  DDBLTFX fx = FillFx(1);
  fx.dwSize = 99;
  EXPECT_EQ(surface->Blt(nullptr, nullptr, nullptr, kFill, &fx), DDERR_INVALIDPARAMS);
  EXPECT_EQ(surface->Blt(nullptr, nullptr, nullptr, kFill, nullptr), DDERR_INVALIDPARAMS);
  fx.dwSize = DDBLTFX_SIZE;
  EXPECT_EQ(surface->Blt(nullptr, nullptr, nullptr, kFill | 0x8000, &fx), DDERR_INVALIDPARAMS);
  EXPECT_TRUE(Shows(surface, Picture(kW, kH, [](int, int) { return 0u; })));
}

struct CopyCase {
  const char* name;
  LONG x;
  LONG y;
  std::optional<RECT> source;  // none: the whole source
  HRESULT result;
};

const CopyCase kCopyCases[] = {
    {"whole surface", 0, 0, std::nullopt, DD_OK},
    {"block into the middle", 1, 2, RECT{0, 0, 3, 2}, DD_OK},
    {"one pixel into the last corner", 4, 3, RECT{2, 2, 3, 3}, DD_OK},
    {"last corner block to the origin", 0, 0, RECT{3, 2, 5, 4}, DD_OK},
    {"destination one past the right edge", 3, 0, RECT{0, 0, 3, 1}, DDERR_INVALIDRECT},
    {"destination one past the bottom edge", 0, 3, RECT{0, 0, 1, 2}, DDERR_INVALIDRECT},
    {"destination left of the surface", -1, 0, RECT{0, 0, 1, 1}, DDERR_INVALIDRECT},
    {"destination above the surface", 0, -1, RECT{0, 0, 1, 1}, DDERR_INVALIDRECT},
    {"source one past the right edge", 0, 0, RECT{3, 0, 6, 1}, DDERR_INVALIDRECT},
    {"source one past the bottom edge", 0, 0, RECT{0, 3, 1, 5}, DDERR_INVALIDRECT},
    {"source left of the surface", 0, 0, RECT{-1, 0, 1, 1}, DDERR_INVALIDRECT},
    {"empty source", 0, 0, RECT{1, 1, 1, 2}, DDERR_INVALIDRECT},
    {"inverted source", 0, 0, RECT{2, 1, 1, 2}, DDERR_INVALIDRECT},
};

// Runs the copy table with BltFast and these flags; keyed copies leave the destination where the source
// holds the key.
void RunCopyTable(IDirectDrawSurface7* source, const Picture& sourcePixels, DWORD flags,
                  std::optional<std::uint32_t> key, std::function<IDirectDrawSurface7*()> makeDestination) {
  for (const CopyCase& c : kCopyCases) {
    SCOPED_TRACE(c.name);
    IDirectDrawSurface7* target = makeDestination();
    const Picture before = ReadSurface(target);
    RECT rect = c.source.value_or(RECT{});
    EXPECT_EQ(target->BltFast(static_cast<DWORD>(c.x), static_cast<DWORD>(c.y), source, c.source ? &rect : nullptr,
                              flags),
              c.result);
    Picture expected = before;
    if (c.result == DD_OK) {
      const RECT s = c.source.value_or(RECT{0, 0, kW, kH});
      for (int y = s.top; y < s.bottom; ++y)
        for (int x = s.left; x < s.right; ++x)
          if (!key || sourcePixels.At(x, y) != *key) expected.At(c.x + x - s.left, c.y + y - s.top) = sourcePixels.At(x, y);
    }
    EXPECT_TRUE(Shows(target, expected));
    target->Release();
  }
}

TEST_P(BlitTest, BltFastCopiesTheSourceRectangleOrRefusesItWhole) {
  IDirectDrawSurface7* source = Offscreen(kW, kH);
  const Picture pixels(kW, kH, [&](int x, int y) { return PatternPixel(x, y, 2, Bpp()); });
  WriteSurface(source, pixels);
  RunCopyTable(source, pixels, DDBLTFAST_NOCOLORKEY | DDBLTFAST_WAIT, std::nullopt, [&] {
    IDirectDrawSurface7* target = Offscreen(kW, kH);
    WriteSurface(target, Picture(kW, kH, [&](int x, int y) { return PatternPixel(x, y, 3, Bpp()); }));
    return target;
  });
}

TEST_P(BlitTest, KeyedBltFastSkipsSourcePixelsEqualToTheKey) {
  IDirectDrawSurface7* source = Offscreen(kW, kH);
  const std::uint32_t key = KeyFor(Bpp());
  const Picture pixels(kW, kH, [&](int x, int y) { return (x + y) % 2 == 0 ? key : PatternPixel(x, y, 2, Bpp()); });
  WriteSurface(source, pixels);
  DDCOLORKEY colorKey = {.dwColorSpaceLowValue = key, .dwColorSpaceHighValue = key};
  ASSERT_EQ(source->SetColorKey(DDCKEY_SRCBLT, &colorKey), DD_OK);
  RunCopyTable(source, pixels, DDBLTFAST_SRCCOLORKEY | DDBLTFAST_WAIT, key, [&] {
    IDirectDrawSurface7* target = Offscreen(kW, kH);
    WriteSurface(target, Picture(kW, kH, [&](int x, int y) { return PatternPixel(x, y, 3, Bpp()); }));
    return target;
  });
}

TEST_P(BlitTest, KeyedBltFastNeedsASourceKey) {
  IDirectDrawSurface7* source = Offscreen(kW, kH);
  IDirectDrawSurface7* target = Offscreen(kW, kH);
  EXPECT_EQ(target->BltFast(0, 0, source, nullptr, DDBLTFAST_SRCCOLORKEY), DDERR_NOCOLORKEY);
  DDCOLORKEY key = {.dwColorSpaceLowValue = 1, .dwColorSpaceHighValue = 1};
  ASSERT_EQ(source->SetColorKey(DDCKEY_SRCBLT, &key), DD_OK);
  EXPECT_EQ(target->BltFast(0, 0, source, nullptr, DDBLTFAST_SRCCOLORKEY), DD_OK);
  ASSERT_EQ(source->SetColorKey(DDCKEY_SRCBLT, nullptr), DD_OK);
  EXPECT_EQ(target->BltFast(0, 0, source, nullptr, DDBLTFAST_SRCCOLORKEY), DDERR_NOCOLORKEY);
  EXPECT_EQ(target->BltFast(0, 0, nullptr, nullptr, DDBLTFAST_WAIT), DDERR_INVALIDPARAMS);
  EXPECT_EQ(target->BltFast(0, 0, source, nullptr, 0x100), DDERR_INVALIDPARAMS);
}

// Copies within one surface read every source pixel before overwriting it, whichever way the block moves.
TEST_P(BlitTest, CopiesWithinOneSurfaceHandleOverlap) {
  constexpr int kSide = 8;
  const std::pair<int, int> shifts[] = {{1, 1}, {-1, -1}, {2, 0}, {-2, 0}, {0, 1}, {1, -1}};
  for (DWORD flags : {DDBLTFAST_WAIT, DDBLTFAST_SRCCOLORKEY | DDBLTFAST_WAIT})
    for (auto [dx, dy] : shifts) {
      SCOPED_TRACE(testing::Message() << "flags " << flags << ", shift " << dx << ", " << dy);
      IDirectDrawSurface7* surface = Offscreen(kSide, kSide);
      const std::uint32_t key = KeyFor(Bpp());
      DDCOLORKEY colorKey = {.dwColorSpaceLowValue = key, .dwColorSpaceHighValue = key};
      ASSERT_EQ(surface->SetColorKey(DDCKEY_SRCBLT, &colorKey), DD_OK);
      const Picture before(kSide, kSide, [&](int x, int y) { return x == y ? key : PatternPixel(x, y, 1, Bpp()); });
      WriteSurface(surface, before);
      RECT source = {2, 2, 6, 6};
      ASSERT_EQ(surface->BltFast(static_cast<DWORD>(2 + dx), static_cast<DWORD>(2 + dy), surface, &source, flags),
                DD_OK);
      Picture expected = before;
      for (int y = 2; y < 6; ++y)
        for (int x = 2; x < 6; ++x)
          if ((flags & DDBLTFAST_SRCCOLORKEY) == 0 || before.At(x, y) != key)
            expected.At(x + dx, y + dy) = before.At(x, y);
      EXPECT_TRUE(Shows(surface, expected));
      surface->Release();
    }
}

// Rows long enough for whole vectors of pixels at every depth and a ragged end, between two surfaces and moved
// within one either way: exactly the destination pixels under a keyed source pixel keep their value.
TEST_P(BlitTest, KeyedCopiesOfLongRowsSkipExactlyTheKeyedPixels) {
  constexpr int kWide = 56;
  constexpr int kTall = 5;
  struct Move {
    int dx;
    int dy;
    bool withinOneSurface;
  };
  const Move moves[] = {{0, 0, false}, {3, 1, false}, {1, 0, true},   {-1, 0, true}, {5, 0, true},
                        {-5, 0, true}, {1, 1, true},  {-1, -1, true}, {2, -1, true}, {-2, 1, true}};
  const std::uint32_t key = KeyFor(Bpp());
  for (int width : {15, 16, 17, 33, 40})
    for (const Move& m : moves) {
      SCOPED_TRACE(testing::Message() << "width " << width << ", shift " << m.dx << ", " << m.dy
                                      << (m.withinOneSurface ? ", one surface" : ", two surfaces"));
      IDirectDrawSurface7* target = Offscreen(kWide, kTall);
      IDirectDrawSurface7* source = m.withinOneSurface ? target : Offscreen(kWide, kTall);
      DDCOLORKEY colorKey = {.dwColorSpaceLowValue = key, .dwColorSpaceHighValue = key};
      ASSERT_EQ(source->SetColorKey(DDCKEY_SRCBLT, &colorKey), DD_OK);
      const Picture sourcePixels(kWide, kTall, [&](int x, int y) {
        return (x * 7 + y * 3) % 5 == 0 || (x > 20 && x < 30) ? key : PatternPixel(x, y, 1, Bpp());
      });
      WriteSurface(source, sourcePixels);
      const Picture before = m.withinOneSurface
                                 ? sourcePixels
                                 : Picture(kWide, kTall, [&](int x, int y) { return PatternPixel(x, y, 3, Bpp()); });
      if (!m.withinOneSurface) WriteSurface(target, before);
      RECT from = {6, 1, 6 + width, 4};
      ASSERT_EQ(target->BltFast(static_cast<DWORD>(6 + m.dx), static_cast<DWORD>(1 + m.dy), source, &from,
                                DDBLTFAST_SRCCOLORKEY | DDBLTFAST_WAIT),
                DD_OK);
      Picture expected = before;
      for (int y = from.top; y < from.bottom; ++y)
        for (int x = from.left; x < from.right; ++x)
          if (sourcePixels.At(x, y) != key) expected.At(x + m.dx, y + m.dy) = sourcePixels.At(x, y);
      EXPECT_TRUE(Shows(target, expected));
      if (!m.withinOneSurface) source->Release();
      target->Release();
    }
}

struct StretchCase {
  const char* name;
  std::optional<RECT> destination;  // on a 10 x 6 surface; none: all of it
  std::optional<RECT> source;       // on a 4 x 2 surface; none: all of it
  HRESULT result;
  // The source pixel that destination pixel (x, y) of the rectangle shows.
  std::pair<int, int> (*sample)(int x, int y);
};

const StretchCase kStretchCases[] = {
    {"same size", RECT{3, 2, 7, 4}, std::nullopt, DD_OK, [](int x, int y) { return std::pair{x, y}; }},
    {"twice as wide, three times as high", RECT{1, 0, 9, 6}, std::nullopt, DD_OK,
     [](int x, int y) { return std::pair{x / 2, y / 3}; }},
    {"whole source onto the whole surface", std::nullopt, std::nullopt, DD_OK,
     [](int x, int y) {
       constexpr int kColumns[] = {0, 0, 1, 1, 1, 2, 2, 3, 3, 3};
       return std::pair{kColumns[x], y / 3};
     }},
    {"halved: the pixels under the centres", RECT{0, 0, 2, 1}, std::nullopt, DD_OK,
     [](int x, int) { return std::pair{2 * x + 1, 1}; }},
    {"part of the source, three times", RECT{0, 0, 6, 3}, RECT{1, 0, 3, 1}, DD_OK,
     [](int x, int) { return std::pair{1 + x / 3, 0}; }},
    {"three to one: the middle pixel", RECT{5, 5, 6, 6}, RECT{0, 0, 3, 1}, DD_OK,
     [](int, int) { return std::pair{1, 0}; }},
    {"destination one past the right edge", RECT{8, 0, 11, 2}, std::nullopt, DDERR_INVALIDRECT, nullptr},
    {"destination empty", RECT{2, 2, 2, 4}, std::nullopt, DDERR_INVALIDRECT, nullptr},
    {"source one past the right edge", RECT{0, 0, 4, 2}, RECT{0, 0, 5, 2}, DDERR_INVALIDRECT, nullptr},
    {"source above the surface", RECT{0, 0, 4, 2}, RECT{0, -1, 4, 2}, DDERR_INVALIDRECT, nullptr},
    {"source empty", RECT{0, 0, 4, 2}, RECT{1, 0, 1, 2}, DDERR_INVALIDRECT, nullptr},
};

TEST_P(BlitTest, BltScalesTheSourceByNearestPixelOrRefusesWhole) {
  IDirectDrawSurface7* source = Offscreen(4, 2);
  const Picture pixels(4, 2, [&](int x, int y) { return PatternPixel(x, y, 2, Bpp()); });
  WriteSurface(source, pixels);
  for (const StretchCase& c : kStretchCases) {
    SCOPED_TRACE(c.name);
    IDirectDrawSurface7* target = Offscreen(10, 6);
    const Picture before(10, 6, [&](int x, int y) { return PatternPixel(x, y, 3, Bpp()); });
    WriteSurface(target, before);
    RECT dst = c.destination.value_or(RECT{});
    RECT src = c.source.value_or(RECT{});
    EXPECT_EQ(target->Blt(c.destination ? &dst : nullptr, source, c.source ? &src : nullptr, DDBLT_WAIT, nullptr),
              c.result);
    Picture expected = before;
    if (c.result == DD_OK) {
      const RECT d = c.destination.value_or(RECT{0, 0, 10, 6});
      for (int y = d.top; y < d.bottom; ++y)
        for (int x = d.left; x < d.right; ++x) {
          const auto [sx, sy] = c.sample(x - d.left, y - d.top);
          expected.At(x, y) = pixels.At(sx, sy);
        }
    }
    EXPECT_TRUE(Shows(target, expected));
    target->Release();
  }
  IDirectDrawSurface7* target = Offscreen(10, 6);
  EXPECT_EQ(target->Blt(nullptr, nullptr, nullptr, DDBLT_WAIT, nullptr), DDERR_INVALIDPARAMS);
}

INSTANTIATE_TEST_SUITE_P(Depths, BlitTest, ::testing::Values(8, 16, 32), DepthName);

using BlitDepthTest = DeviceTest;

TEST_F(BlitDepthTest, CopiesBetweenDepthsAreRefused) {
  IDirectDrawSurface7* sixteen = Offscreen(4, 4);
  SetMode(32);
  IDirectDrawSurface7* thirtyTwo = Offscreen(4, 4);
  EXPECT_EQ(thirtyTwo->BltFast(0, 0, sixteen, nullptr, DDBLTFAST_WAIT), DDERR_INVALIDPIXELFORMAT);
  EXPECT_EQ(thirtyTwo->Blt(nullptr, sixteen, nullptr, DDBLT_WAIT, nullptr), DDERR_INVALIDPIXELFORMAT);
}

}  // namespace
}  // namespace ddtest
