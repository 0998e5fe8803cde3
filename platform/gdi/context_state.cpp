// The drawing state of a device context (colours and background mode) and the stock objects.
#include <utility>

#include "platform/gdi/device_context.h"
#include "platform/gdi/gdi.h"

namespace {

constexpr int kStockObjectCount = SYSTEM_FONT + 1;

// Each stock object is the address of one of these bytes; nothing is stored in them.
unsigned char gStockObjects[kStockObjectCount];

// What each GetStockObject number gives; the numbers between the pens and the system font give nothing.
gdi::StockKind KindOfNumber(int object) {
  if (object >= WHITE_BRUSH && object <= NULL_BRUSH) return gdi::StockKind::Brush;
  if (object >= WHITE_PEN && object <= NULL_PEN) return gdi::StockKind::Pen;
  if (object == SYSTEM_FONT) return gdi::StockKind::Font;
  return gdi::StockKind::None;
}

// Sets a colour of an open context and returns the one it replaces.
COLORREF Exchange(HDC handle, COLORREF gdi::DeviceContext::*field, COLORREF value) {
  gdi::DeviceContext* dc = gdi::OpenContextOf(handle);
  if (dc == nullptr) return CLR_INVALID;
  return std::exchange(dc->*field, value);
}

}  // namespace

HGDIOBJ GetStockObject(int object) {
  if (KindOfNumber(object) == gdi::StockKind::None) return nullptr;
  return reinterpret_cast<HGDIOBJ>(&gStockObjects[object]);
}

gdi::StockKind gdi::StockKindOf(HGDIOBJ object) {
  for (int number = 0; number < kStockObjectCount; ++number)
    if (object == reinterpret_cast<HGDIOBJ>(&gStockObjects[number])) return KindOfNumber(number);
  return StockKind::None;
}

COLORREF SetBkColor(HDC dc, COLORREF color) { return Exchange(dc, &gdi::DeviceContext::backgroundColor, color); }

COLORREF SetTextColor(HDC dc, COLORREF color) { return Exchange(dc, &gdi::DeviceContext::textColor, color); }

int SetBkMode(HDC handle, int mode) {
  gdi::DeviceContext* dc = gdi::OpenContextOf(handle);
  if (dc == nullptr || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
  return std::exchange(dc->backgroundMode, mode);
}
