// Text through the canvas's device context, with a font made and deleted per call.
#include "draw/text.h"

#include <cstring>

#include "app/app_state.h"
#include "display/display.h"
#include "platform/gdi/gdi.h"

void PrintText(int x, int y, int height, COLORREF color, const char* text) {
  HDC dc = nullptr;
  if (!AppActive || pCanvas == nullptr || pCanvas->GetDC(&dc) != DD_OK) return;
  HFONT font = CreateFontA(height, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                           DEFAULT_QUALITY, VARIABLE_PITCH | FF_DONTCARE, "Arial Cyr");
  // The font it replaces is not kept: the context is given back before anything else draws with it.
  SelectObject(dc, font);
  SetTextColor(dc, color);
  SetBkMode(dc, TRANSPARENT);
  TextOutA(dc, x, y, text, static_cast<int>(std::strlen(text)));
  pCanvas->ReleaseDC(dc);
  DeleteObject(font);
}
