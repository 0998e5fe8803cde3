// The display device, its main surfaces, the per-frame restore and present, and the shutdown.
#include "display/display.h"

#include "app/app_state.h"
#include "display/bitmap_files.h"
#include "display/display_internal.h"
#include "display/surfaces.h"

int ScreenWidth = 1024;
int ScreenHeight = 768;
std::uint16_t ScreenBpp = 16;
int SurfaceMemory = 3;
PixelColor TransparentColor = 0;
IDirectDraw7* pDirectDraw = nullptr;
IDirectDrawSurface7* pPrimarySurface = nullptr;
IDirectDrawSurface7* pBackSurface = nullptr;
IDirectDrawSurface7* pCanvas = nullptr;
IDirectDrawSurface7* pProbeSurface = nullptr;
IDirectDrawPalette* pPalette = nullptr;
IDirectDrawSurface7* Surfaces[kMaxSurfaces] = {};
int SurfaceCount = 0;

namespace {

std::uint16_t AcceptedDepth(int requested) {
  return requested == 8 || requested == 16 || requested == 32 ? static_cast<std::uint16_t>(requested) : 16;
}

PixelColor TransparentColorFor(std::uint16_t bpp) {
  switch (bpp) {
    case 8:
      return 0xFE;
    case 32:
      return 0xFF00FF;
    default:
      return 0xF81F;
  }
}

template <typename T>
void ReleaseAndClear(T*& object) {
  if (object == nullptr) return;
  object->Release();
  object = nullptr;
}

bool Fail(HWND window, const char* step) {
  FatalError(window, step);
  return false;
}

}  // namespace

bool InitDirectDraw(HWND window, int bitsPerPixel) {
  pPrimarySurface = nullptr;
  pBackSurface = nullptr;
  pCanvas = nullptr;
  pPalette = nullptr;
  if (DirectDrawCreateEx(nullptr, reinterpret_cast<void**>(&pDirectDraw), IID_IDirectDraw7, nullptr) != DD_OK)
    return Fail(window, "DirectDrawCreate");
  if (pDirectDraw->SetCooperativeLevel(window, DDSCL_FULLSCREEN | DDSCL_EXCLUSIVE) != DD_OK)
    return Fail(window, "SetCooperativeLevel");
  ScreenBpp = AcceptedDepth(bitsPerPixel);
  TransparentColor = TransparentColorFor(ScreenBpp);
  if (pDirectDraw->SetDisplayMode(static_cast<DWORD>(ScreenWidth), static_cast<DWORD>(ScreenHeight), ScreenBpp, 0, 0) !=
      DD_OK)
    return Fail(window, "SetDisplayMode");
  if (!CreateMainSurfaces()) return Fail(window, "CreateMainSurfaces");
  if (ScreenBpp == 8) {
    pPalette = CreateDirectDrawPalette(pDirectDraw, "data\\palette.bmp");
    if (pPalette == nullptr) return Fail(window, "CreateDirectDrawPalette");
    pPrimarySurface->SetPalette(pPalette);
  }
  return true;
}

bool CreateMainSurfaces() {
  DDSURFACEDESC2 desc = {};
  desc.dwSize = DDSURFACEDESC2_SIZE;
  desc.dwFlags = DDSD_CAPS | DDSD_BACKBUFFERCOUNT;
  desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX;
  desc.dwBackBufferCount = 1;
  if (pDirectDraw->CreateSurface(&desc, &pPrimarySurface, nullptr) != DD_OK) return false;
  DDSCAPS2 caps = {};
  caps.dwCaps = DDSCAPS_BACKBUFFER;
  if (pPrimarySurface->GetAttachedSurface(&caps, &pBackSurface) != DD_OK) return false;
  pCanvas = CreateOffscreenSurface(ScreenWidth, ScreenHeight);
  if (pCanvas == nullptr) return false;
  pProbeSurface = CreateOffscreenSurface(16, 16);
  return pProbeSurface != nullptr;
}

void ShutdownDirectDraw() {
  if (pDirectDraw == nullptr) return;
  ReleaseAndClear(pPrimarySurface);
  // The back buffer goes with its flip chain; only the pointer is cleared.
  pBackSurface = nullptr;
  ReleaseAndClear(pCanvas);
  ReleaseAndClear(pPalette);
  for (int i = 0; i < SurfaceCount && i < kMaxSurfaces; ++i) ReleaseAndClear(Surfaces[i]);
  ReleaseAndClear(pProbeSurface);
  ReleaseAndClear(pDirectDraw);
}

bool RestoreSurfaces() {
  if (pPrimarySurface == nullptr) return false;
  if (pPrimarySurface->IsLost() == DD_OK) return true;
  pPrimarySurface->Restore();
  if (pCanvas != nullptr && pCanvas->IsLost() != DD_OK) pCanvas->Restore();
  return true;
}

void PresentFrame() {
  if (!AppActive || pPrimarySurface == nullptr) return;
  RECT source = {0, 0, ScreenWidth, ScreenHeight};
  pPrimarySurface->BltFast(0, 0, pCanvas, &source, DDBLTFAST_WAIT);
}
