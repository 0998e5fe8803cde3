// One event of an input script: what it does, and how many presents come before it.
#pragma once

#include <string>

#include "platform/host/host.h"

namespace host {

enum class ScriptEventKind { Mouse, Button, Key, Char, Activation, Joystick, Shot, Close };
enum class ActivationKind { Activate, Deactivate, Minimise, Restore };
enum class JoystickAction { Attach, Axis, Button, Hat, Detach };

// One line of the script. Only the fields of its kind are meaningful.
struct ScriptEvent {
  // How many presents come before the event is delivered: the script's "frame" number.
  int presentsBefore = 0;
  ScriptEventKind kind = ScriptEventKind::Close;
  int x = 0;
  int y = 0;
  MouseButton button = MouseButton::Left;
  ButtonAction action = ButtonAction::Down;
  KeyEvent key{};
  ActivationKind activation = ActivationKind::Activate;
  JoystickAction joystick = JoystickAction::Attach;
  // The control's number; for an attach, the counts of axes, buttons and hats.
  int control = 0;
  // An axis's position (-32768 to 32767), a button's state (1 down), a hat's angle (hundredths of a degree,
  // -1 centred).
  int value = 0;
  int axes = 0;
  int buttons = 0;
  int hats = 0;
  // Typed text, a shot's file name or an attached joystick's name.
  std::string text;
  // The script line it was read from (from 1), which a shot names when it fails; 0 when it was not read.
  int line = 0;
};

}  // namespace host
