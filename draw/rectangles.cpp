// Rectangles drawn by colour-fill blits: fills, outlines, bevels and their clipped forms.
#include "draw/rectangles.h"

#include "app/app_state.h"

// g++ packs the four fields of a fill's RECT into one vector store, and the blit's field loads then wait on
// forwarding from that wide store; plain stores make the one-pixel fill (every pixel of a line) about a tenth
// faster. clang stores the fields one by one anyway.
#if defined(__GNUC__) && !defined(__clang__)
#define SCALAR_FIELD_STORES __attribute__((optimize("no-tree-slp-vectorize")))
#else
#define SCALAR_FIELD_STORES
#endif

namespace {

// The fill parameter block, zeroed once: zeroing its 100 bytes on every call would cost more than a
// one-pixel fill itself. Only the fill colour changes between calls.
constexpr DDBLTFX ZeroedFillParameters() {
  DDBLTFX fx = {};
  fx.dwSize = DDBLTFX_SIZE;
  return fx;
}

DDBLTFX gFillParameters = ZeroedFillParameters();

DDBLTFX& FillParameters(PixelColor color) {
  gFillParameters.dwFillColor = color;
  return gFillParameters;
}

void ColorFill(IDirectDrawSurface7* surface, RECT rect, DDBLTFX& fx) {
  surface->Blt(&rect, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, &fx);
}

// The four strips of an outline, each a fill of its own: bottom and right first, then top and left, so the
// top-right and bottom-left corners end in the top-and-left colour.
void FourStrips(int x, int y, int w, int h, PixelColor topLeft, PixelColor bottomRight, IDirectDrawSurface7* surface) {
  DDBLTFX& fx = FillParameters(bottomRight);
  ColorFill(surface, {x, y + h - 1, x + w, y + h}, fx);
  ColorFill(surface, {x + w - 1, y, x + w, y + h}, fx);
  fx.dwFillColor = topLeft;
  ColorFill(surface, {x, y, x + w, y + 1}, fx);
  ColorFill(surface, {x, y, x + 1, y + h}, fx);
}

}  // namespace

void FillRectangle(int x, int y, int w, int h, PixelColor color) { FillRectangleOn(x, y, w, h, color, pCanvas); }

SCALAR_FIELD_STORES void FillRectangleOn(int x, int y, int w, int h, PixelColor color, IDirectDrawSurface7* surface) {
  if (!AppActive || surface == nullptr) return;
  DDBLTFX& fx = FillParameters(color);
  ColorFill(surface, {x, y, x + w, y + h}, fx);
}

void DrawRectangle(int x, int y, int w, int h, PixelColor color) { DrawRectangleOn(x, y, w, h, color, pCanvas); }

void DrawRectangleOn(int x, int y, int w, int h, PixelColor color, IDirectDrawSurface7* surface) {
  if (!AppActive || surface == nullptr) return;
  FourStrips(x, y, w, h, color, color, surface);
}

void DrawBevel(int x, int y, int w, int h, PixelColor topLeft, PixelColor bottomRight) {
  DrawBevelOn(x, y, w, h, topLeft, bottomRight, pCanvas);
}

void DrawBevelOn(int x, int y, int w, int h, PixelColor topLeft, PixelColor bottomRight, IDirectDrawSurface7* surface) {
  if (!AppActive || surface == nullptr) return;
  FourStrips(x, y, w, h, topLeft, bottomRight, surface);
}

void DrawClippedRectangle(int x, int y, int w, int h, int cx, int cy, int cw, int ch, PixelColor color) {
  DrawClippedRectangleOn(x, y, w, h, cx, cy, cw, ch, color, pCanvas);
}

void DrawClippedRectangleOn(int x, int y, int w, int h, int cx, int cy, int cw, int ch, PixelColor color,
                            IDirectDrawSurface7* surface) {
  // Visibility is decided on the rectangle as given, before clamping; an edge on the clip's first row or
  // column counts as hidden, one on its last as visible.
  const bool top = cy < y && y < cy + ch;
  const bool bottom = cy < y + h - 1 && y + h - 1 < cy + ch;
  const bool left = cx < x && x < cx + cw;
  const bool right = cx < x + w - 1 && x + w - 1 < cx + cw;
  if (x < 0) w += x, x = 0;
  if (y < 0) h += y, y = 0;
  if (x < cx) w -= cx - x, x = cx;
  if (x + w > cx + cw) w = cx + cw - x;
  if (y < cy) h -= cy - y, y = cy;
  if (y + h > cy + ch) h = cy + ch - y;
  if (top) FillRectangleOn(x, y, w, 1, color, surface);
  if (bottom) FillRectangleOn(x, y + h - 1, w, 1, color, surface);
  if (left) FillRectangleOn(x, y, 1, h, color, surface);
  if (right) FillRectangleOn(x + w - 1, y, 1, h, color, surface);
}

void FillClippedRectangle(int x, int y, int w, int h, int cx, int cy, int cw, int ch, PixelColor color) {
  FillClippedRectangleOn(x, y, w, h, cx, cy, cw, ch, color, pCanvas);
}

void FillClippedRectangleOn(int x, int y, int w, int h, int cx, int cy, int cw, int ch, PixelColor color,
                            IDirectDrawSurface7* surface) {
  if (!AppActive || surface == nullptr) return;
  if (x < cx) {
    w -= cx - x, x = cx;
    if (w > cw) w = cw;
  }
  if (y < cy) {
    h -= cy - y, y = cy;
    if (h > ch) h = ch;
  }
  if (x + w > cx + cw) w = cw - (x - cx);
  if (y + h > cy + ch) h = ch - (y - cy);
  DDBLTFX& fx = FillParameters(color);
  ColorFill(surface, {x, y, x + w, y + h}, fx);
}
