// What the DirectDraw and GDI tests share: a screen that records presents, a device on a live window, and
// pixel helpers that name the first wrong pixel.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/ddraw/ddraw.h"
#include "platform/host/host.h"
#include "platform/testing/quiet_screen.h"

namespace ddtest {

// Keeps a copy of every picture presented and the display modes asked for.
class RecordingScreen : public testhooks::QuietScreen {
 public:
  struct Shot {
    int width;
    int height;
    int pitch;
    int bitsPerPixel;
    std::vector<std::uint8_t> rows;  // height x pitch bytes, as handed over
    std::vector<std::uint32_t> palette;
    std::vector<std::uint8_t> rowsChanged;  // one flag a row, empty when the frame had none
  };
  struct Mode {
    int width;
    int height;
    int bitsPerPixel;
  };

  bool SetDisplayMode(int width, int height, int bitsPerPixel) override;
  void Present(const host::Frame& frame) override;

  bool acceptsModes = true;
  std::vector<Mode> modes;
  std::vector<Shot> shots;
};

// A picture of pixel values, row by row, to state what a surface should hold.
struct Picture {
  int width;
  int height;
  std::vector<std::uint32_t> pixels;

  Picture(int w, int h, std::function<std::uint32_t(int x, int y)> pixel);
  std::uint32_t& At(int x, int y) { return pixels[static_cast<std::size_t>(y * width + x)]; }
  std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
  // Sets [left, right) x [top, bottom) to `value`.
  void Fill(int left, int top, int right, int bottom, std::uint32_t value);
};

// Zeroed parameter blocks as the framework builds them.
DDBLTFX FillFx(std::uint32_t value);
DDSURFACEDESC2 EmptyDesc();
DDSURFACEDESC2 OffscreenDesc(DWORD width, DWORD height, DWORD memory);
DDSURFACEDESC2 PrimaryDesc();
// The primary's back buffer, through GetAttachedSurface (which takes a reference).
IDirectDrawSurface7* BackBufferOf(IDirectDrawSurface7* primary);

// The low 8, 16 or 32 bits of a value, as a pixel of that depth holds it.
std::uint32_t Truncated(std::uint32_t value, int bitsPerPixel);
// A distinct value for each pixel position, mixed with `seed`, fitting the depth.
std::uint32_t PatternPixel(int x, int y, int seed, int bitsPerPixel);

// Every pixel of a surface read through a lock; an empty picture when it cannot be locked.
Picture ReadSurface(IDirectDrawSurface7* surface);
// Writes a picture into a surface through a lock.
void WriteSurface(IDirectDrawSurface7* surface, const Picture& picture);
// Compares two pictures; names the first wrong pixel, its value and the expected one.
::testing::AssertionResult SamePicture(const Picture& actual, const Picture& expected);
// Compares a surface's pixels with a picture.
::testing::AssertionResult Shows(IDirectDrawSurface7* surface, const Picture& expected);

// Each test starts from a reset platform with a recording screen, a window and a device in exclusive mode.
class DeviceTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Sets a 64 x 48 display mode at this depth.
  void SetMode(int bitsPerPixel);
  // A new offscreen surface of this size; fails the test when it cannot be made.
  IDirectDrawSurface7* Offscreen(int width, int height, DWORD memory = DDSCAPS_SYSTEMMEMORY);
  // The primary with its back buffer.
  IDirectDrawSurface7* Primary();
  // A palette of 256 entries made by `entry` from the index.
  IDirectDrawPalette* MakePalette(std::function<PALETTEENTRY(int index)> entry);

  HWND window = nullptr;
  IDirectDraw7* device = nullptr;
  RecordingScreen* screen = nullptr;
};

// A DeviceTest whose display runs at the parameter's depth: 8, 16 or 32.
class DepthTest : public DeviceTest, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override;
  int Bpp() const { return GetParam(); }
};

// "8bpp" etc. for parameterised test names.
std::string DepthName(const ::testing::TestParamInfo<int>& info);

}  // namespace ddtest
