// Reading the pixels of any surface straight from its memory, and whether a surface was made, for tests.
#pragma once

#include <cstdint>

#include "display/bitmap_files.h"
#include "display/display.h"
#include "display/surfaces.h"

namespace testpixels {

struct SurfaceSize {
  int width = 0;
  int height = 0;
};

inline SurfaceSize SizeOf(IDirectDrawSurface7* surface) {
  DDSURFACEDESC2 desc = {};
  desc.dwSize = DDSURFACEDESC2_SIZE;
  if (surface == nullptr || surface->GetSurfaceDesc(&desc) != DD_OK) return {};
  return {.width = static_cast<int>(desc.dwWidth), .height = static_cast<int>(desc.dwHeight)};
}

// The pixel at (x, y), ScreenBpp wide; 0xDEADBEEF when the surface cannot be read.
inline PixelColor At(IDirectDrawSurface7* surface, int x, int y) {
  int pitch = 0;
  int height = 0;
  const auto* bytes = static_cast<const std::uint8_t*>(GetSurfacePointer(surface));
  if (bytes == nullptr || !GetSurfaceLayout(pitch, height, surface)) return 0xDEADBEEF;
  const int size = ScreenBpp / 8;
  const std::uint8_t* p = bytes + static_cast<std::ptrdiff_t>(y) * pitch + x * size;
  PixelColor value = 0;
  for (int b = 0; b < size; ++b) value |= static_cast<PixelColor>(p[b]) << (8 * b);
  return value;
}

struct Rgb {
  int red, green, blue;
};

// The colour a pixel of the display shows: through PaletteEntries at 8 bits, widened from 5-6-5 at 16.
inline Rgb ColorOf(PixelColor pixel) {
  if (ScreenBpp == 8) {
    const PALETTEENTRY& e = PaletteEntries[pixel & 0xFF];
    return {.red = e.peRed, .green = e.peGreen, .blue = e.peBlue};
  }
  if (ScreenBpp == 16) {
    const int r = (pixel >> 11) & 31, g = (pixel >> 5) & 63, b = pixel & 31;
    return {.red = r << 3 | r >> 2, .green = g << 2 | g >> 4, .blue = b << 3 | b >> 2};
  }
  return {.red = static_cast<int>((pixel >> 16) & 0xFF),
          .green = static_cast<int>((pixel >> 8) & 0xFF),
          .blue = static_cast<int>(pixel & 0xFF)};
}

// Whether a CreateSurface failure armed earlier is still waiting, which tells that nothing asked for a surface
// since. Tries one video-memory creation, which the armed failure refuses.
inline bool CreateSurfaceFaultStillArmed() {
  const int memory = SurfaceMemory;
  SurfaceMemory = 2;
  IDirectDrawSurface7* probe = CreateOffscreenSurface(4, 4);
  SurfaceMemory = memory;
  if (probe == nullptr) return true;
  probe->Release();
  return false;
}

}  // namespace testpixels
