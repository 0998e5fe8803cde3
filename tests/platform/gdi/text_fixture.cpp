// Drawing text for the tests through the GDI calls the framework makes, and bounding boxes of pixels.
#include "tests/platform/gdi/text_fixture.h"

#include <algorithm>
#include <climits>

#include "platform/kernel/text.h"

namespace gditest {

bool DrawText(IDirectDrawSurface7* surface, int x, int y, const std::string& text, const Pen& pen) {
  HDC dc = nullptr;
  if (surface->GetDC(&dc) != DD_OK) return false;
  HFONT font = CreateFontA(pen.height, 0, 0, 0, pen.weight, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                           CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, VARIABLE_PITCH | FF_DONTCARE, pen.face);
  SelectObject(dc, font);
  SetTextColor(dc, pen.text);
  SetBkColor(dc, pen.background);
  SetBkMode(dc, pen.mode);
  const BOOL drawn = TextOutA(dc, x, y, text.data(), static_cast<int>(text.size()));
  surface->ReleaseDC(dc);
  DeleteObject(font);
  return drawn == TRUE;
}

RECT BoundsOf(const ddtest::Picture& picture, const std::function<bool(std::uint32_t pixel)>& chosen) {
  RECT bounds = {.left = INT_MAX, .top = INT_MAX, .right = INT_MIN, .bottom = INT_MIN};
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x) {
      if (!chosen(picture.At(x, y))) continue;
      bounds = {.left = std::min<LONG>(bounds.left, x),
                .top = std::min<LONG>(bounds.top, y),
                .right = std::max<LONG>(bounds.right, x + 1),
                .bottom = std::max<LONG>(bounds.bottom, y + 1)};
    }
  return bounds.right > bounds.left ? bounds : RECT{.left = 0, .top = 0, .right = 0, .bottom = 0};
}

std::string Cp1251(const std::string& utf8) {
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    char32_t code = lead;
    int length = 1;
    if (lead >= 0xE0) {
      code = lead & 0x0F;
      length = 3;
    } else if (lead >= 0xC0) {
      code = lead & 0x1F;
      length = 2;
    }
    for (int k = 1; k < length; ++k) code = (code << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    out.push_back(static_cast<char>(UnicodeToAnsi(code)));
    i += length;
  }
  return out;
}

}  // namespace gditest
