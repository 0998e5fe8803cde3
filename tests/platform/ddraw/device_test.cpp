// The device object: creation, cooperative level, display modes, surface creation and placement, fault hooks.
#include <functional>
#include <string>

#include "platform/testing/hooks.h"
#include "platform/win32/window.h"
#include "tests/platform/ddraw/ddraw_fixture.h"

namespace ddtest {
namespace {

DWORD CapsOf(IDirectDrawSurface7* surface) {
  DDSURFACEDESC2 desc = EmptyDesc();
  return surface->GetSurfaceDesc(&desc) == DD_OK ? desc.ddsCaps.dwCaps : 0;
}

TEST(DirectDrawCreateTest, OnlyOurInterfaceIsOffered) {
  testhooks::ResetPlatform();
  const GUID other = {.Data1 = 1, .Data2 = 2, .Data3 = 3, .Data4 = {}};
  void* object = reinterpret_cast<void*>(1);
  EXPECT_EQ(DirectDrawCreateEx(nullptr, &object, other, nullptr), DDERR_NOINTERFACE);
  EXPECT_EQ(object, nullptr);
  EXPECT_EQ(DirectDrawCreateEx(nullptr, nullptr, IID_IDirectDraw7, nullptr), DDERR_INVALIDPARAMS);
  ASSERT_EQ(DirectDrawCreateEx(nullptr, &object, IID_IDirectDraw7, nullptr), DD_OK);
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(static_cast<IDirectDraw7*>(object)->Release(), 0u);
  testhooks::ResetPlatform();
}

using DeviceSetupTest = DeviceTest;

TEST_F(DeviceSetupTest, CooperativeLevelNeedsALiveWindowAndExclusiveFullScreen) {
  EXPECT_EQ(device->SetCooperativeLevel(nullptr, DDSCL_FULLSCREEN | DDSCL_EXCLUSIVE), DDERR_INVALIDPARAMS);
  EXPECT_EQ(device->SetCooperativeLevel(window, DDSCL_FULLSCREEN), DDERR_INVALIDPARAMS);
  DestroyWindow(window);
  EXPECT_EQ(device->SetCooperativeLevel(window, DDSCL_FULLSCREEN | DDSCL_EXCLUSIVE), DDERR_INVALIDPARAMS);
}

TEST_F(DeviceSetupTest, DisplayModeNeedsExclusiveModeAndADepthOf8_16Or32) {
  IDirectDraw7* fresh = nullptr;
  ASSERT_EQ(DirectDrawCreateEx(nullptr, reinterpret_cast<void**>(&fresh), IID_IDirectDraw7, nullptr), DD_OK);
  EXPECT_EQ(fresh->SetDisplayMode(800, 600, 16, 0, 0), DDERR_NOEXCLUSIVEMODE);
  for (DWORD bpp : {0u, 4u, 15u, 24u, 64u})
    EXPECT_EQ(device->SetDisplayMode(800, 600, bpp, 0, 0), DDERR_INVALIDMODE) << bpp;
  EXPECT_EQ(device->SetDisplayMode(0, 600, 16, 0, 0), DDERR_INVALIDMODE);
  EXPECT_TRUE(screen->modes.empty());
  for (DWORD bpp : {8u, 16u, 32u}) EXPECT_EQ(device->SetDisplayMode(800, 600, bpp, 0, 0), DD_OK) << bpp;
  ASSERT_EQ(screen->modes.size(), 3u);
  EXPECT_EQ(screen->modes[2].width, 800);
  EXPECT_EQ(screen->modes[2].height, 600);
  EXPECT_EQ(screen->modes[2].bitsPerPixel, 32);
  screen->acceptsModes = false;
  EXPECT_NE(device->SetDisplayMode(800, 600, 16, 0, 0), DD_OK);
}

TEST_F(DeviceSetupTest, CreateSurfaceRefusesWhatItCannotMake) {
  struct Case {
    const char* name;
    std::function<void(DDSURFACEDESC2&)> change;
  };
  const Case cases[] = {
      {"wrong dwSize", [](DDSURFACEDESC2& d) { d.dwSize = 108; }},
      {"no caps flag", [](DDSURFACEDESC2& d) { d.dwFlags = DDSD_HEIGHT | DDSD_WIDTH; }},
      {"no width flag", [](DDSURFACEDESC2& d) { d.dwFlags = DDSD_CAPS | DDSD_HEIGHT; }},
      {"width 0", [](DDSURFACEDESC2& d) { d.dwWidth = 0; }},
      {"height 0", [](DDSURFACEDESC2& d) { d.dwHeight = 0; }},
      {"width 16385", [](DDSURFACEDESC2& d) { d.dwWidth = 16385; }},
      {"a negative height", [](DDSURFACEDESC2& d) { d.dwHeight = static_cast<DWORD>(-4); }},
      {"both memories", [](DDSURFACEDESC2& d) { d.ddsCaps.dwCaps |= DDSCAPS_VIDEOMEMORY; }},
      {"neither offscreen nor primary", [](DDSURFACEDESC2& d) { d.ddsCaps.dwCaps = DDSCAPS_SYSTEMMEMORY; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DDSURFACEDESC2 desc = OffscreenDesc(8, 8, DDSCAPS_SYSTEMMEMORY);
    c.change(desc);
    IDirectDrawSurface7* surface = reinterpret_cast<IDirectDrawSurface7*>(1);
    EXPECT_EQ(device->CreateSurface(&desc, &surface, nullptr), DDERR_INVALIDPARAMS);
    EXPECT_EQ(surface, nullptr);
  }
  DDSURFACEDESC2 largest = OffscreenDesc(16384, 1, DDSCAPS_SYSTEMMEMORY);
  IDirectDrawSurface7* surface = nullptr;
  EXPECT_EQ(device->CreateSurface(&largest, &surface, nullptr), DD_OK);
}

TEST_F(DeviceSetupTest, VideoMemoryIsABudgetAndSystemMemoryAlwaysWorks) {
  SetMode(16);
  const long long oneSurface = 10 * 10 * 2;
  testhooks::SetVideoMemoryBudget(oneSurface);
  DDSURFACEDESC2 video = OffscreenDesc(10, 10, DDSCAPS_VIDEOMEMORY);
  DDSURFACEDESC2 system = OffscreenDesc(10, 10, DDSCAPS_SYSTEMMEMORY);
  DDSURFACEDESC2 unplaced = OffscreenDesc(10, 10, 0);
  IDirectDrawSurface7* first = nullptr;
  IDirectDrawSurface7* second = nullptr;
  ASSERT_EQ(device->CreateSurface(&video, &first, nullptr), DD_OK);
  EXPECT_EQ(CapsOf(first), DDSCAPS_OFFSCREENPLAIN | DDSCAPS_VIDEOMEMORY);
  EXPECT_EQ(device->CreateSurface(&video, &second, nullptr), DDERR_OUTOFVIDEOMEMORY);
  EXPECT_EQ(second, nullptr);
  ASSERT_EQ(device->CreateSurface(&system, &second, nullptr), DD_OK);
  EXPECT_EQ(CapsOf(second), DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY);
  IDirectDrawSurface7* third = nullptr;
  ASSERT_EQ(device->CreateSurface(&unplaced, &third, nullptr), DD_OK);
  EXPECT_EQ(CapsOf(third), DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY);
  // Releasing a video surface gives its bytes back.
  first->Release();
  ASSERT_EQ(device->CreateSurface(&video, &first, nullptr), DD_OK);
  // The reset makes video memory unlimited again.
  testhooks::ResetPlatform();
  IDirectDraw7* fresh = nullptr;
  ASSERT_EQ(DirectDrawCreateEx(nullptr, reinterpret_cast<void**>(&fresh), IID_IDirectDraw7, nullptr), DD_OK);
  IDirectDrawSurface7* big = nullptr;
  DDSURFACEDESC2 large = OffscreenDesc(1000, 1000, DDSCAPS_VIDEOMEMORY);
  EXPECT_EQ(fresh->CreateSurface(&large, &big, nullptr), DD_OK);
}

TEST_F(DeviceSetupTest, ThePrimaryIsTheDisplayModeWithOneBackBuffer) {
  IDirectDraw7* fresh = nullptr;
  ASSERT_EQ(DirectDrawCreateEx(nullptr, reinterpret_cast<void**>(&fresh), IID_IDirectDraw7, nullptr), DD_OK);
  DDSURFACEDESC2 desc = PrimaryDesc();
  IDirectDrawSurface7* primary = nullptr;
  EXPECT_EQ(fresh->CreateSurface(&desc, &primary, nullptr), DDERR_NOEXCLUSIVEMODE);
  ASSERT_EQ(device->SetDisplayMode(40, 30, 32, 0, 0), DD_OK);
  DDSURFACEDESC2 noComplex = PrimaryDesc();
  noComplex.ddsCaps.dwCaps &= ~DDSCAPS_COMPLEX;
  EXPECT_EQ(device->CreateSurface(&noComplex, &primary, nullptr), DDERR_INVALIDPARAMS);
  ASSERT_EQ(device->CreateSurface(&desc, &primary, nullptr), DD_OK);
  IDirectDrawSurface7* again = nullptr;
  EXPECT_EQ(device->CreateSurface(&desc, &again, nullptr), DDERR_PRIMARYEXISTS);
  DDSURFACEDESC2 shape = EmptyDesc();
  ASSERT_EQ(primary->GetSurfaceDesc(&shape), DD_OK);
  EXPECT_EQ(shape.dwWidth, 40u);
  EXPECT_EQ(shape.dwHeight, 30u);
  EXPECT_EQ(shape.ddpfPixelFormat.dwRGBBitCount, 32u);
  EXPECT_NE(shape.ddsCaps.dwCaps & DDSCAPS_PRIMARYSURFACE, 0u);
  IDirectDrawSurface7* back = BackBufferOf(primary);
  ASSERT_NE(back, nullptr);
  EXPECT_NE(CapsOf(back) & DDSCAPS_BACKBUFFER, 0u);
  DDSCAPS2 caps = {};
  caps.dwCaps = DDSCAPS_BACKBUFFER;
  IDirectDrawSurface7* none = nullptr;
  EXPECT_EQ(back->GetAttachedSurface(&caps, &none), DDERR_NOTFOUND);
  caps.dwCaps = DDSCAPS_OFFSCREENPLAIN;
  EXPECT_EQ(primary->GetAttachedSurface(&caps, &none), DDERR_NOTFOUND);
  // Once the primary is gone a new one can be made.
  back->Release();
  EXPECT_EQ(primary->Release(), 0u);
  EXPECT_EQ(device->CreateSurface(&desc, &primary, nullptr), DD_OK);
}

// Each failable call returns the armed result once, clears its output, and works on the next call.
TEST_F(DeviceSetupTest, EachFailableCallReturnsTheArmedResult) {
  SetMode(8);
  IDirectDrawSurface7* primary = Primary();
  IDirectDrawSurface7* surface = Offscreen(4, 4);
  PALETTEENTRY entries[256] = {};
  DDCOLORKEY key = {.dwColorSpaceLowValue = 0, .dwColorSpaceHighValue = 0};
  struct Case {
    testhooks::Fault call;
    std::function<HRESULT()> run;
  };
  const Case cases[] = {
      {testhooks::Fault::DirectDrawCreateEx,
       [&] {
         void* object = reinterpret_cast<void*>(1);
         const HRESULT result = DirectDrawCreateEx(nullptr, &object, IID_IDirectDraw7, nullptr);
         if (FAILED(result)) {
           EXPECT_EQ(object, nullptr);
         }
         if (SUCCEEDED(result)) static_cast<IDirectDraw7*>(object)->Release();
         return result;
       }},
      {testhooks::Fault::SetCooperativeLevel, [&] { return device->SetCooperativeLevel(window, DDSCL_FULLSCREEN | DDSCL_EXCLUSIVE); }},
      {testhooks::Fault::SetDisplayMode, [&] { return device->SetDisplayMode(64, 48, 8, 0, 0); }},
      {testhooks::Fault::CreateSurface,
       [&] {
         DDSURFACEDESC2 desc = OffscreenDesc(4, 4, DDSCAPS_SYSTEMMEMORY);
         IDirectDrawSurface7* made = reinterpret_cast<IDirectDrawSurface7*>(1);
         const HRESULT result = device->CreateSurface(&desc, &made, nullptr);
         if (FAILED(result)) {
           EXPECT_EQ(made, nullptr);
         }
         return result;
       }},
      {testhooks::Fault::GetAttachedSurface,
       [&] {
         DDSCAPS2 caps = {};
         caps.dwCaps = DDSCAPS_BACKBUFFER;
         IDirectDrawSurface7* back = reinterpret_cast<IDirectDrawSurface7*>(1);
         const HRESULT result = primary->GetAttachedSurface(&caps, &back);
         if (FAILED(result)) {
           EXPECT_EQ(back, nullptr);
         }
         return result;
       }},
      {testhooks::Fault::CreatePalette,
       [&] {
         IDirectDrawPalette* palette = reinterpret_cast<IDirectDrawPalette*>(1);
         const HRESULT result = device->CreatePalette(DDPCAPS_8BIT | DDPCAPS_ALLOW256, entries, &palette, nullptr);
         if (FAILED(result)) {
           EXPECT_EQ(palette, nullptr);
         }
         return result;
       }},
      {testhooks::Fault::Lock,
       [&] {
         DDSURFACEDESC2 desc = EmptyDesc();
         const HRESULT result = surface->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr);
         if (SUCCEEDED(result)) surface->Unlock(nullptr);
         return result;
       }},
      {testhooks::Fault::GetDC,
       [&] {
         HDC dc = reinterpret_cast<HDC>(1);
         const HRESULT result = surface->GetDC(&dc);
         if (FAILED(result)) {
           EXPECT_EQ(dc, nullptr);
         }
         if (SUCCEEDED(result)) surface->ReleaseDC(dc);
         return result;
       }},
      {testhooks::Fault::SetColorKey, [&] { return surface->SetColorKey(DDCKEY_SRCBLT, &key); }},
  };
  constexpr HRESULT kArmed = MakeHresult(0x88760999);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.call);
    testhooks::FailCall(c.call, kArmed);
    EXPECT_EQ(c.run(), kArmed);
    EXPECT_EQ(c.run(), DD_OK);
  }
}

}  // namespace
}  // namespace ddtest
