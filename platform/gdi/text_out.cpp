// TextOutA: for now the text's character cells of the default face, painted in the background when opaque.
#include "platform/gdi/color_convert.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/gdi.h"

BOOL TextOutA(HDC handle, int x, int y, LPCSTR text, int length) {
  const gdi::DeviceContext* dc = gdi::OpenContextOf(handle);
  if (dc == nullptr || length < 0 || (text == nullptr && length > 0)) return FALSE;
  if (dc->backgroundMode == OPAQUE) {
    const std::int64_t right = x + static_cast<std::int64_t>(length) * gdi::kDefaultCellWidth;
    gdi::FillClipped(*dc, x, y, right, static_cast<std::int64_t>(y) + gdi::kDefaultCellHeight,
                     gdi::PixelFromColor(dc->backgroundColor, dc->bitsPerPixel, dc->palette));
  }
  return TRUE;
}
