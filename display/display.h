// The display device in exclusive full-screen mode, the primary surface and the canvas.
#pragma once

#include <cstdint>

#include "platform/ddraw/ddraw.h"

// A colour already in the display's pixel format: palette index, 16-bit word or 32-bit word. Not a GDI COLORREF:
// RGB(255, 0, 0) given as a pixel colour paints blue at 16 bits. MatchColor makes one from red, green and blue.
using PixelColor = std::uint32_t;

// Slots in the Surfaces table.
constexpr int kMaxSurfaces = 400;

// The display mode: 1024 x 768 until WinMain sets 800 x 600 at 16 bits per pixel before the display starts.
extern int ScreenWidth;
extern int ScreenHeight;
extern std::uint16_t ScreenBpp;
// Where offscreen surfaces go: 1 system memory, 2 video memory, 3 video memory first.
extern int SurfaceMemory;
// The colour-key pixel value for the display's depth, set when the display starts; loaded bitmaps key it.
extern PixelColor TransparentColor;
// The display's objects: the device, the primary and its back buffer, the canvas, and the 8-bit palette;
// each null until InitDirectDraw makes it and after ShutdownDirectDraw.
extern IDirectDraw7* pDirectDraw;
extern IDirectDrawSurface7* pPrimarySurface;
extern IDirectDrawSurface7* pBackSurface;
extern IDirectDrawSurface7* pCanvas;
extern IDirectDrawPalette* pPalette;
// Surfaces a game keeps for the whole run, in slots 0 to SurfaceCount - 1; shutdown releases them.
extern IDirectDrawSurface7* Surfaces[kMaxSurfaces];
extern int SurfaceCount;

// Starts the display at ScreenWidth x ScreenHeight and the requested depth (8, 16 or 32; others mean 16).
// Reports a failed step through FatalError and returns false.
bool InitDirectDraw(HWND window, int bitsPerPixel);
// Releases every display object; does nothing when the display never started or was already released.
void ShutdownDirectDraw();
// Restores the primary and the canvas when the display was lost; false only when there is no primary.
bool RestoreSurfaces();
// Copies the canvas onto the primary; does nothing while the window is inactive. The primary reaches the
// screen once per loop turn, when the next PeekMessageA shows it (ddraw::ShowScreen).
void PresentFrame();
