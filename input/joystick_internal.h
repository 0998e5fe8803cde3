// The joystick's start-up steps that InitDirectInput runs; the framework's own, not for games.
#pragma once

#include "input/joystick.h"

// The device walk's callback: keeps the first joystick's instance GUID and stops the walk.
BOOL EnumJoystickCallback(const DIDEVICEINSTANCEA* instance, LPVOID context);
// Sets the X and Y ranges to the screen size, the dead zones and the saturations; 1 on success, 0 at the first
// failure, whose text goes into InputErrorText. Called by InitDirectInput.
int CalibrateJoystick();
