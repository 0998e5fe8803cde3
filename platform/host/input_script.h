// The headless host's input script: one event a line, each to be delivered after a given number of frames.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host/host.h"

namespace host {

enum class ScriptEventKind { Mouse, Button, Key, Char, Close };

// One line of the script. Only the fields of its kind are meaningful.
struct ScriptEvent {
  int frame = 0;
  ScriptEventKind kind = ScriptEventKind::Close;
  int x = 0;
  int y = 0;
  MouseButton button = MouseButton::Left;
  ButtonAction action = ButtonAction::Down;
  KeyEvent key{};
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
//   <frame> key Esc|F12|Enter|Space|<letter>|<digit> down|up
//   <frame> char <text>
//   <frame> close
// where frames never decrease from line to line; '#' starts a comment and blank lines are skipped.
ParsedScript ParseInputScript(std::string_view script);

// The most bytes a script file may hold: far more than any script needs, and a bound on what a wrong file
// (a device, a huge log) can make the reader take in.
constexpr std::size_t kMaxScriptBytes = std::size_t{64} << 20;

// Reads the script file at `path` whole into `text`; an empty string, or what is wrong with the file. Only a
// regular file of at most kMaxScriptBytes is read; the open never waits, so a FIFO cannot hang the start.
std::string ReadScriptFile(const char* path, std::string& text);

// Hands one event to the sink.
void DeliverScriptEvent(const ScriptEvent& event, EventSink& sink);

}  // namespace host
