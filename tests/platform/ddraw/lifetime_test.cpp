// Reference counts of the device, surfaces and palettes, and what releasing the device first leaves behind.
#include "platform/gdi/gdi.h"
#include "tests/platform/ddraw/ddraw_fixture.h"

namespace ddtest {
namespace {

PALETTEENTRY Grey(int index) {
  const auto level = static_cast<BYTE>(index);
  return {.peRed = level, .peGreen = level, .peBlue = level, .peFlags = 0};
}

using LifetimeTest = DeviceTest;

TEST_F(LifetimeTest, AddRefAndReleaseCountEachObject) {
  SetMode(8);
  IDirectDrawSurface7* surface = Offscreen(4, 4);
  IDirectDrawPalette* palette = MakePalette(Grey);
  EXPECT_EQ(device->AddRef(), 2u);
  EXPECT_EQ(device->Release(), 1u);
  EXPECT_EQ(surface->AddRef(), 2u);
  EXPECT_EQ(surface->Release(), 1u);
  EXPECT_EQ(palette->AddRef(), 2u);
  EXPECT_EQ(palette->Release(), 1u);
  EXPECT_EQ(surface->Release(), 0u);
  EXPECT_EQ(palette->Release(), 0u);
  EXPECT_EQ(device->Release(), 0u);
}

// The order the framework's shutdown uses: primary (its back buffer never released), canvas, palette, device.
TEST_F(LifetimeTest, ReleasingInShutdownOrderEndsEveryCountAtZero) {
  SetMode(8);
  IDirectDrawSurface7* primary = Primary();
  IDirectDrawSurface7* back = BackBufferOf(primary);
  ASSERT_NE(back, nullptr);
  IDirectDrawSurface7* canvas = Offscreen(64, 48);
  IDirectDrawPalette* palette = MakePalette(Grey);
  ASSERT_EQ(primary->SetPalette(palette), DD_OK);
  EXPECT_EQ(primary->Release(), 0u);
  EXPECT_EQ(canvas->Release(), 0u);
  EXPECT_EQ(palette->Release(), 0u);
  EXPECT_EQ(device->Release(), 0u);
}

TEST_F(LifetimeTest, AfterTheDeviceGoesItsObjectsFailAndTheirLastReleaseIsHarmless) {
  SetMode(8);
  IDirectDrawSurface7* primary = Primary();
  IDirectDrawSurface7* back = BackBufferOf(primary);
  IDirectDrawSurface7* locked = Offscreen(4, 4);
  IDirectDrawSurface7* withDc = Offscreen(4, 4);
  IDirectDrawPalette* palette = MakePalette(Grey);
  ASSERT_EQ(primary->SetPalette(palette), DD_OK);
  DDSURFACEDESC2 desc = EmptyDesc();
  ASSERT_EQ(locked->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DD_OK);
  HDC dc = nullptr;
  ASSERT_EQ(withDc->GetDC(&dc), DD_OK);

  EXPECT_EQ(device->Release(), 0u);

  DDBLTFX fx = FillFx(0);
  for (IDirectDrawSurface7* stale : {primary, back, locked, withDc}) {
    EXPECT_EQ(stale->IsLost(), DDERR_SURFACELOST);
    EXPECT_EQ(stale->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, &fx), DDERR_SURFACELOST);
    EXPECT_EQ(stale->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DDERR_SURFACELOST);
    EXPECT_NE(stale->Restore(), DD_OK);
    EXPECT_EQ(stale->GetSurfaceDesc(&desc), DDERR_SURFACELOST);
  }
  EXPECT_EQ(locked->Unlock(nullptr), DDERR_NOTLOCKED);
  EXPECT_EQ(SetBkColor(dc, 0), CLR_INVALID);
  EXPECT_EQ(withDc->ReleaseDC(dc), DDERR_INVALIDPARAMS);
  PALETTEENTRY entry = {};
  EXPECT_NE(palette->GetEntries(0, 0, 1, &entry), DD_OK);

  EXPECT_EQ(primary->Release(), 0u);
  EXPECT_EQ(back->Release(), 0u);
  EXPECT_EQ(locked->Release(), 0u);
  EXPECT_EQ(withDc->Release(), 0u);
  EXPECT_EQ(palette->Release(), 0u);
}

TEST_F(LifetimeTest, ASurfaceHoldsAReferenceOnItsPalette) {
  SetMode(8);
  IDirectDrawSurface7* surface = Offscreen(4, 4);
  IDirectDrawPalette* palette = MakePalette(Grey);
  ASSERT_EQ(surface->SetPalette(palette), DD_OK);
  EXPECT_EQ(palette->Release(), 1u);
  EXPECT_EQ(palette->AddRef(), 2u);
  EXPECT_EQ(surface->Release(), 0u);
  EXPECT_EQ(palette->Release(), 0u);

  IDirectDrawSurface7* other = Offscreen(4, 4);
  IDirectDrawPalette* detached = MakePalette(Grey);
  ASSERT_EQ(other->SetPalette(detached), DD_OK);
  ASSERT_EQ(other->SetPalette(nullptr), DD_OK);
  EXPECT_EQ(detached->Release(), 0u);
}

TEST_F(LifetimeTest, ABackBufferStillReferencedOutlivesItsPrimary) {
  SetMode(16);
  IDirectDrawSurface7* primary = Primary();
  IDirectDrawSurface7* back = BackBufferOf(primary);
  EXPECT_EQ(primary->Release(), 0u);
  DDBLTFX fx = FillFx(0);
  EXPECT_EQ(back->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, &fx), DD_OK);
  EXPECT_EQ(back->Release(), 0u);
}

TEST_F(LifetimeTest, APaletteOfAnotherDeviceIsRefused) {
  SetMode(8);
  IDirectDraw7* other = nullptr;
  ASSERT_EQ(DirectDrawCreateEx(nullptr, reinterpret_cast<void**>(&other), IID_IDirectDraw7, nullptr), DD_OK);
  PALETTEENTRY entries[256] = {};
  IDirectDrawPalette* foreign = nullptr;
  ASSERT_EQ(other->CreatePalette(DDPCAPS_8BIT | DDPCAPS_ALLOW256, entries, &foreign, nullptr), DD_OK);
  EXPECT_EQ(Offscreen(4, 4)->SetPalette(foreign), DDERR_INVALIDPARAMS);
}

}  // namespace
}  // namespace ddtest
