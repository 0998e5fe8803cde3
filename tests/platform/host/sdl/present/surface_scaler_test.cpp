// The surface scaler's pixels against a plain reference, over depths, target formats and scalings, and the
// rows it redraws.
#include "platform/host/sdl/present/surface_scaler.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <random>

#include "platform/host/core/picture_fit.h"
#include "tests/support/vector_levels.h"

namespace {

// A frame of the given depth filled with varied pixels, every R5G6B5 value among them when it is large.
struct TestFrame {
  int width;
  int height;
  int depth;
  std::vector<std::uint8_t> bytes;
  std::vector<std::uint32_t> palette;

  TestFrame(int w, int h, int bitsPerPixel, unsigned seed) : width(w), height(h), depth(bitsPerPixel) {
    std::mt19937 random(seed);
    bytes.resize(static_cast<std::size_t>(Pitch()) * h);
    for (std::uint8_t& b : bytes) b = static_cast<std::uint8_t>(random());
    if (depth == 16)
      for (int i = 0; i < w * h && i < 65536; ++i) Write16(i % w, i / w, static_cast<std::uint16_t>(i * 40503));
    palette.resize(256);
    for (std::uint32_t& c : palette) c = random() & 0xFFFFFF;
  }
  int Pitch() const { return (width * depth / 8 + 7) / 4 * 4; }  // a little padding past each row
  void Write16(int x, int y, std::uint16_t v) { std::memcpy(&bytes[y * Pitch() + x * 2], &v, 2); }
  host::Frame AsFrame() const {
    return {.pixels = bytes.data(),
            .width = width,
            .height = height,
            .pitch = Pitch(),
            .bitsPerPixel = depth,
            .palette = palette.data()};
  }
  // The colour of a pixel as 8-bit red, green and blue.
  SDL_Color At(int x, int y) const {
    const std::uint8_t* p = &bytes[y * Pitch() + x * depth / 8];
    std::uint32_t rgb = 0;
    if (depth == 8) rgb = palette[*p];
    if (depth == 32) std::memcpy(&rgb, p, 4);
    if (depth == 16) {
      std::uint16_t v;
      std::memcpy(&v, p, 2);
      const int r = v >> 11, g = (v >> 5) & 63, b = v & 31;
      return {.r = Uint8(r << 3 | r >> 2), .g = Uint8(g << 2 | g >> 4), .b = Uint8(b << 3 | b >> 2), .a = 255};
    }
    return {.r = Uint8(rgb >> 16), .g = Uint8(rgb >> 8), .b = Uint8(rgb), .a = 255};
  }
};

// The pixel expected at (x, y) of a target: black outside the placed picture, else the frame pixel under the
// pixel's centre, in the target's format.
Uint32 Expected(const TestFrame& frame, const SDL_Surface& target, int x, int y,
                host::Scaling scaling = host::Scaling::Fit) {
  const host::PictureFit fit = host::PlacePicture(target.w, target.h, frame.width, frame.height, scaling);
  if (x < fit.x || y < fit.y || x >= fit.x + fit.width || y >= fit.y + fit.height)
    return SDL_MapRGB(target.format, 0, 0, 0);
  const SDL_Color c = frame.At((2 * (x - fit.x) + 1) * frame.width / (2 * fit.width),
                               (2 * (y - fit.y) + 1) * frame.height / (2 * fit.height));
  return SDL_MapRGB(target.format, c.r, c.g, c.b);
}

// The sharp scaling's sample along one axis, worked out in floating point: the frame enlarged by the smallest
// whole multiple reaching the picture's size, sampled linearly at the pixel's centre.
struct Sample {
  int first;
  int second;
  double weight;
};
Sample SharpSample(int index, int fitSize, int frameSize) {
  const int multiple = std::max(1, (fitSize + frameSize - 1) / frameSize);
  const int enlarged = multiple * frameSize;
  const double at = std::max(0.0, (index + 0.5) * enlarged / fitSize - 0.5);
  const int left = std::min(static_cast<int>(at), enlarged - 1);
  return {.first = left / multiple, .second = std::min(left + 1, enlarged - 1) / multiple, .weight = at - left};
}

// The sharp scaling's colour at (x, y) of the picture, channel by channel.
std::array<double, 3> SharpExpected(const TestFrame& frame, const host::PictureFit& fit, int x, int y) {
  const Sample across = SharpSample(x, fit.width, frame.width);
  const Sample down = SharpSample(y, fit.height, frame.height);
  std::array<double, 3> colour{};
  for (int corner = 0; corner < 4; ++corner) {
    const int fx = corner & 1 ? across.second : across.first;
    const int fy = corner & 2 ? down.second : down.first;
    const double weight =
        (corner & 1 ? across.weight : 1 - across.weight) * (corner & 2 ? down.weight : 1 - down.weight);
    const SDL_Color c = frame.At(fx, fy);
    colour[0] += weight * c.r;
    colour[1] += weight * c.g;
    colour[2] += weight * c.b;
  }
  return colour;
}

Uint32 Read(const SDL_Surface& surface, int x, int y) {
  const auto* p = static_cast<const Uint8*>(surface.pixels) + y * surface.pitch + x * surface.format->BytesPerPixel;
  Uint32 v = 0;
  std::memcpy(&v, p, surface.format->BytesPerPixel);
  return v;
}

// Names the first wrong pixel, what it was and what it should be. The sharp scaling's blends may be a step or
// two off the exact mix, in 8-bit channels, and a step of the target's own channels besides.
::testing::AssertionResult MatchesReference(const TestFrame& frame, const SDL_Surface& target,
                                            host::Scaling scaling = host::Scaling::Fit) {
  const host::PictureFit fit = host::PlacePicture(target.w, target.h, frame.width, frame.height, scaling);
  for (int y = 0; y < target.h; ++y)
    for (int x = 0; x < target.w; ++x) {
      const bool inside = x >= fit.x && y >= fit.y && x < fit.x + fit.width && y < fit.y + fit.height;
      if (scaling == host::Scaling::Sharp && inside) {
        Uint8 r, g, b;
        SDL_GetRGB(Read(target, x, y), target.format, &r, &g, &b);
        const std::array<double, 3> want = SharpExpected(frame, fit, x - fit.x, y - fit.y);
        const SDL_PixelFormat& f = *target.format;
        if (std::abs(r - want[0]) > 2 + (1 << f.Rloss) || std::abs(g - want[1]) > 2 + (1 << f.Gloss) ||
            std::abs(b - want[2]) > 2 + (1 << f.Bloss))
          return ::testing::AssertionFailure()
                 << "pixel (" << x << ", " << y << ") is " << int{r} << " " << int{g} << " " << int{b} << ", expected "
                 << want[0] << " " << want[1] << " " << want[2];
        continue;
      }
      if (Read(target, x, y) != Expected(frame, target, x, y, scaling))
        return ::testing::AssertionFailure()
               << "pixel (" << x << ", " << y << ") is 0x" << std::hex << Read(target, x, y) << ", expected 0x"
               << Expected(frame, target, x, y, scaling);
    }
  return ::testing::AssertionSuccess();
}

// The scaler's tests run at each vector level.
class SurfaceScaler : public testsupport::AtLevel<> {};
VANTEL_AT_EVERY_LEVEL(SurfaceScaler);

struct DrawCase {
  int frameWidth;
  int frameHeight;
  int depth;
  int targetWidth;
  int targetHeight;
  Uint32 targetFormat;
  host::Scaling scaling = host::Scaling::Fit;
};

TEST_P(SurfaceScaler, DrawsEveryDepthIntoEveryTargetFormatAsTheReference) {
  // clang-format off
  const DrawCase cases[] = {
      {.frameWidth = 256, .frameHeight = 256, .depth = 16, .targetWidth = 700, .targetHeight = 500, .targetFormat = SDL_PIXELFORMAT_RGB888},    // every 565 value, scaled up 1.95 with bars
      {.frameWidth = 256, .frameHeight = 256, .depth = 16, .targetWidth = 611, .targetHeight = 301, .targetFormat = SDL_PIXELFORMAT_ARGB8888},  // alpha must be opaque
      {.frameWidth = 256, .frameHeight = 256, .depth = 16, .targetWidth = 300, .targetHeight = 611, .targetFormat = SDL_PIXELFORMAT_BGR888},
      {.frameWidth = 256, .frameHeight = 256, .depth = 16, .targetWidth = 256, .targetHeight = 256, .targetFormat = SDL_PIXELFORMAT_RGB888},    // unscaled
      {.frameWidth = 256, .frameHeight = 256, .depth = 16, .targetWidth = 97, .targetHeight = 200, .targetFormat = SDL_PIXELFORMAT_RGB888},     // scaled down
      {.frameWidth = 256, .frameHeight = 256, .depth = 16, .targetWidth = 400, .targetHeight = 300, .targetFormat = SDL_PIXELFORMAT_ARGB2101010},
      {.frameWidth = 256, .frameHeight = 256, .depth = 16, .targetWidth = 300, .targetHeight = 300, .targetFormat = SDL_PIXELFORMAT_RGB565},    // a 16-bit target goes through a 32-bit picture
      {.frameWidth = 37, .frameHeight = 5, .depth = 16, .targetWidth = 1000, .targetHeight = 200, .targetFormat = SDL_PIXELFORMAT_RGB888},      // odd sizes: partial runs at the row ends
      {.frameWidth = 81, .frameHeight = 61, .depth = 8, .targetWidth = 300, .targetHeight = 200, .targetFormat = SDL_PIXELFORMAT_RGB888},
      {.frameWidth = 81, .frameHeight = 61, .depth = 8, .targetWidth = 300, .targetHeight = 200, .targetFormat = SDL_PIXELFORMAT_ABGR8888},
      {.frameWidth = 81, .frameHeight = 61, .depth = 32, .targetWidth = 300, .targetHeight = 200, .targetFormat = SDL_PIXELFORMAT_RGB888},
      {.frameWidth = 81, .frameHeight = 61, .depth = 32, .targetWidth = 200, .targetHeight = 300, .targetFormat = SDL_PIXELFORMAT_BGRA8888},
      // Large pictures, drawn in bands on several threads; the largest past the cache.
      {.frameWidth = 320, .frameHeight = 240, .depth = 16, .targetWidth = 1920, .targetHeight = 1080, .targetFormat = SDL_PIXELFORMAT_RGB888},
      {.frameWidth = 320, .frameHeight = 240, .depth = 8, .targetWidth = 2500, .targetHeight = 1500, .targetFormat = SDL_PIXELFORMAT_ARGB8888},
      {.frameWidth = 321, .frameHeight = 241, .depth = 16, .targetWidth = 2500, .targetHeight = 1500, .targetFormat = SDL_PIXELFORMAT_RGB888},
      // Whole multiples, centred.
      {.frameWidth = 81, .frameHeight = 61, .depth = 16, .targetWidth = 300, .targetHeight = 200, .targetFormat = SDL_PIXELFORMAT_RGB888, .scaling = host::Scaling::Integer},
      {.frameWidth = 320, .frameHeight = 240, .depth = 32, .targetWidth = 1920, .targetHeight = 1080, .targetFormat = SDL_PIXELFORMAT_RGB888, .scaling = host::Scaling::Integer},
      // Smoothed: up 1.8 and 3.4 times, down, large on threads, and through the 32-bit picture.
      {.frameWidth = 100, .frameHeight = 75, .depth = 16, .targetWidth = 180, .targetHeight = 135, .targetFormat = SDL_PIXELFORMAT_RGB888, .scaling = host::Scaling::Sharp},
      {.frameWidth = 81, .frameHeight = 61, .depth = 8, .targetWidth = 300, .targetHeight = 207, .targetFormat = SDL_PIXELFORMAT_ABGR8888, .scaling = host::Scaling::Sharp},
      {.frameWidth = 256, .frameHeight = 256, .depth = 16, .targetWidth = 200, .targetHeight = 150, .targetFormat = SDL_PIXELFORMAT_RGB888, .scaling = host::Scaling::Sharp},
      {.frameWidth = 320, .frameHeight = 240, .depth = 32, .targetWidth = 1920, .targetHeight = 1080, .targetFormat = SDL_PIXELFORMAT_BGR888, .scaling = host::Scaling::Sharp},
      {.frameWidth = 81, .frameHeight = 61, .depth = 16, .targetWidth = 300, .targetHeight = 200, .targetFormat = SDL_PIXELFORMAT_RGB565, .scaling = host::Scaling::Sharp},
  };
  // clang-format on
  unsigned seed = 1;
  for (const DrawCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.frameWidth << "x" << c.frameHeight << "x" << c.depth << " into "
                                    << c.targetWidth << "x" << c.targetHeight << " "
                                    << SDL_GetPixelFormatName(c.targetFormat) << " scaling "
                                    << static_cast<int>(c.scaling));
    const TestFrame frame(c.frameWidth, c.frameHeight, c.depth, seed++);
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, c.targetWidth, c.targetHeight, 32, c.targetFormat);
    ASSERT_NE(target, nullptr) << SDL_GetError();
    SDL_FillRect(target, nullptr, 0x12345678);
    host::SurfaceScaler scaler(c.scaling);
    scaler.Draw(frame.AsFrame(), *target);
    EXPECT_TRUE(MatchesReference(frame, *target, c.scaling));
    SDL_FreeSurface(target);
  }
}

// Every level draws exactly the plain loops' bytes, the smoothed scaling's blends too: upscaled 16-bit frames
// (the one-pass and the two-pass scaling), unscaled, scaled down, past the cache, smoothed and through the
// 32-bit picture.
TEST_P(SurfaceScaler, DrawsThePlainLoopsBytesAtEveryLevel) {
  // clang-format off
  const DrawCase cases[] = {
      {.frameWidth = 256, .frameHeight = 256, .depth = 16, .targetWidth = 700, .targetHeight = 500, .targetFormat = SDL_PIXELFORMAT_RGB888},
      {.frameWidth = 37, .frameHeight = 5, .depth = 16, .targetWidth = 1000, .targetHeight = 200, .targetFormat = SDL_PIXELFORMAT_BGR888},
      {.frameWidth = 81, .frameHeight = 61, .depth = 16, .targetWidth = 81, .targetHeight = 61, .targetFormat = SDL_PIXELFORMAT_ARGB8888},
      {.frameWidth = 256, .frameHeight = 256, .depth = 16, .targetWidth = 97, .targetHeight = 200, .targetFormat = SDL_PIXELFORMAT_RGB888},
      {.frameWidth = 321, .frameHeight = 241, .depth = 16, .targetWidth = 2500, .targetHeight = 1500, .targetFormat = SDL_PIXELFORMAT_RGB888},
      {.frameWidth = 81, .frameHeight = 61, .depth = 8, .targetWidth = 300, .targetHeight = 200, .targetFormat = SDL_PIXELFORMAT_ABGR8888},
      {.frameWidth = 81, .frameHeight = 61, .depth = 32, .targetWidth = 200, .targetHeight = 300, .targetFormat = SDL_PIXELFORMAT_BGRA8888},
      {.frameWidth = 100, .frameHeight = 75, .depth = 16, .targetWidth = 180, .targetHeight = 135, .targetFormat = SDL_PIXELFORMAT_RGB888, .scaling = host::Scaling::Sharp},
      {.frameWidth = 81, .frameHeight = 61, .depth = 16, .targetWidth = 300, .targetHeight = 200, .targetFormat = SDL_PIXELFORMAT_RGB565, .scaling = host::Scaling::Sharp},
  };
  // clang-format on
  unsigned seed = 1;
  for (const DrawCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.frameWidth << "x" << c.frameHeight << "x" << c.depth << " into "
                                    << c.targetWidth << "x" << c.targetHeight << " "
                                    << SDL_GetPixelFormatName(c.targetFormat) << " scaling "
                                    << static_cast<int>(c.scaling));
    const TestFrame frame(c.frameWidth, c.frameHeight, c.depth, seed++);
    auto draw = [&] {
      SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, c.targetWidth, c.targetHeight, 32, c.targetFormat);
      host::SurfaceScaler scaler(c.scaling);
      scaler.Draw(frame.AsFrame(), *target);
      const auto* bytes = static_cast<const std::uint8_t*>(target->pixels);
      std::vector<std::uint8_t> drawn(bytes, bytes + static_cast<std::size_t>(target->pitch) * target->h);
      SDL_FreeSurface(target);
      return drawn;
    };
    const std::vector<std::uint8_t> atLevel = draw();
    const testsupport::ScopedLevel plain(cpu::Level::Off);
    EXPECT_TRUE(atLevel == draw()) << "the bytes differ from the plain loops'";
  }
}

TEST_P(SurfaceScaler, FollowsChangesOfTargetFrameAndPalette) {
  host::SurfaceScaler scaler;
  TestFrame frame(64, 48, 8, 7);
  SDL_Surface* small = SDL_CreateRGBSurfaceWithFormat(0, 100, 100, 32, SDL_PIXELFORMAT_RGB888);
  SDL_Surface* large = SDL_CreateRGBSurfaceWithFormat(0, 333, 180, 32, SDL_PIXELFORMAT_BGR888);
  scaler.Draw(frame.AsFrame(), *small);
  EXPECT_TRUE(MatchesReference(frame, *small));
  frame.palette[frame.bytes[0]] = 0x00FF8000;  // a new palette shows at once
  scaler.Draw(frame.AsFrame(), *small);
  EXPECT_TRUE(MatchesReference(frame, *small));
  scaler.Draw(frame.AsFrame(), *large);
  EXPECT_TRUE(MatchesReference(frame, *large));
  const TestFrame other(50, 70, 16, 8);
  scaler.Draw(other.AsFrame(), *large);
  EXPECT_TRUE(MatchesReference(other, *large));
  SDL_FreeSurface(small);
  SDL_FreeSurface(large);
}

// After the first frame only the picture rows showing changed frame rows are written, as one band; Invalidate
// brings back a whole redraw. A pixel scribbled onto the target shows what was left alone.
TEST_P(SurfaceScaler, RedrawsOnlyTheRowsThatChangedUntilInvalidated) {
  struct TargetCase {
    int width;
    int height;
    Uint32 format;
  };
  const TargetCase targets[] = {
      {.width = 100, .height = 100, .format = SDL_PIXELFORMAT_RGB888},  // scaled, bars above and below
      {.width = 64, .height = 48, .format = SDL_PIXELFORMAT_RGB888},    // unscaled
      {.width = 100, .height = 100, .format = SDL_PIXELFORMAT_RGB565},  // through the 32-bit picture
  };
  constexpr Uint32 kScribble = 0x1234;
  for (const TargetCase& t : targets) {
    SCOPED_TRACE(testing::Message() << t.width << "x" << t.height << " " << SDL_GetPixelFormatName(t.format));
    TestFrame frame(64, 48, 16, 3);
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, t.width, t.height, 32, t.format);
    ASSERT_NE(target, nullptr) << SDL_GetError();
    const host::PictureFit fit = host::FitPicture(t.width, t.height, 64, 48);
    auto scribble = [&](int frameRow) {  // onto the first picture row showing the frame row
      int row = 0;
      while (host::PictureCoordinate(row, 0, fit.height, 48) < frameRow) ++row;
      SDL_Rect pixel{.x = fit.x + 5, .y = fit.y + row, .w = 1, .h = 1};
      SDL_FillRect(target, &pixel, kScribble);
      return pixel;
    };
    host::SurfaceScaler scaler;
    SDL_Rect written = scaler.Draw(frame.AsFrame(), *target);
    EXPECT_TRUE(written.x == 0 && written.y == 0 && written.w == t.width && written.h == t.height);
    const SDL_Rect untouched = scribble(40);
    written = scaler.Draw(frame.AsFrame(), *target);
    EXPECT_EQ(written.w * written.h, 0) << "an unchanged frame writes nothing";
    frame.Write16(3, 10, 0xFFFF);
    frame.Write16(60, 20, 0x0000);
    written = scaler.Draw(frame.AsFrame(), *target);
    int first = fit.height;
    int last = -1;
    for (int row = 0; row < fit.height; ++row) {
      const int shows = host::PictureCoordinate(row, 0, fit.height, 48);
      if (shows == 10 || shows == 20) {
        first = std::min(first, row);
        last = row;
      }
    }
    EXPECT_EQ(written.x, fit.x);
    EXPECT_EQ(written.y, fit.y + first);
    EXPECT_EQ(written.w, fit.width);
    EXPECT_EQ(written.h, last - first + 1);
    EXPECT_EQ(Read(*target, untouched.x, untouched.y), kScribble);
    scribble(40);
    scribble(15);
    scaler.Invalidate();
    written = scaler.Draw(frame.AsFrame(), *target);
    EXPECT_TRUE(written.x == 0 && written.y == 0 && written.w == t.width && written.h == t.height);
    EXPECT_TRUE(MatchesReference(frame, *target));
    SDL_FreeSurface(target);
  }
}

// Isolated white columns at 1.8 times: nearest pixel makes some 1 and some 2 pixels wide, the sharp scaling
// gives each the same light (up to rounding) and stays exact at a whole multiple.
TEST_P(SurfaceScaler, SharpGivesEveryFramePixelTheSameWidth) {
  TestFrame frame(100, 10, 8, 1);
  std::fill(frame.bytes.begin(), frame.bytes.end(), 0);
  frame.palette[0] = 0x000000;
  frame.palette[1] = 0xFFFFFF;
  for (int y = 0; y < 10; ++y)
    for (int x = 1; x < 100; x += 4) frame.bytes[static_cast<std::size_t>(y * frame.Pitch() + x)] = 1;
  // The spread of the light the white columns get across one picture row.
  auto spreadOfLight = [&](host::Scaling scaling) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 180, 18, 32, SDL_PIXELFORMAT_RGB888);
    host::SurfaceScaler scaler(scaling);
    scaler.Draw(frame.AsFrame(), *target);
    int least = 1 << 30;
    int most = 0;
    for (int column = 1; column < 100; column += 4) {
      int light = 0;
      for (int x = column * 180 / 100 - 2; x <= column * 180 / 100 + 3; ++x)
        light += static_cast<int>(Read(*target, x, 9) & 0xFF);
      least = std::min(least, light);
      most = std::max(most, light);
    }
    SDL_FreeSurface(target);
    return std::pair{least, most};
  };
  const auto [nearestLeast, nearestMost] = spreadOfLight(host::Scaling::Fit);
  EXPECT_EQ(nearestLeast, 255);
  EXPECT_EQ(nearestMost, 510);
  const auto [sharpLeast, sharpMost] = spreadOfLight(host::Scaling::Sharp);
  EXPECT_NEAR(sharpLeast, 459, 12);
  EXPECT_NEAR(sharpMost, 459, 12);

  const TestFrame detailed(50, 40, 16, 4);
  SDL_Surface* sharp = SDL_CreateRGBSurfaceWithFormat(0, 100, 80, 32, SDL_PIXELFORMAT_RGB888);
  host::SurfaceScaler scaler(host::Scaling::Sharp);
  scaler.Draw(detailed.AsFrame(), *sharp);
  EXPECT_TRUE(MatchesReference(detailed, *sharp, host::Scaling::Fit)) << "twice over is plain nearest pixel";
  SDL_FreeSurface(sharp);
}

// A picture row that blends two frame rows is redrawn when either of them changes.
TEST_P(SurfaceScaler, SharpRedrawsTheRowsThatBlendAChangedRow) {
  TestFrame frame(100, 75, 16, 5);
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 180, 135, 32, SDL_PIXELFORMAT_RGB888);
  host::SurfaceScaler scaler(host::Scaling::Sharp);
  scaler.Draw(frame.AsFrame(), *target);
  for (int row : {10, 11, 40, 74}) {
    for (int x = 0; x < 100; ++x) frame.Write16(x, row, static_cast<std::uint16_t>(0xFFFF - x * row));
    scaler.Draw(frame.AsFrame(), *target);
    EXPECT_TRUE(MatchesReference(frame, *target, host::Scaling::Sharp)) << "after frame row " << row << " changed";
  }
  SDL_FreeSurface(target);
}

// A frame that says which rows changed is trusted without a look at its pixels; the copy the scaler compares
// with falls behind meanwhile, so the next frame that says nothing is drawn whole.
TEST_P(SurfaceScaler, DrawsTheRowsAFrameMarksAndAfterThemAWholeUnmarkedFrame) {
  TestFrame frame(64, 48, 16, 5);
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 48, 32, SDL_PIXELFORMAT_RGB888);
  ASSERT_NE(target, nullptr) << SDL_GetError();
  host::SurfaceScaler scaler;
  scaler.Draw(frame.AsFrame(), *target);
  std::vector<std::uint8_t> marks(48, 0);
  host::Frame marked = frame.AsFrame();
  marked.rowsChanged = marks.data();
  frame.Write16(3, 10, 0xFFFF);
  frame.Write16(3, 20, 0xFFFF);
  marks[10] = 1;
  SDL_Rect written = scaler.Draw(marked, *target);
  EXPECT_TRUE(written.y == 10 && written.h == 1 && written.w == 64) << written.y << " " << written.h;
  EXPECT_EQ(Read(*target, 3, 10), SDL_MapRGB(target->format, 255, 255, 255));
  EXPECT_NE(Read(*target, 3, 20), SDL_MapRGB(target->format, 255, 255, 255)) << "an unmarked row is left alone";
  marks[10] = 0;
  written = scaler.Draw(marked, *target);
  EXPECT_EQ(written.w * written.h, 0) << "a frame marking nothing writes nothing";
  written = scaler.Draw(frame.AsFrame(), *target);
  EXPECT_TRUE(written.x == 0 && written.y == 0 && written.w == 64 && written.h == 48);
  EXPECT_TRUE(MatchesReference(frame, *target));
  SDL_FreeSurface(target);
}

// The frame's last pixel is the last byte before an unreadable page, so a read past it crashes the test.
TEST_P(SurfaceScaler, ReadsNothingPastTheFramesLastPixel) {
  const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  constexpr std::size_t kReadablePages = 3;
  void* mapped = mmap(nullptr, (kReadablePages + 1) * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(mapped, MAP_FAILED);
  auto* guard = static_cast<std::uint8_t*>(mapped) + kReadablePages * page;
  ASSERT_EQ(mprotect(guard, page, PROT_NONE), 0);
  for (const int width : {100, 37, 512}) {
    SCOPED_TRACE(testing::Message() << "a frame " << width << " wide");
    const TestFrame frame(width, 6, 16, 11);
    const std::size_t used = static_cast<std::size_t>(frame.Pitch()) * 5 + static_cast<std::size_t>(width) * 2;
    std::uint8_t* pixels = guard - used;
    std::memcpy(pixels, frame.bytes.data(), used);
    host::Frame shown = frame.AsFrame();
    shown.pixels = pixels;
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, width * 3, 18, 32, SDL_PIXELFORMAT_RGB888);
    host::SurfaceScaler scaler;
    scaler.Draw(shown, *target);
    EXPECT_TRUE(MatchesReference(frame, *target));
    SDL_FreeSurface(target);
  }
  munmap(mapped, (kReadablePages + 1) * page);
}

TEST_P(SurfaceScaler, IgnoresFramesItCannotShow) {
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGB888);
  SDL_FillRect(target, nullptr, 0x00ABCDEF);
  const std::uint8_t pixels[64] = {};
  host::SurfaceScaler scaler;
  scaler.Draw({.pixels = pixels, .width = 4, .height = 4, .pitch = 12, .bitsPerPixel = 24, .palette = nullptr},
              *target);
  scaler.Draw({.pixels = nullptr, .width = 4, .height = 4, .pitch = 8, .bitsPerPixel = 16, .palette = nullptr},
              *target);
  scaler.Draw({.pixels = pixels, .width = 0, .height = 4, .pitch = 8, .bitsPerPixel = 16, .palette = nullptr}, *target);
  EXPECT_EQ(Read(*target, 3, 3), 0x00ABCDEFu);
  // An 8-bit frame without a palette shows black rather than reading nowhere.
  scaler.Draw({.pixels = pixels, .width = 8, .height = 8, .pitch = 8, .bitsPerPixel = 8, .palette = nullptr}, *target);
  EXPECT_EQ(Read(*target, 3, 3), 0u);
  SDL_FreeSurface(target);
}

}  // namespace
