// Loading PNG files: every colour type, depth and interlacing as PIL and ImageMagick write them, alpha as the
// colour key, the kind known by signature, and corrupt, cut and oversized files refused with nothing left behind.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "display/bitmap_files.h"
#include "display/display.h"
#include "platform/kernel/files.h"
#include "platform/testing/hooks.h"
#include "tests/support/display_fixture.h"
#include "tests/support/surface_pixels.h"
#include "tests/support/temp_dir.h"

namespace {

// The folder make_png_fixtures.py wrote at test time.
std::filesystem::path FixtureDir() {
  // getenv gives null when the variable is not set, and a path must not be built from null, so an
  // empty path takes its place.
  const char* dir = std::getenv("VANTEL_PNG_FIXTURES");
  return dir != nullptr ? dir : "";
}

std::string Fixture(const std::string& name) { return (FixtureDir() / name).string(); }

// Base names of the fixtures, in whatever order the directory yields them. The reference files end
// in .bmp and are passed over; each is found later by adding .want.bmp to the base name.
std::vector<std::string> PngNames() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(FixtureDir()))
    if (entry.path().extension() == ".png") names.push_back(entry.path().stem().string());
  return names;
}

// Whether two loaded surfaces hold the same pixels, naming the first that differs.
::testing::AssertionResult SamePixels(IDirectDrawSurface7* got, IDirectDrawSurface7* want) {
  // Sizes are compared first, so the loop bounds taken from one surface also hold for the other.
  const testpixels::SurfaceSize size = testpixels::SizeOf(got);
  const testpixels::SurfaceSize wanted = testpixels::SizeOf(want);
  if (size.width != wanted.width || size.height != wanted.height)
    return ::testing::AssertionFailure() << "surface is " << size.width << " x " << size.height;
  for (int y = 0; y < size.height; ++y)
    for (int x = 0; x < size.width; ++x)
      if (testpixels::At(got, x, y) != testpixels::At(want, x, y))
        return ::testing::AssertionFailure()
               << "pixel (" << x << ", " << y << ") is " << std::hex << testpixels::At(got, x, y) << ", expected "
               << testpixels::At(want, x, y);
  return ::testing::AssertionSuccess();
}

// Rewrites the CRC of the chunk starting at `at` after its body was changed.
void FixCrc(testfiles::Bytes& png, std::size_t at) {
  // A chunk is a 4-byte big-endian body length, a 4-byte type, the body and a 4-byte CRC. With the
  // header chunk at 8 and a length of 13, the CRC runs over bytes 12 to 28 and is stored at 29 to
  // 32.
  const std::size_t length = (png[at] << 24) | (png[at + 1] << 16) | (png[at + 2] << 8) | png[at + 3];
  std::uint32_t crc = 0xFFFFFFFF;
  // The CRC covers the type and the body but not the length field, hence the start at 4 and the
  // end at 8 + length.
  for (std::size_t i = at + 4; i < at + 8 + length; ++i) {
    crc ^= png[i];
    // Bits are taken lowest first, which is why the register shifts right and the polynomial is in
    // its reflected form.
    for (int k = 0; k < 8; ++k) crc = (crc & 1) != 0 ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
  }
  crc = ~crc;
  for (int i = 0; i < 4; ++i)
    png[at + 8 + length + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(crc >> (24 - 8 * i));
}

// PNG stores numbers with the highest byte first: 16385 is written as 00 00 40 01. The CRC of the
// chunk is left stale, so FixCrc has to follow.
void PutBig32(testfiles::Bytes& png, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) png[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
}

class PngLoadTest : public testdisplay::DisplayTest {};

TEST_P(PngLoadTest, EveryColourTypeDepthAndInterlacingLoadsAsItsBitmapShowsIt) {
  const std::vector<std::string> names = PngNames();
  // Without this check an empty folder would let the loop run zero times and the test pass.
  ASSERT_GE(names.size(), 20u) << "no fixtures in " << FixtureDir();
  const int surfaces = testhooks::LiveSurfaces();
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    IDirectDrawSurface7* png = LoadBitmapSurface(Fixture(name + ".png").c_str());
    // The reference goes through the same loader at the same depth, so the raw pixel values can be
    // compared exactly, without a tolerance.
    IDirectDrawSurface7* want = LoadBitmapSurface(Fixture(name + ".want.bmp").c_str());
    ASSERT_NE(png, nullptr);
    ASSERT_NE(want, nullptr);
    EXPECT_TRUE(SamePixels(png, want));
    png->Release();
    want->Release();
  }
  // Each pair has been released by now, so a higher count means that a load kept a surface of its
  // own.
  EXPECT_EQ(testhooks::LiveSurfaces(), surfaces);
  EXPECT_EQ(testhooks::LiveFileObjects().files, 0);
}

TEST_P(PngLoadTest, AlphaBelowHalfBecomesTheColourKey) {
  // The first row's alpha: 255, 0, 127, 128, 1, 254, 255.
  IDirectDrawSurface7* surface = LoadBitmapSurface(Fixture("pil-rgba8.png").c_str());
  ASSERT_NE(surface, nullptr);
  // The threshold lies between 127, which is keyed, and 128, which keeps its colour. Partial alpha
  // is not blended: 1 counts as clear and 254 as opaque.
  const bool keyed[] = {false, true, true, false, true, false, false};
  for (int x = 0; x < 7; ++x) EXPECT_EQ(testpixels::At(surface, x, 0) == TransparentColor, keyed[x]) << x;
  surface->Release();
}

TEST_P(PngLoadTest, TheKindIsKnownByItsSignatureNotItsName) {
  testfiles::TempDir dir;
  const std::string png = dir.File("sprite.bmp");
  const std::string bmp = dir.File("sprite.png");
  // The contents are swapped against the extensions: PNG bytes go under .bmp and bitmap bytes
  // under .png. A loader that chose by name would fail on both.
  testfiles::WriteBytes(png, testfiles::ReadBytes(Fixture("pil-rgb8.png")));
  testfiles::WriteBytes(bmp, testfiles::ReadBytes(Fixture("pil-rgb8.want.bmp")));
  IDirectDrawSurface7* fromPng = LoadBitmapSurface(png.c_str());
  IDirectDrawSurface7* fromBmp = LoadBitmapSurface(bmp.c_str());
  ASSERT_NE(fromPng, nullptr);
  ASSERT_NE(fromBmp, nullptr);
  EXPECT_TRUE(SamePixels(fromPng, fromBmp));
  fromPng->Release();
  fromBmp->Release();
}

TEST_P(PngLoadTest, SizeIsReadFromTheHeaderChunk) {
  // Starting from 0 shows that both values were really written by the call.
  int width = 0;
  int height = 0;
  ASSERT_TRUE(ReadBitmapSize(width, height, Fixture("im-rgba16-adam7.png").c_str()));
  EXPECT_EQ(width, 7);
  EXPECT_EQ(height, 3);
}

TEST_P(PngLoadTest, CorruptCutAndOversizedFilesGiveNullAndLeaveNothingBehind) {
  const testfiles::Bytes good = testfiles::ReadBytes(Fixture("pil-rgba8.png"));
  // The header chunk's length field starts at 8, its width at 16, its height at 20; the data chunk follows it.
  constexpr std::size_t kData = 33;
  // A copy of the first length bytes of the good file; length must not exceed its size.
  const auto cut = [&](std::size_t length) {
    return testfiles::Bytes(good.begin(), good.begin() + static_cast<long>(length));
  };
  // The CRC is made right again after the size is changed, so the loader has to refuse the size
  // itself and cannot merely stumble over a checksum.
  const auto header = [&](std::uint32_t width, std::uint32_t height) {
    testfiles::Bytes bytes = good;
    PutBig32(bytes, 16, width);
    PutBig32(bytes, 20, height);
    FixCrc(bytes, 8);
    return bytes;
  };
  testfiles::Bytes flipped = good;
  // The chunk's body starts at kData + 8, after length and type, so this is its fifth byte, beyond
  // the two-byte zlib header. XOR with a non-zero value is certain to change it.
  flipped[kData + 12] ^= 0x55;  // a byte of the compressed pixels, its chunk's CRC now wrong
  testfiles::Bytes recoded = flipped;
  FixCrc(recoded, kData);  // the same byte with a matching CRC: the compressed stream itself is broken
  // The cuts follow the file's layout: the signature is 8 bytes, and the end chunk is 12, being a
  // length, a type and a CRC with no body. The largest header asks for about 2^62 pixels, so a
  // size computed in 32 bits would wrap; the sides have to be checked before they are multiplied.
  const struct {
    const char* what;
    testfiles::Bytes bytes;
  } cases[] = {
      {"the signature alone", cut(8)},
      {"cut inside the header chunk", cut(20)},
      {"cut after the header chunk", cut(kData)},
      {"cut inside the pixels", cut(kData + 20)},
      {"cut before the end chunk", cut(good.size() - 12)},
      {"a wrong data CRC", flipped},
      {"a broken compressed stream", recoded},
      {"zero width", header(0, 3)},
      {"wider than a surface", header(16385, 3)},
      {"taller than a surface", header(7, 16385)},
      {"as large as the header can say", header(0x7FFFFFFF, 0x7FFFFFFF)},
  };
  testfiles::TempDir dir;
  const int surfaces = testhooks::LiveSurfaces();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string file = dir.File("bad.png");
    testfiles::WriteBytes(file, c.bytes);
    EXPECT_EQ(LoadBitmapSurface(file.c_str()), nullptr);
    // Checked within the loop, so that a leak is reported under the case that caused it.
    EXPECT_EQ(testhooks::LiveSurfaces(), surfaces);
    EXPECT_EQ(testhooks::LiveFileObjects().files, 0);
  }
}

TEST_P(PngLoadTest, AFailedReadOrSurfaceGivesNull) {
  const int surfaces = testhooks::LiveSurfaces();
  // The result is a 64-bit number because the two calls fail in different ways: ReadFile with a
  // Win32 error code, CreateSurface with an HRESULT.
  const struct {
    testhooks::Fault call;
    std::int64_t result;
  } cases[] = {{testhooks::Fault::ReadFile, ERROR_GEN_FAILURE}, {testhooks::Fault::CreateSurface, DDERR_OUTOFMEMORY}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.call);
    // The fault stays in force for repeated calls, so a second attempt inside the loader cannot
    // succeed and hide the failure.
    testhooks::FailCall(c.call, c.result, testhooks::FailMode::Always);
    EXPECT_EQ(LoadBitmapSurface(Fixture("im-rgb16.png").c_str()), nullptr);
    // Cleared before the next case, which would otherwise run with both faults set and no longer
    // test its own.
    testhooks::ClearFaults();
    EXPECT_EQ(testhooks::LiveSurfaces(), surfaces);
    EXPECT_EQ(testhooks::LiveFileObjects().files, 0);
  }
}

// The colour key and the pixel size depend on the depth, so each test runs at all three.
INSTANTIATE_TEST_SUITE_P(Depths, PngLoadTest, ::testing::Values(8, 16, 32));

}  // namespace
