// The joystick: found and calibrated at start-up, read by the game into screen position, directions and buttons.
#pragma once

#include "platform/dinput/dinput.h"
#include "platform/win32/win32_types.h"

// Buttons ReadJoystick reports, in JoyButton.
constexpr int kJoyButtons = 11;
// Room for the longest calibration failure text and its terminator.
constexpr int kInputErrorTextSize = 18;

// The input object and the joystick device, each null until InitDirectInput creates it and after
// ShutdownDirectInput.
extern IDirectInput7A* pDirectInput;
extern IDirectInputDevice7A* pJoystick;
// The instance GUID of the joystick found by the last walk that found one.
extern GUID JoystickGuid;
// Set to 1 when a device walk finds a joystick; cleared only before a walk that ReadJoystick makes.
extern DWORD JoystickFound;
// The window InitDirectInput was given, kept for the cooperative level.
extern HWND hInputWnd;
// The text of the calibration step that failed, for the game; empty when none failed.
extern char InputErrorText[kInputErrorTextSize];

// Written by ReadJoystick only: the stick as a screen position, the four directions past a quarter of the
// screen width from the centre, and buttons 0 to 10.
extern int JoyX;
extern int JoyY;
extern bool JoyLeft;
extern bool JoyRight;
extern bool JoyUp;
extern bool JoyDown;
extern bool JoyButton[kJoyButtons];

// Finds the first attached joystick, calibrates it to ScreenWidth x ScreenHeight and acquires it; 1 when it is
// ready, 0 otherwise (the game runs without). Called once by WinMain before the display size is chosen.
int InitDirectInput(HWND window);
// Acquires the joystick for a nonzero argument, unacquires it for zero; nothing without a joystick. For the game.
void AcquireJoystick(int acquire);
// Polls the joystick into JoyX, JoyY, the directions and JoyButton; a failed read leaves them as they were.
// With no joystick, or with one pulled out (its reads fail with DIERR_INPUTLOST and none of its model came
// back), it walks the attached joysticks at most once a second and takes up the first one, set up as at start
// with the ranges of the start-up screen size (1024 x 768), and sets JoystickPresent; a pulled-out one clears
// JoystickPresent until a read succeeds again. For the game, whenever it wants a fresh reading.
void ReadJoystick();
// Releases the joystick and the input object; does nothing the second time.
void ShutdownDirectInput();
