// The game-wide state every subsystem reads: the main window, activity, and the message-fed mouse and keys.
#pragma once

#include "platform/win32/win32_types.h"

// A screen point; (-1, -1) means no event is waiting.
struct ClickPoint {
  int x;
  int y;
};

// The main window, created by WinMain; the devices are started for it.
extern HWND hMainWnd;
// True while the main window is not minimised; nothing is drawn or presented while it is false.
extern bool AppActive;
// Set by the game to end the program at the next active frame.
extern bool QuitRequested;
// Set at start-up when a joystick was found and set up, and by ReadJoystick when it takes one up later;
// cleared by ReadJoystick while the joystick is pulled out.
extern bool JoystickPresent;

// The pointer's position in screen pixels, from the last mouse move.
extern int MouseX;
extern int MouseY;
// Whether each mouse button is held now.
extern bool LeftDown;
extern bool RightDown;
// Set by a double click; the game clears them.
extern bool LeftDoubleClick;
extern bool RightDoubleClick;
// Where each button last went down (a double click counts) and came up; the hit tests consume them.
extern ClickPoint LeftPress;
extern ClickPoint LeftRelease;
extern ClickPoint RightPress;
extern ClickPoint RightRelease;
// The last typed character and its key data; CharPending is set by each and cleared by the game.
extern DWORD LastChar;
extern DWORD LastCharData;
extern bool CharPending;

// Ends the program over a failed step: releases the devices, shows the abort box naming the step, destroys
// the window, and makes the process exit with code 1. The caller returns failure afterwards.
void FatalError(HWND window, const char* stepName);
// Set by FatalError; WinMain then returns 1 instead of 0.
extern bool FatalErrorShown;
