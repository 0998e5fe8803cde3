// Device contexts: binding to a surface's pixels, the state a new context starts in, and clipped fills.
#include "platform/gdi/device_context.h"

#include <algorithm>

#include "platform/ddraw/pixel_rows.h"
#include "platform/gdi/gdi.h"

namespace gdi {

void OpenContext(DeviceContext& dc, const SurfacePixels& surface) {
  dc = {.pixels = surface.pixels,
        .width = surface.width,
        .height = surface.height,
        .pitch = surface.pitch,
        .bitsPerPixel = surface.bitsPerPixel,
        .palette = surface.palette,
        .backgroundColor = RGB(255, 255, 255),
        .textColor = RGB(0, 0, 0),
        .backgroundMode = OPAQUE,
        .font = nullptr,
        .brush = nullptr,
        .pen = nullptr,
        .open = true};
}

void CloseContext(DeviceContext& dc) { dc = {}; }

DeviceContext* OpenContextOf(HDC handle) { return handle != nullptr && handle->open ? handle : nullptr; }

void FillClipped(const DeviceContext& dc, std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom,
                 std::uint32_t pixel) {
  left = std::max<std::int64_t>(left, 0);
  top = std::max<std::int64_t>(top, 0);
  right = std::min<std::int64_t>(right, dc.width);
  bottom = std::min<std::int64_t>(bottom, dc.height);
  if (left >= right || top >= bottom) return;
  const int bytesPerPixel = dc.bitsPerPixel / 8;
  ddraw::FillBlock({.first = dc.pixels + top * dc.pitch + left * bytesPerPixel,
                    .pitch = dc.pitch,
                    .width = static_cast<int>(right - left),
                    .height = static_cast<int>(bottom - top),
                    .bytesPerPixel = bytesPerPixel},
                   pixel);
}

}  // namespace gdi
