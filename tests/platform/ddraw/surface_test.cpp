// Surfaces: locks and their layout, busy surfaces, loss and restore, descriptions and colour keys.
#include <cstring>

#include "platform/testing/hooks.h"
#include "tests/platform/ddraw/ddraw_fixture.h"

namespace ddtest {
namespace {

using LockTest = DeviceTest;

TEST_F(LockTest, LockGivesThePixelLayoutOfEachDepth) {
  struct Case {
    int bpp;
    int width;
    LONG pitch;
    DWORD flags;
    DWORD red, green, blue;
  };
  const Case cases[] = {
      {8, 1, 4, DDPF_RGB | DDPF_PALETTEINDEXED8, 0, 0, 0},
      {8, 5, 8, DDPF_RGB | DDPF_PALETTEINDEXED8, 0, 0, 0},
      {8, 8, 8, DDPF_RGB | DDPF_PALETTEINDEXED8, 0, 0, 0},
      {16, 1, 4, DDPF_RGB, 0xF800, 0x07E0, 0x001F},
      {16, 3, 8, DDPF_RGB, 0xF800, 0x07E0, 0x001F},
      {16, 800, 1600, DDPF_RGB, 0xF800, 0x07E0, 0x001F},
      {32, 3, 12, DDPF_RGB, 0xFF0000, 0x00FF00, 0x0000FF},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bpp << " bpp, width " << c.width);
    SetMode(c.bpp);
    IDirectDrawSurface7* surface = Offscreen(c.width, 3);
    DDSURFACEDESC2 desc = EmptyDesc();
    ASSERT_EQ(surface->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DD_OK);
    EXPECT_NE(desc.lpSurface, nullptr);
    EXPECT_EQ(desc.lPitch, c.pitch);
    EXPECT_EQ(desc.dwWidth, static_cast<DWORD>(c.width));
    EXPECT_EQ(desc.dwHeight, 3u);
    EXPECT_EQ(desc.dwFlags & (DDSD_PITCH | DDSD_LPSURFACE | DDSD_PIXELFORMAT),
              DDSD_PITCH | DDSD_LPSURFACE | DDSD_PIXELFORMAT);
    EXPECT_EQ(desc.ddpfPixelFormat.dwRGBBitCount, static_cast<DWORD>(c.bpp));
    EXPECT_EQ(desc.ddpfPixelFormat.dwFlags, c.flags);
    EXPECT_EQ(desc.ddpfPixelFormat.dwRBitMask, c.red);
    EXPECT_EQ(desc.ddpfPixelFormat.dwGBitMask, c.green);
    EXPECT_EQ(desc.ddpfPixelFormat.dwBBitMask, c.blue);
    EXPECT_EQ(surface->Unlock(nullptr), DD_OK);
  }
}

TEST_F(LockTest, SurfacesAreSixteenBitsBeforeAnyDisplayMode) {
  DDSURFACEDESC2 desc = EmptyDesc();
  ASSERT_EQ(Offscreen(2, 2)->GetSurfaceDesc(&desc), DD_OK);
  EXPECT_EQ(desc.ddpfPixelFormat.dwRGBBitCount, 16u);
}

TEST_F(LockTest, ThePixelAddressStaysValidAfterUnlock) {
  SetMode(16);
  IDirectDrawSurface7* surface = Offscreen(4, 4);
  DDSURFACEDESC2 desc = EmptyDesc();
  ASSERT_EQ(surface->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DD_OK);
  void* address = desc.lpSurface;
  ASSERT_EQ(surface->Unlock(nullptr), DD_OK);
  const std::uint16_t value = 0xBEEF;
  std::memcpy(static_cast<std::uint8_t*>(address) + desc.lPitch + 2, &value, sizeof value);
  DDBLTFX fx = FillFx(0x1234);
  RECT corner = {3, 3, 4, 4};
  ASSERT_EQ(surface->Blt(&corner, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, &fx), DD_OK);
  Picture expected(4, 4, [](int, int) { return 0u; });
  expected.At(1, 1) = 0xBEEF;
  expected.At(3, 3) = 0x1234;
  EXPECT_TRUE(Shows(surface, expected));
  ASSERT_EQ(surface->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DD_OK);
  EXPECT_EQ(desc.lpSurface, address);
  surface->Unlock(nullptr);
}

TEST_F(LockTest, ALockedSurfaceOrOneWithItsDcOutIsBusy) {
  IDirectDrawSurface7* surface = Offscreen(4, 4);
  IDirectDrawSurface7* other = Offscreen(4, 4);
  DDSURFACEDESC2 desc = EmptyDesc();
  DDBLTFX fx = FillFx(1);
  HDC dc = nullptr;
  for (bool useDc : {false, true}) {
    SCOPED_TRACE(useDc ? "device context out" : "locked");
    if (useDc)
      ASSERT_EQ(surface->GetDC(&dc), DD_OK);
    else
      ASSERT_EQ(surface->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DD_OK);
    EXPECT_EQ(surface->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DDERR_SURFACEBUSY);
    HDC second = nullptr;
    EXPECT_EQ(surface->GetDC(&second), DDERR_SURFACEBUSY);
    EXPECT_EQ(surface->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, &fx), DDERR_SURFACEBUSY);
    EXPECT_EQ(surface->BltFast(0, 0, other, nullptr, DDBLTFAST_WAIT), DDERR_SURFACEBUSY);
    EXPECT_EQ(other->BltFast(0, 0, surface, nullptr, DDBLTFAST_WAIT), DDERR_SURFACEBUSY);
    if (useDc)
      EXPECT_EQ(surface->ReleaseDC(dc), DD_OK);
    else
      EXPECT_EQ(surface->Unlock(nullptr), DD_OK);
    EXPECT_EQ(surface->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, &fx), DD_OK);
  }
  EXPECT_EQ(surface->Unlock(nullptr), DDERR_NOTLOCKED);
  EXPECT_EQ(surface->ReleaseDC(dc), DDERR_INVALIDPARAMS);
}

TEST_F(LockTest, LockChecksItsArguments) {
  IDirectDrawSurface7* surface = Offscreen(4, 4);
  DDSURFACEDESC2 desc = EmptyDesc();
  desc.dwSize = 100;
  EXPECT_EQ(surface->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DDERR_INVALIDPARAMS);
  EXPECT_EQ(surface->Lock(nullptr, nullptr, DDLOCK_WAIT, nullptr), DDERR_INVALIDPARAMS);
  desc = EmptyDesc();
  RECT outside = {2, 2, 5, 3};
  EXPECT_EQ(surface->Lock(&outside, &desc, DDLOCK_WAIT, nullptr), DDERR_INVALIDRECT);
  RECT inside = {1, 2, 3, 3};
  DDSURFACEDESC2 whole = EmptyDesc();
  ASSERT_EQ(surface->Lock(nullptr, &whole, DDLOCK_WAIT, nullptr), DD_OK);
  surface->Unlock(nullptr);
  ASSERT_EQ(surface->Lock(&inside, &desc, DDLOCK_WAIT, nullptr), DD_OK);
  EXPECT_EQ(desc.lpSurface, static_cast<std::uint8_t*>(whole.lpSurface) + 2 * whole.lPitch + 1 * 2);
  surface->Unlock(nullptr);
}

TEST_F(LockTest, ALostSurfaceRefusesPixelCallsUntilRestored) {
  SetMode(16);
  IDirectDrawSurface7* surface = Offscreen(4, 4);
  IDirectDrawSurface7* other = Offscreen(4, 4);
  DDBLTFX fx = FillFx(0x00AA);
  ASSERT_EQ(surface->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, &fx), DD_OK);
  EXPECT_EQ(surface->IsLost(), DD_OK);
  testhooks::MarkSurfaceLost(surface);
  EXPECT_EQ(surface->IsLost(), DDERR_SURFACELOST);
  DDSURFACEDESC2 desc = EmptyDesc();
  HDC dc = nullptr;
  EXPECT_EQ(surface->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DDERR_SURFACELOST);
  EXPECT_EQ(surface->GetDC(&dc), DDERR_SURFACELOST);
  EXPECT_EQ(dc, nullptr);
  DDBLTFX otherFill = FillFx(0x5555);
  EXPECT_EQ(surface->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, &otherFill), DDERR_SURFACELOST);
  EXPECT_EQ(surface->BltFast(0, 0, other, nullptr, DDBLTFAST_WAIT), DDERR_SURFACELOST);
  EXPECT_EQ(other->BltFast(0, 0, surface, nullptr, DDBLTFAST_WAIT), DDERR_SURFACELOST);
  EXPECT_EQ(other->Blt(nullptr, surface, nullptr, DDBLT_WAIT, nullptr), DDERR_SURFACELOST);
  EXPECT_EQ(other->IsLost(), DD_OK);
  EXPECT_EQ(surface->Restore(), DD_OK);
  EXPECT_EQ(surface->IsLost(), DD_OK);
  EXPECT_TRUE(Shows(surface, Picture(4, 4, [](int, int) { return 0x00AAu; })));
  EXPECT_EQ(other->BltFast(0, 0, surface, nullptr, DDBLTFAST_WAIT), DD_OK);
}

TEST_F(LockTest, MarkingThePrimaryLostLeavesOtherSurfaces) {
  SetMode(16);
  IDirectDrawSurface7* primary = Primary();
  IDirectDrawSurface7* canvas = Offscreen(64, 48);
  testhooks::MarkSurfaceLost(primary);
  EXPECT_EQ(primary->IsLost(), DDERR_SURFACELOST);
  EXPECT_EQ(canvas->IsLost(), DD_OK);
  EXPECT_EQ(primary->BltFast(0, 0, canvas, nullptr, DDBLTFAST_WAIT), DDERR_SURFACELOST);
  EXPECT_EQ(primary->Restore(), DD_OK);
  EXPECT_EQ(primary->BltFast(0, 0, canvas, nullptr, DDBLTFAST_WAIT), DD_OK);
}

TEST_F(LockTest, ColorKeyIsMaskedToTheDepthAndOnlyTheSourceKeyIsTaken) {
  SetMode(8);
  IDirectDrawSurface7* source = Offscreen(2, 1);
  IDirectDrawSurface7* target = Offscreen(2, 1);
  WriteSurface(source, Picture(2, 1, [](int x, int) { return x == 0 ? 0xFEu : 0x01u; }));
  WriteSurface(target, Picture(2, 1, [](int, int) { return 0x33u; }));
  DDCOLORKEY key = {.dwColorSpaceLowValue = 0xFFFFFFFE, .dwColorSpaceHighValue = 0xFFFFFFFE};
  EXPECT_EQ(source->SetColorKey(0x2, &key), DDERR_INVALIDPARAMS);
  ASSERT_EQ(source->SetColorKey(DDCKEY_SRCBLT, &key), DD_OK);
  ASSERT_EQ(target->BltFast(0, 0, source, nullptr, DDBLTFAST_SRCCOLORKEY | DDBLTFAST_WAIT), DD_OK);
  EXPECT_TRUE(Shows(target, Picture(2, 1, [](int x, int) { return x == 0 ? 0x33u : 0x01u; })));
}

}  // namespace
}  // namespace ddtest
