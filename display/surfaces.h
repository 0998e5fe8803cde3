// Offscreen surfaces under the memory policy, their colour key and pixels, and colour matching.
#pragma once

#include "display/display.h"

// A new offscreen surface placed by SurfaceMemory; null when no placement works.
IDirectDrawSurface7* CreateOffscreenSurface(int width, int height);
// Sets every byte of the surface to 0; false when it cannot be locked.
bool ClearSurface(IDirectDrawSurface7* surface);
// Gives the surface the source colour key TransparentColor; true when it was set.
bool SetTransparentKey(IDirectDrawSurface7* surface);
// The address of the surface's first pixel row, restoring a lost surface a bounded number of times; or null.
void* GetSurfacePointer(IDirectDrawSurface7* surface);
// The surface's pitch in bytes and height in rows; false (outputs untouched) when it cannot be locked.
bool GetSurfaceLayout(int& pitch, int& height, IDirectDrawSurface7* surface);
// The canvas pixel at (x, y); 0 off the canvas or when the canvas cannot be read.
PixelColor GetPixelColor(int x, int y);
// The display's pixel value for a colour (low 8 bits of each component), for the fills; 0 when the probe cannot
// be used. PrintText takes RGB() instead.
PixelColor MatchColor(int red, int green, int blue);
