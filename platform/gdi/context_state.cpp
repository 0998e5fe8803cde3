// The drawing state of a device context (colours and background mode) and the stock objects.
#include <utility>

#include "platform/gdi/device_context.h"
#include "platform/gdi/gdi.h"

namespace {

constexpr int kStockObjectCount = NULL_PEN + 1;

// Each stock object is the address of one of these bytes; nothing is stored in them.
unsigned char gStockObjects[kStockObjectCount];

// Sets a colour of an open context and returns the one it replaces.
COLORREF Exchange(HDC handle, COLORREF gdi::DeviceContext::*field, COLORREF value) {
  gdi::DeviceContext* dc = gdi::OpenContextOf(handle);
  if (dc == nullptr) return CLR_INVALID;
  return std::exchange(dc->*field, value);
}

}  // namespace

HGDIOBJ GetStockObject(int object) {
  if (object < 0 || object >= kStockObjectCount) return nullptr;
  return reinterpret_cast<HGDIOBJ>(&gStockObjects[object]);
}

COLORREF SetBkColor(HDC dc, COLORREF color) { return Exchange(dc, &gdi::DeviceContext::backgroundColor, color); }

COLORREF SetTextColor(HDC dc, COLORREF color) { return Exchange(dc, &gdi::DeviceContext::textColor, color); }

int SetBkMode(HDC handle, int mode) {
  gdi::DeviceContext* dc = gdi::OpenContextOf(handle);
  if (dc == nullptr || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
  return std::exchange(dc->backgroundMode, mode);
}
