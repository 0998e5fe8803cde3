// The joystick an input script plugs into the headless host, and moves as its events say.
#pragma once

#include "platform/host/headless/headless_joysticks.h"
#include "platform/host/script/script_event.h"

namespace host {

// What a script's attach event plugs in: the same make for the same name, so one plugged back in is recognised.
JoystickInfo ScriptStickInfo(const ScriptEvent& event);

class ScriptJoystick {
 public:
  explicit ScriptJoystick(HeadlessJoysticks& joysticks) : joysticks_(joysticks) {}
  // Plugs the script's joystick in, pulls it out or moves one of its controls, as the joystick event says.
  void Apply(const ScriptEvent& event);

 private:
  HeadlessJoysticks& joysticks_;
  // The joystick the script plugged in, or -1.
  int stick_ = -1;
};

}  // namespace host
