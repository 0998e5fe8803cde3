// The input script: one event a line, each to be delivered after a given number of frames.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host/host.h"

namespace host {

enum class ScriptEventKind { Mouse, Button, Key, Char, Activation, Joystick, Shot, Close };
enum class ActivationKind { Activate, Deactivate, Minimise, Restore };
enum class JoystickAction { Attach, Axis, Button, Hat, Detach };

// One line of the script. Only the fields of its kind are meaningful.
struct ScriptEvent {
  int frame = 0;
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
};

// The events of a script in order, or the first bad line's number (from 1) and what is wrong with it.
struct ParsedScript {
  std::vector<ScriptEvent> events;
  int errorLine = 0;
  std::string error;
};

// Reads a whole script. Lines are
//   <frame> mouse <x> <y>
//   <frame> button left|right down|up|double
//   <frame> key <name> down|up            (names as KeyName gives them, in any case)
//   <frame> key <name> down repeat        (a held key's repeated press)
//   <frame> char <text>                   (\xHH stands for a byte the line cannot hold: blanks at its ends, #, \)
//   <frame> activate|deactivate|minimise|restore
//   <frame> joy attach <axes> <buttons> <hats> [name]   (escaped as the text of a char event)
//   <frame> joy axis <n> <-32768..32767>
//   <frame> joy button <n> down|up
//   <frame> joy hat <n> centre|up|up-right|right|down-right|down|down-left|left|up-left
//   <frame> joy detach
//   <frame> shot <file.bmp>
//   <frame> close
// where frames never decrease from line to line; '#' starts a comment and blank lines are skipped.
ParsedScript ParseInputScript(std::string_view script);

// The most bytes a script file may hold: far more than any script needs, and a bound on what a wrong file
// (a device, a huge log) can make the reader take in.
constexpr std::size_t kMaxScriptBytes = std::size_t{64} << 20;

// Reads the script file at `path` whole into `text`; an empty string, or what is wrong with the file. Only a
// regular file of at most kMaxScriptBytes is read; the open never waits, so a FIFO cannot hang the start.
std::string ReadScriptFile(const char* path, std::string& text);

// Appends the event as one line of the script, ending in a newline.
void AppendScriptLine(const ScriptEvent& event, std::string& out);

// Hands one event that the sink takes (all but the joystick's) to the sink.
void DeliverScriptEvent(const ScriptEvent& event, EventSink& sink);

// A hat's angle (hundredths of a degree clockwise from north, -1 centred) for a script's direction name, or -2;
// and the name of an angle, "centre" for any angle that is not one of the eight.
int HatAngleNamed(std::string_view name);
std::string_view HatName(int angle);

}  // namespace host
