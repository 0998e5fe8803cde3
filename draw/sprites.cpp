// Sprite copies: same-size copies through BltFast, the scaled copy through Blt, clipped to the screen's size.
#include "draw/sprites.h"

#include "app/app_state.h"
#include "platform/win32/window.h"

namespace {

bool CanDraw(IDirectDrawSurface7* source, IDirectDrawSurface7* target) {
  return AppActive && source != nullptr && target != nullptr;
}

// Whether a copy of w x h at (x, y) lies off the screen. A copy that just touches an edge passes, and is cut to
// nothing by the clip.
bool OffScreen(int x, int y, int w, int h) { return x + w < 0 || x > ScreenWidth || y + h < 0 || y > ScreenHeight; }

// Cuts the destination to the screen and moves the source's top-left corner with it.
void ClipToScreen(int& dstX, int& dstY, int& srcX, int& srcY, int& w, int& h) {
  if (dstX < 0) srcX -= dstX, w += dstX, dstX = 0;
  if (dstY < 0) srcY -= dstY, h += dstY, dstY = 0;
  if (dstX + w > ScreenWidth) w = ScreenWidth - dstX;
  if (dstY + h > ScreenHeight) h = ScreenHeight - dstY;
}

RECT MakeRect(int x, int y, int w, int h) {
  RECT rect;
  SetRect(&rect, x, y, x + w, y + h);
  return rect;
}

}  // namespace

void BlitOpaque(int dstX, int dstY, int srcX, int srcY, int w, int h, IDirectDrawSurface7* source) {
  if (!CanDraw(source, pCanvas)) return;
  RECT from = {srcX, srcY, srcX + w, srcY + h};
  pCanvas->BltFast(static_cast<DWORD>(dstX), static_cast<DWORD>(dstY), source, &from,
                   DDBLTFAST_NOCOLORKEY | DDBLTFAST_WAIT);
}

void BlitStretched(int dstX, int dstY, int srcX, int srcY, int srcW, int srcH, int dstW, int dstH,
                   IDirectDrawSurface7* source) {
  if (!CanDraw(source, pCanvas)) return;
  // Only the source is cut, counting destination pixels as if the copy were not scaled; dstW and dstH stay.
  ClipToScreen(dstX, dstY, srcX, srcY, srcW, srcH);
  RECT to = MakeRect(dstX, dstY, dstW, dstH);
  RECT from = MakeRect(srcX, srcY, srcW, srcH);
  pCanvas->Blt(&to, source, &from, DDBLT_WAIT, nullptr);
}

void BlitTransparent(int dstX, int dstY, int srcX, int srcY, int w, int h, IDirectDrawSurface7* source) {
  BlitTransparentOn(dstX, dstY, srcX, srcY, w, h, source, pCanvas);
}

void BlitTransparentOn(int dstX, int dstY, int srcX, int srcY, int w, int h, IDirectDrawSurface7* source,
                       IDirectDrawSurface7* target) {
  if (!CanDraw(source, target) || OffScreen(dstX, dstY, w, h)) return;
  ClipToScreen(dstX, dstY, srcX, srcY, w, h);
  RECT from = MakeRect(srcX, srcY, w, h);
  target->BltFast(static_cast<DWORD>(dstX), static_cast<DWORD>(dstY), source, &from,
                  DDBLTFAST_SRCCOLORKEY | DDBLTFAST_WAIT);
}
