// Filled, outlined, bevelled and clipped rectangles, on the canvas or on a given surface.
#pragma once

#include "display/display.h"

// Each fills through one colour-fill blit; a rectangle not wholly on its surface draws nothing. Every colour
// here is a pixel colour (MatchColor's result or a colour global), not RGB().
void FillRectangle(int x, int y, int w, int h, PixelColor color);
void FillRectangleOn(int x, int y, int w, int h, PixelColor color, IDirectDrawSurface7* surface);
// A one-pixel outline: bottom, right, top and left strips, each drawn or refused by itself.
void DrawRectangle(int x, int y, int w, int h, PixelColor color);
void DrawRectangleOn(int x, int y, int w, int h, PixelColor color, IDirectDrawSurface7* surface);
// An outline with its top and left in one colour and its bottom and right in another.
void DrawBevel(int x, int y, int w, int h, PixelColor topLeft, PixelColor bottomRight);
void DrawBevelOn(int x, int y, int w, int h, PixelColor topLeft, PixelColor bottomRight,
                 IDirectDrawSurface7* surface);
// The edges of a rectangle that lie strictly inside a clip rectangle, cut to it.
void DrawClippedRectangle(int x, int y, int w, int h, int cx, int cy, int cw, int ch, PixelColor color);
void DrawClippedRectangleOn(int x, int y, int w, int h, int cx, int cy, int cw, int ch, PixelColor color,
                            IDirectDrawSurface7* surface);
// The intersection of a rectangle with a clip rectangle, filled.
void FillClippedRectangle(int x, int y, int w, int h, int cx, int cy, int cw, int ch, PixelColor color);
void FillClippedRectangleOn(int x, int y, int w, int h, int cx, int cy, int cw, int ch, PixelColor color,
                            IDirectDrawSurface7* surface);
