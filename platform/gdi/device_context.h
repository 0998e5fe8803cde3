// The device context GDI draws through: the pixels of the surface that lends it out, and the drawing state.
#pragma once

#include <cstdint>

#include "platform/win32/win32_types.h"

// A surface's device context, open from the surface's GetDC to its ReleaseDC. HDC handles point at one.
struct HDC__ {
  std::uint8_t* pixels = nullptr;  // first byte of row 0
  int width = 0;
  int height = 0;
  int pitch = 0;  // bytes from one row to the next
  int bitsPerPixel = 0;
  // 256 colours as 0x00RRGGBB that colours are matched against at 8 bits per pixel.
  const std::uint32_t* palette = nullptr;
  COLORREF backgroundColor = 0;
  COLORREF textColor = 0;
  int backgroundMode = 0;
  // The selected objects; null stands for the stock default (the system font, the white brush, the black pen).
  HFONT font = nullptr;
  HGDIOBJ brush = nullptr;
  HGDIOBJ pen = nullptr;
  bool open = false;
};

namespace gdi {

using DeviceContext = HDC__;

// What a stock object is; None for every handle GetStockObject does not give.
enum class StockKind { None, Brush, Pen, Font };
StockKind StockKindOf(HGDIOBJ object);

// The surface memory a context draws into.
struct SurfacePixels {
  std::uint8_t* pixels;
  int width;
  int height;
  int pitch;
  int bitsPerPixel;
  const std::uint32_t* palette;  // required at 8 bits per pixel
};

// Binds the context to a surface in a new context's state: opaque, white background, black text, default face.
// Called by the surface's GetDC.
void OpenContext(DeviceContext& dc, const SurfacePixels& surface);
// Unbinds it; GDI calls with its handle fail until it is opened again. Called by the surface's ReleaseDC.
void CloseContext(DeviceContext& dc);
// The open context behind a handle, or null.
DeviceContext* OpenContextOf(HDC handle);
// Sets the pixels of [left, right) x [top, bottom) that lie on the surface to `pixel`; the rest is clipped.
void FillClipped(const DeviceContext& dc, std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom,
                 std::uint32_t pixel);

}  // namespace gdi
