// Picture files: the 8-bit palette file, loading bitmaps and PNGs into surfaces, reading their size, screenshots.
#pragma once

#include "platform/ddraw/ddraw.h"

// The 256 colours of the last palette file read; screenshots at 8 bits write them as their colour table.
extern PALETTEENTRY PaletteEntries[256];

// Releases pPalette, then creates a palette from the 1024 colour bytes at offset 54 of the file (colours a
// short file lacks are black) and fills PaletteEntries; null when the file cannot be opened or the palette
// cannot be created. InitDirectDraw calls it at 8 bits per pixel and stores the result in pPalette.
IDirectDrawPalette* CreateDirectDrawPalette(IDirectDraw7* device, const char* fileName);
// Loads a bitmap file (1, 4, 8, 16, 24 or 32 bits, run-length coded at 4 and 8, bit fields at 16 and 32, any
// header from the 12-byte core one to the 124-byte one, bottom-up or top-down, pixels at bfOffBits; a last row
// may lack its padding) or a PNG file (every colour type and depth, tRNS, Adam7; 16-bit channels keep their high
// byte, gamma is not applied), known by its signature, into a new offscreen surface with the source colour key
// TransparentColor, owned by the caller. A PNG pixel whose alpha is below 128 is written as magenta, which is
// TransparentColor (at 8 bits, the palette's entry for magenta), so BlitTransparent skips it. Only the headers and
// the pixels they place are read; a PNG's size is checked from its header before it is decoded. Null, with
// nothing left allocated, for a missing, malformed, cut, undecodable or oversized file or when the surface cannot
// be created.
IDirectDrawSurface7* LoadBitmapSurface(const char* fileName);
// The width and height stored in a bitmap file's info header or a PNG file's header chunk; false, outputs
// untouched, when the file cannot be opened or is too short to hold them.
bool ReadBitmapSize(int& width, int& height, const char* fileName);
// Writes a rectangle of a surface as a bitmap file at the display's depth (16 bits as 5-6-5 bit fields),
// replacing any file of that name in one step: the file is written under a temporary name in its folder and
// renamed over the old one once whole. False, and no file touched, when the rectangle is empty or not wholly on
// the surface or the pixels cannot be reached; false too, with the old file whole and no temporary file left,
// when a write or the rename fails.
bool SaveScreenshot(int x, int y, int width, int height, IDirectDrawSurface7* surface, const char* fileName);
