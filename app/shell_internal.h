// The main window's procedure and timer, which WinMain sets up; the framework's own, not for games.
#pragma once

#include <cstdint>

#include "platform/win32/window.h"

// The main window's timer, set by WinMain and killed when the window is destroyed.
constexpr std::uintptr_t kMainTimerId = 1;

// The procedure of the window class "game".
LRESULT WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
