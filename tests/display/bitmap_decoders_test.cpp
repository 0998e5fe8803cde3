// Bitmaps from other decoders' test suites (installed as Debian packages) and bitmaps ImageMagick writes in
// each layout it knows: every good file loads with the pixels ImageMagick decodes from it, every bad one is
// refused with nothing left behind.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "display/bitmap_files.h"
#include "display/surfaces.h"
#include "platform/testing/hooks.h"
#include "tests/support/display_fixture.h"
#include "tests/support/surface_pixels.h"
#include "tests/support/temp_dir.h"

namespace {

const std::string kPixbufImages = "/usr/libexec/installed-tests/gdk-pixbuf/";
const std::string kGoImages = "/usr/share/gocode/src/golang.org/x/image/testdata/";

// Files of the two suites that decoders read.
const char* const kSuiteGood[] = {
    "colormap.bmp",                                 // 8 bits, 124-byte header
    "video-001.bmp",                                // 24 bits
    "yellow_rose-small.bmp",                        // 32 bits, top-down
    "yellow_rose-small-v5.bmp",                     // 32 bits, masks in a 124-byte header
    "test-images/randomly-modified/valid.1.bmp",    // 24 bits
    "test-images/reftests/mandatory-bitmasks.bmp",  // 32 bits, masks in a 56-byte header
};

// Files of the suites that decoders must refuse: sizes past any picture, unknown compressions, cut pixels.
const char* const kSuiteBad[] = {
    "cve-2015-4491.bmp",
    "test-images/fail/bug776694.bmp",
    "test-images/fail/bug777315.bmp",
    "test-images/fail/invalid.1.bmp",
    "test-images/randomly-modified/bmp-line-overflow.bmp",
    "test-images/randomly-modified/bug775242.bmp",
    "test-images/randomly-modified/decodecolormap.bmp",
};

std::string SuitePath(const std::string& name) {
  const std::string pixbuf = kPixbufImages + name;
  return std::filesystem::exists(pixbuf) ? pixbuf : kGoImages + name;
}

// ImageMagick's writers for the layouts it makes, from its built-in 70 x 46 picture.
const struct {
  const char* name;
  const char* options;
  // ImageMagick widens a 4-bit channel by shifting it (0xF to 0xF0); the loader repeats its bits (0xF to 0xFF).
  bool fourBitChannels;
} kWritten[] = {
    {"rle8.bmp", "-type palette -compress RLE BMP3:", false},
    {"indexed4.bmp", "-colors 16 -type palette -compress none BMP3:", false},
    {"indexed1.bmp", "-monochrome BMP3:", false},
    {"core8.bmp", "-type palette BMP2:", false},
    {"core24.bmp", "-type truecolor BMP2:", false},
    {"argb4444.bmp", "-alpha set -define bmp:subtype=ARGB4444 BMP:", true},
    {"argb1555.bmp", "-alpha set -define bmp:subtype=ARGB1555 BMP:", false},
};

bool RunCommand(const std::string& command) { return std::system(command.c_str()) == 0; }

// A picture as ImageMagick decodes it: width, height and 8-bit red, green, blue per pixel, top row first.
struct Decoded {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;
};

Decoded DecodeWithImageMagick(const std::string& file, const std::string& ppm, bool fourBitChannels) {
  Decoded d;
  if (!RunCommand("convert '" + file + "' -depth 8 'ppm:" + ppm + "'")) return d;
  std::FILE* in = std::fopen(ppm.c_str(), "rb");
  if (in == nullptr) return d;
  int maximum = 0;
  if (std::fscanf(in, "P6 %d %d %d", &d.width, &d.height, &maximum) == 3 && std::fgetc(in) != EOF) {
    d.rgb.resize(static_cast<std::size_t>(d.width) * d.height * 3);
    if (std::fread(d.rgb.data(), 1, d.rgb.size(), in) != d.rgb.size()) d.rgb.clear();
  }
  if (fourBitChannels)
    for (std::uint8_t& channel : d.rgb) channel = static_cast<std::uint8_t>(channel | channel >> 4);
  std::fclose(in);
  return d;
}

// Channels may differ by 1 where ImageMagick scales a 5-bit channel by 255/31 rather than by repeating bits.
::testing::AssertionResult ShowsDecoded(IDirectDrawSurface7* surface, const Decoded& want) {
  const testpixels::SurfaceSize size = testpixels::SizeOf(surface);
  if (size.width != want.width || size.height != want.height)
    return ::testing::AssertionFailure() << "surface is " << size.width << " x " << size.height << ", picture "
                                         << want.width << " x " << want.height;
  for (int y = 0; y < want.height; ++y)
    for (int x = 0; x < want.width; ++x) {
      const testpixels::Rgb got = testpixels::ColorOf(testpixels::At(surface, x, y));
      const std::uint8_t* w = &want.rgb[(static_cast<std::size_t>(y) * want.width + x) * 3];
      if (std::abs(got.red - w[0]) > 1 || std::abs(got.green - w[1]) > 1 || std::abs(got.blue - w[2]) > 1)
        return ::testing::AssertionFailure()
               << "pixel (" << x << ", " << y << ") shows " << got.red << "," << got.green << "," << got.blue
               << ", ImageMagick " << int{w[0]} << "," << int{w[1]} << "," << int{w[2]};
    }
  return ::testing::AssertionSuccess();
}

class BitmapDecodersTest : public testdisplay::DisplayTest {
 protected:
  void ExpectLoadsAsImageMagickDecodes(const std::string& file, bool fourBitChannels = false) {
    SCOPED_TRACE(file);
    const Decoded want = DecodeWithImageMagick(file, dir_.File("reference.ppm"), fourBitChannels);
    ASSERT_FALSE(want.rgb.empty()) << "ImageMagick cannot decode it";
    IDirectDrawSurface7* surface = LoadBitmapSurface(file.c_str());
    ASSERT_NE(surface, nullptr);
    EXPECT_TRUE(ShowsDecoded(surface, want));
    surface->Release();
  }

  testfiles::TempDir dir_;
};

TEST_P(BitmapDecodersTest, SuiteFilesLoadAsImageMagickDecodesThem) {
  for (const char* name : kSuiteGood) ExpectLoadsAsImageMagickDecodes(SuitePath(name));
}

TEST_P(BitmapDecodersTest, FilesImageMagickWritesInEachLayoutLoadAsItDecodesThem) {
  for (const auto& w : kWritten) {
    const std::string file = dir_.File(w.name);
    ASSERT_TRUE(RunCommand(std::string("convert rose: ") + w.options + "'" + file + "'")) << w.name;
    ExpectLoadsAsImageMagickDecodes(file, w.fourBitChannels);
  }
}

TEST_P(BitmapDecodersTest, SuiteFilesDecodersRefuseAreRefusedWithNothingLeftBehind) {
  const int surfaces = testhooks::LiveSurfaces();
  for (const char* name : kSuiteBad) {
    const std::string file = SuitePath(name);
    SCOPED_TRACE(file);
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(LoadBitmapSurface(file.c_str()), nullptr);
    EXPECT_EQ(testhooks::LiveSurfaces(), surfaces);
    EXPECT_EQ(testhooks::LiveFileObjects().files, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Depths, BitmapDecodersTest, ::testing::Values(32));

}  // namespace
