// The DirectDraw test fixture: recording screen, device on a live window, pictures and pixel comparison.
#include "tests/platform/ddraw/ddraw_fixture.h"

#include <cstring>
#include <memory>

#include "platform/testing/hooks.h"
#include "platform/win32/window.h"

namespace ddtest {

bool RecordingScreen::SetDisplayMode(int width, int height, int bitsPerPixel) {
  modes.push_back({.width = width, .height = height, .bitsPerPixel = bitsPerPixel});
  return acceptsModes;
}

void RecordingScreen::Present(const host::Frame& frame) {
  const auto* bytes = static_cast<const std::uint8_t*>(frame.pixels);
  Shot shot = {.width = frame.width,
               .height = frame.height,
               .pitch = frame.pitch,
               .bitsPerPixel = frame.bitsPerPixel,
               .rows = std::vector<std::uint8_t>(bytes, bytes + frame.pitch * frame.height),
               .palette = {},
               .rowsChanged = {}};
  if (frame.palette != nullptr) shot.palette.assign(frame.palette, frame.palette + 256);
  if (frame.rowsChanged != nullptr) shot.rowsChanged.assign(frame.rowsChanged, frame.rowsChanged + frame.height);
  shots.push_back(std::move(shot));
}

Picture::Picture(int w, int h, std::function<std::uint32_t(int x, int y)> pixel) : width(w), height(h) {
  pixels.reserve(static_cast<std::size_t>(w * h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) pixels.push_back(pixel(x, y));
}

void Picture::Fill(int left, int top, int right, int bottom, std::uint32_t value) {
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) At(x, y) = value;
}

DDBLTFX FillFx(std::uint32_t value) {
  DDBLTFX fx = {};
  fx.dwSize = DDBLTFX_SIZE;
  fx.dwFillColor = value;
  return fx;
}

DDSURFACEDESC2 EmptyDesc() {
  DDSURFACEDESC2 desc = {};
  desc.dwSize = DDSURFACEDESC2_SIZE;
  return desc;
}

DDSURFACEDESC2 OffscreenDesc(DWORD width, DWORD height, DWORD memory) {
  DDSURFACEDESC2 desc = EmptyDesc();
  desc.dwFlags = DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH;
  desc.dwWidth = width;
  desc.dwHeight = height;
  desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | memory;
  return desc;
}

DDSURFACEDESC2 PrimaryDesc() {
  DDSURFACEDESC2 desc = EmptyDesc();
  desc.dwFlags = DDSD_CAPS | DDSD_BACKBUFFERCOUNT;
  desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX;
  desc.dwBackBufferCount = 1;
  return desc;
}

IDirectDrawSurface7* BackBufferOf(IDirectDrawSurface7* primary) {
  DDSCAPS2 caps = {};
  caps.dwCaps = DDSCAPS_BACKBUFFER;
  IDirectDrawSurface7* back = nullptr;
  EXPECT_EQ(primary->GetAttachedSurface(&caps, &back), DD_OK);
  return back;
}

std::uint32_t Truncated(std::uint32_t value, int bitsPerPixel) {
  return bitsPerPixel == 32 ? value : value & ((1u << bitsPerPixel) - 1);
}

std::uint32_t PatternPixel(int x, int y, int seed, int bitsPerPixel) {
  const auto ux = static_cast<std::uint32_t>(x);
  const auto uy = static_cast<std::uint32_t>(y);
  const auto us = static_cast<std::uint32_t>(seed);
  switch (bitsPerPixel) {
    case 8:
      return (us * 64 + uy * 16 + ux + 1) & 0xFF;
    case 16:
      return ((us << 12) | (uy << 6) | ux) & 0xFFFF;
    default:
      return (us << 24) | (uy << 12) | ux | 0x00800000;
  }
}

namespace {

bool LockWhole(IDirectDrawSurface7* surface, DDSURFACEDESC2& desc) {
  desc = EmptyDesc();
  return surface->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr) == DD_OK;
}

}  // namespace

Picture ReadSurface(IDirectDrawSurface7* surface) {
  DDSURFACEDESC2 desc;
  if (!LockWhole(surface, desc)) return Picture(0, 0, nullptr);
  const auto* bytes = static_cast<const std::uint8_t*>(desc.lpSurface);
  const int size = static_cast<int>(desc.ddpfPixelFormat.dwRGBBitCount / 8);
  Picture picture(static_cast<int>(desc.dwWidth), static_cast<int>(desc.dwHeight), [&](int x, int y) {
    std::uint32_t value = 0;
    std::memcpy(&value, bytes + y * desc.lPitch + x * size, static_cast<std::size_t>(size));
    return value;
  });
  surface->Unlock(nullptr);
  return picture;
}

void WriteSurface(IDirectDrawSurface7* surface, const Picture& picture) {
  DDSURFACEDESC2 desc;
  ASSERT_TRUE(LockWhole(surface, desc));
  auto* bytes = static_cast<std::uint8_t*>(desc.lpSurface);
  const int size = static_cast<int>(desc.ddpfPixelFormat.dwRGBBitCount / 8);
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x) {
      const std::uint32_t value = picture.At(x, y);
      std::memcpy(bytes + y * desc.lPitch + x * size, &value, static_cast<std::size_t>(size));
    }
  surface->Unlock(nullptr);
}

::testing::AssertionResult SamePicture(const Picture& actual, const Picture& expected) {
  if (actual.width != expected.width || actual.height != expected.height)
    return ::testing::AssertionFailure() << "size " << actual.width << " x " << actual.height << ", expected "
                                         << expected.width << " x " << expected.height;
  for (int y = 0; y < expected.height; ++y)
    for (int x = 0; x < expected.width; ++x)
      if (actual.At(x, y) != expected.At(x, y))
        return ::testing::AssertionFailure() << "first wrong pixel (" << x << ", " << y << ") is 0x" << std::hex
                                             << actual.At(x, y) << ", expected 0x" << expected.At(x, y);
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult Shows(IDirectDrawSurface7* surface, const Picture& expected) {
  return SamePicture(ReadSurface(surface), expected);
}

void DeviceTest::SetUp() {
  testhooks::ResetPlatform();
  auto recording = std::make_unique<RecordingScreen>();
  screen = recording.get();
  testhooks::ReplaceHost(std::move(recording), nullptr, nullptr);
  WNDCLASSA wc = {};
  wc.lpfnWndProc = DefWindowProcA;
  wc.lpszClassName = "ddraw-test";
  ASSERT_NE(RegisterClassA(&wc), 0);
  window = CreateWindowExA(0, "ddraw-test", "game", WS_POPUP, 0, 0, 64, 48, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(DirectDrawCreateEx(nullptr, reinterpret_cast<void**>(&device), IID_IDirectDraw7, nullptr), DD_OK);
  ASSERT_EQ(device->SetCooperativeLevel(window, DDSCL_FULLSCREEN | DDSCL_EXCLUSIVE), DD_OK);
}

// The reset deletes whatever a test left alive, the device included.
void DeviceTest::TearDown() { testhooks::ResetPlatform(); }

void DeviceTest::SetMode(int bitsPerPixel) {
  ASSERT_EQ(device->SetDisplayMode(64, 48, static_cast<DWORD>(bitsPerPixel), 0, 0), DD_OK);
}

IDirectDrawSurface7* DeviceTest::Offscreen(int width, int height, DWORD memory) {
  DDSURFACEDESC2 desc = OffscreenDesc(static_cast<DWORD>(width), static_cast<DWORD>(height), memory);
  IDirectDrawSurface7* surface = nullptr;
  EXPECT_EQ(device->CreateSurface(&desc, &surface, nullptr), DD_OK);
  return surface;
}

IDirectDrawSurface7* DeviceTest::Primary() {
  DDSURFACEDESC2 desc = PrimaryDesc();
  IDirectDrawSurface7* surface = nullptr;
  EXPECT_EQ(device->CreateSurface(&desc, &surface, nullptr), DD_OK);
  return surface;
}

IDirectDrawPalette* DeviceTest::MakePalette(std::function<PALETTEENTRY(int index)> entry) {
  PALETTEENTRY entries[256];
  for (int i = 0; i < 256; ++i) entries[i] = entry(i);
  IDirectDrawPalette* palette = nullptr;
  EXPECT_EQ(device->CreatePalette(DDPCAPS_8BIT | DDPCAPS_ALLOW256, entries, &palette, nullptr), DD_OK);
  return palette;
}

void DepthTest::SetUp() {
  DeviceTest::SetUp();
  if (!HasFatalFailure()) SetMode(GetParam());
}

std::string DepthName(const ::testing::TestParamInfo<int>& info) { return std::to_string(info.param) + "bpp"; }

}  // namespace ddtest
