// The main window's procedure and the message pump offered to games.
#pragma once

#include "platform/win32/window.h"

// The procedure of the window class "game".
LRESULT WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Handles at most one waiting message; true when it took the quit message.
bool PumpMessages();
