// Rectangles drawn by colour-fill blits: fills, outlines, bevels and their clipped forms.
#include "draw/rectangles.h"

#include <cstdint>

#include "app/app_state.h"
#include "draw/rect_edges.h"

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
void FourStrips(std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h, PixelColor topLeft,
                PixelColor bottomRight, IDirectDrawSurface7* surface) {
  DDBLTFX& fx = FillParameters(bottomRight);
  ColorFill(surface, RectOfSize(x, y + h - 1, w, 1), fx);
  ColorFill(surface, RectOfSize(x + w - 1, y, 1, h), fx);
  fx.dwFillColor = topLeft;
  ColorFill(surface, RectOfSize(x, y, w, 1), fx);
  ColorFill(surface, RectOfSize(x, y, 1, h), fx);
}

// Fills the w x h pixels at (x, y), given in 64 bits.
void FillHeld(std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h, PixelColor color,
              IDirectDrawSurface7* surface) {
  FillRectangleOn(HeldToLong(x), HeldToLong(y), HeldToLong(w), HeldToLong(h), color, surface);
}

}  // namespace

void FillRectangle(int x, int y, int w, int h, PixelColor color) { FillRectangleOn(x, y, w, h, color, pCanvas); }

void FillRectangleOn(int x, int y, int w, int h, PixelColor color, IDirectDrawSurface7* surface) {
  if (!AppActive || surface == nullptr) return;
  DDBLTFX& fx = FillParameters(color);
  ColorFill(surface, RectOfIntSize(x, y, w, h), fx);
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
  // Sums and cuts are taken in 64 bits. Visibility is decided on the rectangle as given, before clamping; an
  // edge on the clip's first row or column counts as hidden, one on its last as visible.
  std::int64_t left = x, top = y, width = w, height = h;
  const std::int64_t clipRight = static_cast<std::int64_t>(cx) + cw;
  const std::int64_t clipBottom = static_cast<std::int64_t>(cy) + ch;
  const bool topEdge = cy < top && top < clipBottom;
  const bool bottomEdge = cy < top + height - 1 && top + height - 1 < clipBottom;
  const bool leftEdge = cx < left && left < clipRight;
  const bool rightEdge = cx < left + width - 1 && left + width - 1 < clipRight;
  if (left < 0) width += left, left = 0;
  if (top < 0) height += top, top = 0;
  if (left < cx) width -= cx - left, left = cx;
  if (left + width > clipRight) width = clipRight - left;
  if (top < cy) height -= cy - top, top = cy;
  if (top + height > clipBottom) height = clipBottom - top;
  if (topEdge) FillHeld(left, top, width, 1, color, surface);
  if (bottomEdge) FillHeld(left, top + height - 1, width, 1, color, surface);
  if (leftEdge) FillHeld(left, top, 1, height, color, surface);
  if (rightEdge) FillHeld(left + width - 1, top, 1, height, color, surface);
}

void FillClippedRectangle(int x, int y, int w, int h, int cx, int cy, int cw, int ch, PixelColor color) {
  FillClippedRectangleOn(x, y, w, h, cx, cy, cw, ch, color, pCanvas);
}

void FillClippedRectangleOn(int x, int y, int w, int h, int cx, int cy, int cw, int ch, PixelColor color,
                            IDirectDrawSurface7* surface) {
  if (!AppActive || surface == nullptr) return;
  // Cut in 64 bits, so that no sum of extreme arguments overflows.
  std::int64_t left = x, top = y, width = w, height = h;
  if (left < cx) {
    width -= cx - left, left = cx;
    if (width > cw) width = cw;
  }
  if (top < cy) {
    height -= cy - top, top = cy;
    if (height > ch) height = ch;
  }
  if (left + width > static_cast<std::int64_t>(cx) + cw) width = cw - (left - cx);
  if (top + height > static_cast<std::int64_t>(cy) + ch) height = ch - (top - cy);
  DDBLTFX& fx = FillParameters(color);
  ColorFill(surface, RectOfSize(left, top, width, height), fx);
}
