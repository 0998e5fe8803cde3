// Offscreen surfaces under the memory policy, their colour key, pixel access and colour matching.
#include "display/surfaces.h"

#include <cstring>

#include "display/display_internal.h"
#include "platform/gdi/gdi.h"

namespace {

// A surface that stays lost after this many restores is given up on.
constexpr int kMaxRestoreAttempts = 8;

IDirectDrawSurface7* TryCreateOffscreen(int width, int height, DWORD memoryCaps) {
  DDSURFACEDESC2 desc = {};
  desc.dwSize = DDSURFACEDESC2_SIZE;
  desc.dwFlags = DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH;
  desc.dwWidth = static_cast<DWORD>(width);
  desc.dwHeight = static_cast<DWORD>(height);
  desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | memoryCaps;
  IDirectDrawSurface7* surface = nullptr;
  if (pDirectDraw == nullptr || FAILED(pDirectDraw->CreateSurface(&desc, &surface, nullptr))) return nullptr;
  return surface;
}

HRESULT LockWhole(IDirectDrawSurface7* surface, DDSURFACEDESC2& desc) {
  desc = {};
  desc.dwSize = DDSURFACEDESC2_SIZE;
  return surface->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr);
}

// The pixel at byte offset `index` pixels into memory, zero-extended from the display's pixel width.
PixelColor ReadPixel(const void* memory, std::size_t index) {
  const auto* bytes = static_cast<const std::uint8_t*>(memory);
  switch (ScreenBpp) {
    case 8:
      return bytes[index];
    case 16: {
      std::uint16_t word;
      std::memcpy(&word, bytes + 2 * index, sizeof word);
      return word;
    }
    case 32: {
      std::uint32_t word;
      std::memcpy(&word, bytes + 4 * index, sizeof word);
      return word;
    }
    default:
      return 0;
  }
}

}  // namespace

IDirectDrawSurface7* CreateOffscreenSurface(int width, int height) {
  if (SurfaceMemory == 2 || SurfaceMemory == 3) {
    if (IDirectDrawSurface7* surface = TryCreateOffscreen(width, height, DDSCAPS_VIDEOMEMORY)) return surface;
    if (SurfaceMemory == 2) return nullptr;
  }
  if (SurfaceMemory == 1 || SurfaceMemory == 3) return TryCreateOffscreen(width, height, DDSCAPS_SYSTEMMEMORY);
  return nullptr;
}

bool ClearSurface(IDirectDrawSurface7* surface) {
  DDSURFACEDESC2 desc;
  if (surface == nullptr || FAILED(LockWhole(surface, desc))) return false;
  std::memset(desc.lpSurface, 0, static_cast<std::size_t>(desc.lPitch) * desc.dwHeight);
  surface->Unlock(nullptr);
  return true;
}

bool SetTransparentKey(IDirectDrawSurface7* surface) {
  if (surface == nullptr) return false;
  DDCOLORKEY key = {.dwColorSpaceLowValue = TransparentColor, .dwColorSpaceHighValue = TransparentColor};
  return surface->SetColorKey(DDCKEY_SRCBLT, &key) == DD_OK;
}

void* GetSurfacePointer(IDirectDrawSurface7* surface) {
  if (surface == nullptr) return nullptr;
  DDSURFACEDESC2 desc;
  HRESULT result = LockWhole(surface, desc);
  for (int attempt = 0; result == DDERR_SURFACELOST && attempt < kMaxRestoreAttempts; ++attempt) {
    surface->Restore();
    result = LockWhole(surface, desc);
  }
  if (result != DD_OK) return nullptr;
  void* address = desc.lpSurface;
  surface->Unlock(nullptr);
  return address;
}

bool GetSurfaceLayout(int& pitch, int& height, IDirectDrawSurface7* surface) {
  DDSURFACEDESC2 desc;
  if (surface == nullptr || FAILED(LockWhole(surface, desc))) return false;
  pitch = desc.lPitch;
  height = static_cast<int>(desc.dwHeight);
  surface->Unlock(nullptr);
  return true;
}

PixelColor GetPixelColor(int x, int y) {
  if (x < 0 || y < 0 || x >= ScreenWidth || y >= ScreenHeight) return 0;
  const void* memory = GetSurfacePointer(pCanvas);
  if (memory == nullptr) return 0;
  return ReadPixel(memory,
                   static_cast<std::size_t>(y) * static_cast<std::size_t>(ScreenWidth) + static_cast<std::size_t>(x));
}

PixelColor MatchColor(int red, int green, int blue) {
  HDC dc = nullptr;
  if (pProbeSurface == nullptr || pProbeSurface->GetDC(&dc) != DD_OK) return 0;
  SetBkColor(dc, RGB(static_cast<BYTE>(red), static_cast<BYTE>(green), static_cast<BYTE>(blue)));
  TextOutA(dc, 0, 0, " ", 1);
  pProbeSurface->ReleaseDC(dc);
  const void* memory = GetSurfacePointer(pProbeSurface);
  return memory == nullptr ? 0 : ReadPixel(memory, 0);
}
