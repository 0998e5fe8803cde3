// Sprite copies: same-size copies through BltFast, the scaled copy through Blt, clipped to the screen's size.
#include "draw/sprites.h"

#include <cstdint>

#include "app/app_state.h"
#include "draw/rect_edges.h"
#include "platform/win32/window.h"

namespace {

bool CanDraw(IDirectDrawSurface7* source, IDirectDrawSurface7* target) {
  return AppActive && source != nullptr && target != nullptr;
}

// One copy's corners and size, in 64 bits so that cutting and summing extreme arguments cannot overflow.
struct Copy {
  std::int64_t dstX, dstY, srcX, srcY, w, h;
};

// Whether the copy lies off the screen. A copy that just touches an edge passes, and is cut to nothing by the clip.
bool OffScreen(const Copy& c) {
  return c.dstX + c.w < 0 || c.dstX > ScreenWidth || c.dstY + c.h < 0 || c.dstY > ScreenHeight;
}

// Cuts the destination to the screen and moves the source's top-left corner with it.
void ClipToScreen(Copy& c) {
  if (c.dstX < 0) c.srcX -= c.dstX, c.w += c.dstX, c.dstX = 0;
  if (c.dstY < 0) c.srcY -= c.dstY, c.h += c.dstY, c.dstY = 0;
  if (c.dstX + c.w > ScreenWidth) c.w = ScreenWidth - c.dstX;
  if (c.dstY + c.h > ScreenHeight) c.h = ScreenHeight - c.dstY;
}

}  // namespace

void BlitOpaque(int dstX, int dstY, int srcX, int srcY, int w, int h, IDirectDrawSurface7* source) {
  if (!CanDraw(source, pCanvas)) return;
  RECT from = RectOfSize(srcX, srcY, w, h);
  pCanvas->BltFast(static_cast<DWORD>(dstX), static_cast<DWORD>(dstY), source, &from,
                   DDBLTFAST_NOCOLORKEY | DDBLTFAST_WAIT);
}

void BlitStretched(int dstX, int dstY, int srcX, int srcY, int srcW, int srcH, int dstW, int dstH,
                   IDirectDrawSurface7* source) {
  if (!CanDraw(source, pCanvas)) return;
  // Only the source is cut, counting destination pixels as if the copy were not scaled; dstW and dstH stay.
  Copy c = {.dstX = dstX, .dstY = dstY, .srcX = srcX, .srcY = srcY, .w = srcW, .h = srcH};
  ClipToScreen(c);
  RECT to = RectOfSize(c.dstX, c.dstY, dstW, dstH);
  RECT from = RectOfSize(c.srcX, c.srcY, c.w, c.h);
  pCanvas->Blt(&to, source, &from, DDBLT_WAIT, nullptr);
}

void BlitTransparent(int dstX, int dstY, int srcX, int srcY, int w, int h, IDirectDrawSurface7* source) {
  BlitTransparentOn(dstX, dstY, srcX, srcY, w, h, source, pCanvas);
}

void BlitTransparentOn(int dstX, int dstY, int srcX, int srcY, int w, int h, IDirectDrawSurface7* source,
                       IDirectDrawSurface7* target) {
  Copy c = {.dstX = dstX, .dstY = dstY, .srcX = srcX, .srcY = srcY, .w = w, .h = h};
  if (!CanDraw(source, target) || OffScreen(c)) return;
  ClipToScreen(c);
  RECT from = RectOfSize(c.srcX, c.srcY, c.w, c.h);
  // Past the clip both corners lie on the screen.
  target->BltFast(static_cast<DWORD>(c.dstX), static_cast<DWORD>(c.dstY), source, &from,
                  DDBLTFAST_SRCCOLORKEY | DDBLTFAST_WAIT);
}
