// Sprite copies from a source surface: opaque, scaled, and colour-keyed, onto the canvas or a given surface.
#pragma once

#include "display/display.h"

// Copies source rectangle (srcX, srcY, w, h) to (dstX, dstY) on the canvas, key colour included; unclipped, so a
// copy not wholly on the canvas or off its source draws nothing. Nothing while inactive or without a source.
void BlitOpaque(int dstX, int dstY, int srcX, int srcY, int w, int h, IDirectDrawSurface7* source);
// Scales source rectangle (srcX, srcY, srcW, srcH) onto the canvas rectangle (dstX, dstY, dstW, dstH), opaque.
// Off the screen's edges only the source is cut, as if unscaled; a destination that still overhangs draws nothing.
void BlitStretched(int dstX, int dstY, int srcX, int srcY, int srcW, int srcH, int dstW, int dstH,
                   IDirectDrawSurface7* source);
// Copies source rectangle (srcX, srcY, w, h) to (dstX, dstY) on the canvas, skipping pixels of the source's colour
// key, clipped to ScreenWidth x ScreenHeight. Nothing while inactive or without a source.
void BlitTransparent(int dstX, int dstY, int srcX, int srcY, int w, int h, IDirectDrawSurface7* source);
// As BlitTransparent onto `target`, still clipped to the screen's size: on a smaller target an overhanging copy
// draws nothing.
void BlitTransparentOn(int dstX, int dstY, int srcX, int srcY, int w, int h, IDirectDrawSurface7* source,
                       IDirectDrawSurface7* target);
