// The joystick: found and calibrated at start-up, read by the game into screen position, directions and buttons.
#pragma once

#include "platform/win32/win32_types.h"

// Finds the first attached joystick and sets it up; 1 when it is ready, 0 otherwise (the game runs without).
int InitDirectInput(HWND window);
// Releases the joystick and the input object; does nothing the second time.
void ShutdownDirectInput();
