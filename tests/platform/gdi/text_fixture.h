// What the text tests share: drawing a line of text through a surface's device context, and finding pixels.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/gdi/gdi.h"
#include "tests/platform/ddraw/ddraw_fixture.h"

namespace gditest {

// How a line is drawn: the font's height, weight and face, the colours and the background mode.
struct Pen {
  int height = 20;
  int weight = FW_BOLD;
  const char* face = "Arial Cyr";
  COLORREF text = RGB(255, 255, 255);
  COLORREF background = RGB(0, 0, 255);
  int mode = TRANSPARENT;
};

// Draws `text` (Windows-1251 bytes) at (x, y) on the surface with a font made, selected and deleted around it,
// as the framework's text output does; false when the device context or the text output fails.
bool DrawText(IDirectDrawSurface7* surface, int x, int y, const std::string& text, const Pen& pen);

// The smallest rectangle holding every pixel that `chosen` picks; empty (right <= left) when none is picked.
RECT BoundsOf(const ddtest::Picture& picture, const std::function<bool(std::uint32_t pixel)>& chosen);

// Windows-1251 bytes of UTF-8 text.
std::string Cp1251(const std::string& utf8);

}  // namespace gditest
