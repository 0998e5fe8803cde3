// The joystick device object behind IDirectInputDevice7A, created by the input object.
#pragma once

#include "platform/dinput/dinput.h"
#include "platform/host/host.h"

namespace dinput {

// A new device for the host's joystick with this id, holding one reference; not acquired, no data format.
IDirectInputDevice7A* CreateJoystickDevice(int hostId, const host::JoystickInfo& info);

// Whether two joysticks are of the same make and model.
bool SameModel(const host::JoystickInfo& a, const host::JoystickInfo& b);

}  // namespace dinput
