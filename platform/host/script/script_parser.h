// Reading an input script's text into its events.
#pragma once

#include <string>
#include <string_view>

#include "platform/host/script/script_events.h"

namespace host {

// The events of a script in order, or the first bad line's number (from 1) and what is wrong with it.
struct ParsedScript {
  ScriptEvents events;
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
//   <frame> shot <file.bmp>                 (a plain file name, each shot its own, at frame 1 or later)
//   <frame> close
// where the frame numbers (the presents before each event) never decrease from line to line; '#' starts a comment and
// blank lines are skipped. A joystick's axis, button and hat lines need a 'joy attach' before them with no
// 'joy detach' between. A UTF-8 byte-order mark at the start is skipped; a NUL byte is refused.
ParsedScript ParseInputScript(std::string_view script);

}  // namespace host
