// Loading bitmaps: files written by other tools at every depth and layout, the colour key, and failures.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/app_state.h"
#include "display/bitmap_files.h"
#include "display/surfaces.h"
#include "draw/rectangles.h"
#include "draw/sprites.h"
#include "platform/gdi/gdi.h"
#include "platform/kernel/files.h"
#include "platform/testing/hooks.h"
#include "tests/support/display_fixture.h"
#include "tests/support/surface_pixels.h"
#include "tests/support/temp_dir.h"

namespace {

using testpixels::Rgb;

// The picture every fixture of tests/display/fixtures holds (make_fixtures.py), top row first.
constexpr int kWidth = 7;
constexpr int kHeight = 3;
constexpr Rgb kPattern[kWidth * kHeight] = {
    {255, 0, 0},     {0, 255, 0},     {0, 0, 255},     {255, 255, 0},   {0, 255, 255}, {204, 102, 51},  {51, 153, 204},
    {153, 51, 102},  {255, 255, 255}, {0, 0, 0},       {102, 204, 153}, {255, 153, 0}, {153, 0, 255},   {51, 0, 102},
    {204, 204, 255}, {0, 102, 51},    {255, 102, 204}, {102, 102, 0},   {0, 51, 153},  {204, 255, 102}, {153, 204, 0},
};

struct ToolFixture {
  const char* file;
  // 16-bit files hold 5 or 6 bits a channel, so their colours come back a few steps off.
  bool fiveBitChannels;
};

constexpr ToolFixture kToolFixtures[] = {
    {"pil-8-table21.bmp", false},     {"topdown-8-table21.bmp", false}, {"im-8-v5.bmp", false},
    {"im-16-565-v5.bmp", true},       {"im-16-555-v5.bmp", true},       {"v4-16-565.bmp", true},
    {"bitfields40-16-565.bmp", true}, {"rgb-16-555.bmp", true},         {"pil-24.bmp", false},
    {"topdown-24.bmp", false},        {"im-24-v5.bmp", false},          {"pil-32.bmp", false},
    {"im-32-v5.bmp", false},
};

std::string FixturePath(const char* name) { return std::string("tests/display/fixtures/") + name; }

// How far a loaded channel may stray: 16-bit displays and 16-bit files keep only the top bits, while an 8-bit
// display snaps every fixture colour back to its exact palette entry.
int Tolerance(bool fiveBitChannels) {
  if (ScreenBpp == 8) return 0;
  return ScreenBpp == 16 || fiveBitChannels ? 8 : 0;
}

::testing::AssertionResult ShowsPattern(IDirectDrawSurface7* surface, int tolerance) {
  const testpixels::SurfaceSize size = testpixels::SizeOf(surface);
  if (size.width != kWidth || size.height != kHeight)
    return ::testing::AssertionFailure() << "surface is " << size.width << " x " << size.height;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const Rgb got = testpixels::ColorOf(testpixels::At(surface, x, y));
      const Rgb& want = kPattern[y * kWidth + x];
      if (std::abs(got.red - want.red) > tolerance || std::abs(got.green - want.green) > tolerance ||
          std::abs(got.blue - want.blue) > tolerance)
        return ::testing::AssertionFailure()
               << "pixel (" << x << ", " << y << ") shows " << got.red << "," << got.green << "," << got.blue
               << ", expected " << want.red << "," << want.green << "," << want.blue;
    }
  return ::testing::AssertionSuccess();
}

class BitmapLoadTest : public testdisplay::DisplayTest {};

TEST_P(BitmapLoadTest, FilesWrittenByOtherToolsLoadEveryPixel) {
  for (const ToolFixture& f : kToolFixtures) {
    SCOPED_TRACE(f.file);
    IDirectDrawSurface7* surface = LoadBitmapSurface(FixturePath(f.file).c_str());
    ASSERT_NE(surface, nullptr);
    EXPECT_TRUE(ShowsPattern(surface, Tolerance(f.fiveBitChannels)));
    surface->Release();
  }
  EXPECT_EQ(testhooks::LiveFileObjects().files, 0);
}

TEST_P(BitmapLoadTest, AFourBitFileLoadsThroughItsColorTable) {
  // The first four columns of the picture.
  IDirectDrawSurface7* surface = LoadBitmapSurface(FixturePath("im-4.bmp").c_str());
  ASSERT_NE(surface, nullptr);
  ASSERT_EQ(testpixels::SizeOf(surface).width, 4);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < 4; ++x) {
      const Rgb got = testpixels::ColorOf(testpixels::At(surface, x, y));
      const Rgb& want = kPattern[y * kWidth + x];
      const int tolerance = Tolerance(false);
      EXPECT_NEAR(got.red, want.red, tolerance) << x << ", " << y;
      EXPECT_NEAR(got.green, want.green, tolerance) << x << ", " << y;
      EXPECT_NEAR(got.blue, want.blue, tolerance) << x << ", " << y;
    }
  surface->Release();
}

TEST_P(BitmapLoadTest, ALastRowWithoutItsPaddingLoads) {
  // 7 pixels of 24 bits are 21 bytes a row, padded to 24: the file stops 3 bytes short of its padded size.
  testfiles::TempDir dir;
  testfiles::Bytes bytes = testfiles::ReadBytes(FixturePath("pil-24.bmp"));
  bytes.resize(bytes.size() - 3);
  const std::string file = dir.File("unpadded.bmp");
  testfiles::WriteBytes(file, bytes);
  IDirectDrawSurface7* surface = LoadBitmapSurface(file.c_str());
  ASSERT_NE(surface, nullptr);
  EXPECT_TRUE(ShowsPattern(surface, Tolerance(false)));
  surface->Release();
  // One byte more missing cuts a pixel.
  bytes.pop_back();
  testfiles::WriteBytes(file, bytes);
  EXPECT_EQ(LoadBitmapSurface(file.c_str()), nullptr);
}

TEST_P(BitmapLoadTest, PixelsFarIntoASparseFileAreReadAloneInLittleMemory) {
  // A 1 x 1 picture whose pixel lies just under 4 GB into the file, with nothing stored before it.
  testfiles::TempDir dir;
  const std::string file = dir.File("far.bmp");
  constexpr std::uint32_t kOffset = 0xFFFFFF00u;
  testfiles::Bytes head(54, 0);
  const auto put32 = [&](std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) head[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
  };
  head[0] = 'B';
  head[1] = 'M';
  put32(10, kOffset);
  put32(14, 40);
  put32(18, 1);
  put32(22, 1);
  put32(26, 1 | (24 << 16));
  testfiles::WriteBytes(file, head);
  {
    std::FILE* out = std::fopen(file.c_str(), "r+b");
    ASSERT_NE(out, nullptr);
    ASSERT_EQ(fseeko(out, kOffset, SEEK_SET), 0);
    const std::uint8_t pixel[4] = {0xFF, 0, 0, 0};  // blue
    ASSERT_EQ(std::fwrite(pixel, 1, sizeof pixel, out), sizeof pixel);
    std::fclose(out);
  }
  rusage before = {};
  getrusage(RUSAGE_SELF, &before);
  IDirectDrawSurface7* surface = LoadBitmapSurface(file.c_str());
  rusage after = {};
  getrusage(RUSAGE_SELF, &after);
  ASSERT_NE(surface, nullptr);
  EXPECT_EQ(testpixels::ColorOf(testpixels::At(surface, 0, 0)).blue, 255);
  surface->Release();
  EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 8 * 1024) << "peak resident kilobytes grew";
}

TEST_P(BitmapLoadTest, PicturesTheirDecoderRefusesLeaveNothingBehind) {
  // Masks GDI cannot use, in an otherwise well-formed 16-bit file of 2 x 1 pixels.
  const DWORD masks[][3] = {
      {0, 0x07E0, 0x001F}, {0xF800, 0x0FE0, 0x001F}, {0xF800, 0x07E0, 0x0015}, {0x1F0000, 0x07E0, 0x001F}};
  testfiles::TempDir dir;
  const int surfaces = testhooks::LiveSurfaces();
  for (const auto& m : masks) {
    testfiles::Bytes bytes(14 + 40 + 12 + 4, 0);
    const auto put32 = [&](std::size_t at, std::uint32_t v) {
      for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    bytes[0] = 'B';
    bytes[1] = 'M';
    put32(10, 66);
    put32(14, 40);
    put32(18, 2);
    put32(22, 1);
    put32(26, 1 | (16 << 16));
    put32(30, BI_BITFIELDS);
    for (int i = 0; i < 3; ++i) put32(54 + 4 * static_cast<std::size_t>(i), m[i]);
    const std::string file = dir.File("masks.bmp");
    testfiles::WriteBytes(file, bytes);
    SCOPED_TRACE(testing::Message() << std::hex << m[0] << " " << m[1] << " " << m[2]);
    EXPECT_EQ(LoadBitmapSurface(file.c_str()), nullptr);
    EXPECT_EQ(testhooks::LiveSurfaces(), surfaces);
    EXPECT_EQ(testhooks::LiveFileObjects().files, 0);
  }
}

TEST_P(BitmapLoadTest, TheLoadedSurfaceSkipsItsMagentaInKeyedCopies) {
  IDirectDrawSurface7* button = LoadBitmapSurface("data/button.bmp");
  ASSERT_NE(button, nullptr);
  // The corner of the round button is magenta, which loads as the colour key at every depth.
  EXPECT_EQ(testpixels::At(button, 0, 0), TransparentColor);
  const PixelColor middle = testpixels::At(button, 8, 8);
  EXPECT_NE(middle, TransparentColor);
  FillRectangle(0, 0, 800, 600, 0x21);
  BlitTransparent(100, 50, 0, 0, 16, 16, button);
  EXPECT_EQ(testdisplay::CanvasPixel(100, 50), 0x21u);
  EXPECT_EQ(testdisplay::CanvasPixel(108, 58), middle);
  BlitOpaque(200, 50, 0, 0, 16, 16, button);
  EXPECT_EQ(testdisplay::CanvasPixel(200, 50), TransparentColor);
  button->Release();
}

TEST_P(BitmapLoadTest, AMissingFileGivesNullAndCreatesNoSurface) {
  testhooks::FailCall(testhooks::Fault::CreateSurface, DDERR_OUTOFMEMORY);
  EXPECT_EQ(LoadBitmapSurface("tests/display/fixtures/no-such-file.bmp"), nullptr);
  EXPECT_TRUE(testpixels::CreateSurfaceFaultStillArmed());
}

TEST_P(BitmapLoadTest, FailuresOnTheWay) {
  // A file larger than the loader's first read, so that its pixels need a read of their own.
  testfiles::TempDir dir;
  const std::string file = dir.File("large.bmp");
  ASSERT_TRUE(SaveScreenshot(0, 0, 80, 80, pCanvas, file.c_str()));
  ASSERT_GT(testfiles::ReadBytes(file).size(), 6400u);
  const int surfaces = testhooks::LiveSurfaces();
  const struct {
    testhooks::Fault call;
    std::int64_t result;
    int skip;
    bool loads;
  } cases[] = {
      {testhooks::Fault::CreateFileA, ERROR_ACCESS_DENIED, 0, false},
      {testhooks::Fault::ReadFile, ERROR_GEN_FAILURE, 0, false},  // the headers
      {testhooks::Fault::ReadFile, ERROR_GEN_FAILURE, 1, false},  // the pixels
      {testhooks::Fault::CreateSurface, DDERR_OUTOFMEMORY, 0, false},
      // Without a device context the pixels cannot be drawn, so no blank surface comes back.
      {testhooks::Fault::GetDC, DDERR_CANTCREATEDC, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.call << " after " << c.skip);
    testhooks::FailCall(c.call, c.result, testhooks::FailMode::Always, c.skip);
    IDirectDrawSurface7* surface = LoadBitmapSurface(file.c_str());
    testhooks::ClearFaults();
    EXPECT_EQ(surface != nullptr, c.loads);
    if (surface != nullptr) surface->Release();
    EXPECT_EQ(testhooks::LiveFileObjects().files, 0);
    EXPECT_EQ(testhooks::LiveSurfaces(), surfaces);
  }
}

TEST_P(BitmapLoadTest, SizeIsReadFromTheInfoHeader) {
  testfiles::TempDir dir;
  const testfiles::Bytes good = testfiles::ReadBytes(FixturePath("topdown-24.bmp"));
  const struct {
    std::size_t length;
    bool read;
  } cases[] = {{0, false}, {18, false}, {22, false}, {25, false}, {26, true}, {good.size(), true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.length);
    const std::string file = dir.File("size.bmp");
    testfiles::WriteBytes(file, testfiles::Bytes(good.begin(), good.begin() + static_cast<long>(c.length)));
    int width = -7;
    int height = -7;
    EXPECT_EQ(ReadBitmapSize(width, height, file.c_str()), c.read);
    EXPECT_EQ(width, c.read ? kWidth : -7);
    EXPECT_EQ(height, c.read ? -kHeight : -7) << "the height is given as stored, negative for top-down rows";
  }
  int width = -7;
  int height = -7;
  EXPECT_FALSE(ReadBitmapSize(width, height, dir.File("missing.bmp").c_str()));
  EXPECT_EQ(width, -7);
  EXPECT_EQ(testhooks::LiveFileObjects().files, 0);
}

INSTANTIATE_TEST_SUITE_P(Depths, BitmapLoadTest, ::testing::Values(8, 16, 32));

}  // namespace
