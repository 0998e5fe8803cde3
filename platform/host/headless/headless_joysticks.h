// The joysticks that tests plug into the headless host, and the controls they move.
#pragma once

#include "platform/host/host.h"

namespace host {

// A joystick plugged into the headless host: what it is and where its controls are now.
struct HeadlessStick {
  JoystickInfo info;
  JoystickReading reading;
};

// Plugs a joystick in after those attached, its controls centred and up; its id (new for every plug), or -1
// when the host's joysticks are not the headless ones.
int AttachHeadlessJoystick(const JoystickInfo& info);
// Pulls the joystick out; false when none has this id.
bool DetachHeadlessJoystick(int id);
// The attached joystick with this id, for a test to move its controls; null when there is none.
HeadlessStick* FindHeadlessJoystick(int id);

}  // namespace host
