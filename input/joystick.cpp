// Placeholder joystick until the input devices land: no joystick is ever found.
#include "input/joystick.h"

int InitDirectInput(HWND /*window*/) { return 0; }

void ShutdownDirectInput() {}
