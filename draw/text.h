// One line of bold text on the canvas through GDI.
#pragma once

#include "platform/win32/win32_types.h"

// Draws `text` with its cell's top-left at (x, y) in a bold "Arial Cyr" of the given height and the GDI colour
// `color` (0x00BBGGRR, as RGB() makes it; a pixel colour such as ColorWhite draws yellow), background left
// showing. Creates and deletes its font on every call; draws nothing while inactive or when the canvas gives no
// device context.
void PrintText(int x, int y, int height, COLORREF color, const char* text);
