// The GIF capture read back through giflib: exact colours for a frame of few, 256 for a frame of many, and
// frame delays that add up to the clock.
#include "platform/host/session/gif_capture.h"

#include <gif_lib.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <numeric>
#include <vector>

#include "tests/support/temp_dir.h"

namespace {

host::Frame Frame32(const std::vector<std::uint32_t>& pixels, int width, int height) {
  return {.pixels = pixels.data(),
          .width = width,
          .height = height,
          .pitch = width * 4,
          .bitsPerPixel = 32,
          .palette = nullptr};
}

struct Decoded {
  std::vector<std::vector<std::uint32_t>> frames;
  std::vector<int> delays;
  std::vector<int> paletteSizes;
};

Decoded Decode(const std::string& path) {
  Decoded out;
  int error = 0;
  GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
  if (gif == nullptr || DGifSlurp(gif) != GIF_OK) {
    ADD_FAILURE() << "giflib cannot read " << path;
    return out;
  }
  for (int i = 0; i < gif->ImageCount; ++i) {
    const SavedImage& image = gif->SavedImages[i];
    const ColorMapObject* map = image.ImageDesc.ColorMap != nullptr ? image.ImageDesc.ColorMap : gif->SColorMap;
    std::vector<std::uint32_t> pixels;
    for (int p = 0; p < image.ImageDesc.Width * image.ImageDesc.Height; ++p) {
      const GifColorType c = map->Colors[image.RasterBits[p]];
      pixels.push_back((std::uint32_t{c.Red} << 16) | (std::uint32_t{c.Green} << 8) | c.Blue);
    }
    out.frames.push_back(std::move(pixels));
    out.paletteSizes.push_back(map->ColorCount);
    GraphicsControlBlock control;
    out.delays.push_back(DGifSavedExtensionToGCB(gif, i, &control) == GIF_OK ? control.DelayTime : -1);
  }
  DGifCloseFile(gif, &error);
  return out;
}

TEST(GifCapture, FewColorsStayExactAndDelaysFollowTheClock) {
  testfiles::TempDir dir;
  const std::string path = dir.File("few.gif");
  const std::vector<std::uint32_t> first = {0x0000FF, 0xFFFFFF, 0x123456, 0x0000FF, 0x0000FF, 0x010203};
  const std::vector<std::uint32_t> second = {0xFFFFFF, 0x0000FF, 0x0000FF, 0x123456, 0x010203, 0x0000FF};
  {
    auto capture = host::GifCapture::Open(path);
    ASSERT_NE(capture, nullptr);
    // 20 ms a frame: 2 hundredths each, the last as long as the one before.
    capture->Add(Frame32(first, 3, 2), 1000);
    capture->Add(Frame32(second, 3, 2), 1020);
    capture->Add(Frame32(first, 3, 2), 1040);
    capture->Add(Frame32(second, 3, 2), 1060);
  }
  const Decoded decoded = Decode(path);
  ASSERT_EQ(decoded.frames.size(), 4u);
  EXPECT_EQ(decoded.frames[0], first);
  EXPECT_EQ(decoded.frames[1], second);
  EXPECT_EQ(decoded.frames[3], second);
  EXPECT_EQ(decoded.paletteSizes[0], 4);
  EXPECT_EQ(decoded.delays, (std::vector<int>{2, 2, 2, 2}));
}

TEST(GifCapture, ManyColorsAreReducedTo256NearTheOriginals) {
  testfiles::TempDir dir;
  const std::string path = dir.File("many.gif");
  std::vector<std::uint32_t> ramp;
  for (int i = 0; i < 64 * 64; ++i)
    ramp.push_back(static_cast<std::uint32_t>((i % 64) * 4 << 16 | (i / 64) * 4 << 8 | 0x80));
  {
    auto capture = host::GifCapture::Open(path);
    ASSERT_NE(capture, nullptr);
    capture->Add(Frame32(ramp, 64, 64), 0);
  }
  const Decoded decoded = Decode(path);
  ASSERT_EQ(decoded.frames.size(), 1u);
  EXPECT_EQ(decoded.paletteSizes[0], 256);
  int worst = 0;
  for (std::size_t i = 0; i < ramp.size(); ++i)
    for (int shift : {16, 8, 0})
      worst = std::max(worst, std::abs(static_cast<int>((ramp[i] >> shift) & 0xFF) -
                                       static_cast<int>((decoded.frames[0][i] >> shift) & 0xFF)));
  EXPECT_LE(worst, 32);  // an eighth of a channel, for 4096 colours in 256
}

// At 60 Hz every delay stays at 2 hundredths or more, which browsers play as written: two frames in three are
// kept, and the delays still add up to the clock's time within one hundredth.
TEST(GifCapture, DelaysStayAtTwoHundredthsOrMoreAndAddUpToTheClock) {
  testfiles::TempDir dir;
  const std::string path = dir.File("60hz.gif");
  std::vector<std::vector<std::uint32_t>> frames;
  for (std::uint32_t i = 0; i < 61; ++i) frames.push_back({i, i, i, i});
  std::uint64_t last = 0;
  {
    auto capture = host::GifCapture::Open(path);
    ASSERT_NE(capture, nullptr);
    for (std::size_t i = 0; i < frames.size(); ++i) {
      last = 5000 + i * 1000 / 60;
      capture->Add(Frame32(frames[i], 2, 2), last);
    }
  }
  const Decoded decoded = Decode(path);
  ASSERT_EQ(decoded.frames.size(), 41u);
  for (const int delay : decoded.delays) EXPECT_GE(delay, 2);
  const int shown = std::accumulate(decoded.delays.begin(), decoded.delays.end() - 1, 0);
  EXPECT_NEAR(shown, static_cast<int>((last - 5000) / 10), 1);
  EXPECT_EQ(decoded.frames.back(), frames.back()) << "the last frame is always kept";
}

// A capture closed before anything was presented leaves no file, rather than one that is not a GIF; a
// capture cut short by a full disk says so and still ends as a GIF after its last whole frame.
TEST(GifCapture, NoFrameLeavesNoFileAndAFailedWriteLeavesAWholeGif) {
  testfiles::TempDir dir;
  const std::string empty = dir.File("empty.gif");
  EXPECT_NE(host::GifCapture::Open(empty), nullptr);
  EXPECT_NE(access(empty.c_str(), F_OK), 0);

  const std::string cut = dir.File("cut.gif");
  std::vector<std::uint32_t> noise(32 * 32);
  rlimit saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  const rlimit limit = {.rlim_cur = 3000, .rlim_max = saved.rlim_max};
  ::testing::internal::CaptureStderr();
  {
    setrlimit(RLIMIT_FSIZE, &limit);
    auto capture = host::GifCapture::Open(cut);
    ASSERT_NE(capture, nullptr);
    for (int frame = 0; frame < 20; ++frame) {
      for (std::size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<std::uint32_t>(i * 7 + frame * 13) % 16;
      capture->Add(Frame32(noise, 32, 32), static_cast<std::uint64_t>(frame) * 20);
    }
  }
  setrlimit(RLIMIT_FSIZE, &saved);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "vantel: capture " + cut + ": cannot write it: File too large\n");
  const Decoded decoded = Decode(cut);
  EXPECT_GE(decoded.frames.size(), 1u);
  EXPECT_LT(decoded.frames.size(), 20u);
}

}  // namespace
