// Bitmap files: the 8-bit palette file, loading bitmaps into surfaces, and screenshots.
#pragma once

#include "platform/ddraw/ddraw.h"

// Creates the display palette from the 256 colours of a palette file; null on failure.
IDirectDrawPalette* CreateDirectDrawPalette(IDirectDraw7* device, const char* fileName);
// Writes a rectangle of a surface as a bitmap file; true when the file was written.
bool SaveScreenshot(int x, int y, int width, int height, IDirectDrawSurface7* surface, const char* fileName);
