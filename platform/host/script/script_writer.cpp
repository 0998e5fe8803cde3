// Writing events as lines of the input script, the way the parser reads them back.
#include "platform/host/script/script_writer.h"

#include <charconv>
#include <cstdio>

#include "platform/host/script/hat_names.h"
#include "platform/host/script/key_names.h"

namespace host {
namespace {

// A line is written for every event recorded, so its numbers are formatted without the printf machinery.
void AppendNumber(std::string& out, int value) {
  // A 32-bit int takes at most 11 characters, as in -2147483648, so to_chars has room for any
  // value and its error code needs no check.
  char digits[16];
  const char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  out.append(digits, static_cast<std::size_t>(end - digits));
}

// The typed text with the bytes a line cannot hold as they are written as \xHH: blanks at either end (the
// parser trims them), '#' (a comment), '\' (the escape itself) and control characters.
void AppendEscaped(std::string& out, std::string_view text) {
  // For the text " a b " these are 1 and 3: the blanks at 0 and 4 are escaped and the one at 2
  // stays as it is. A text of blanks alone is escaped whole.
  const std::size_t first = text.find_first_not_of(" \t");
  const std::size_t last = text.find_last_not_of(" \t");
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Unsigned, so that bytes from 0x80 up, as in UTF-8 text, do not compare below 0x20 and are
    // passed through unescaped.
    const auto c = static_cast<unsigned char>(text[i]);
    const bool blankAtEnd = (c == ' ' || c == '\t') && (first == std::string_view::npos || i < first || i > last);
    if (blankAtEnd || c == '#' || c == '\\' || c < 0x20 || c == 0x7F) {
      char escape[8];
      // Two digits even for small values, so a tab becomes \x09 and a digit typed after it is not
      // taken for part of the escape. The four characters and the NUL fit in the buffer.
      std::snprintf(escape, sizeof escape, "\\x%02X", c);
      out.append(escape);
    } else {
      out.push_back(static_cast<char>(c));
    }
  }
}

const char* ButtonActionWord(ButtonAction action) {
  switch (action) {
    case ButtonAction::Down:
      return "down";
    case ButtonAction::Up:
      return "up";
    case ButtonAction::DoubleClick:
      return "double";
  }
  // Reached only by a value that has no case above, which is then written as a release.
  return "up";
}

const char* ActivationWord(ActivationKind kind) {
  switch (kind) {
    case ActivationKind::Activate:
      return "activate";
    case ActivationKind::Deactivate:
      return "deactivate";
    case ActivationKind::Minimise:
      return "minimise";
    case ActivationKind::Restore:
      return "restore";
  }
  return "activate";
}

void AppendJoystick(const ScriptEvent& event, std::string& out) {
  switch (event.joystick) {
    case JoystickAction::Attach:
      out += "joy attach ";
      AppendNumber(out, event.axes);
      out.push_back(' ');
      AppendNumber(out, event.buttons);
      out.push_back(' ');
      AppendNumber(out, event.hats);
      // The name is optional, so an empty one ends the line after the hat count. A name such as
      // "#1 pad" goes out as \x231 pad, which keeps the parser from reading a comment there.
      if (!event.text.empty()) {
        out.push_back(' ');
        AppendEscaped(out, event.text);
      }
      return;
    case JoystickAction::Axis:
      out += "joy axis ";
      AppendNumber(out, event.control);
      out.push_back(' ');
      AppendNumber(out, event.value);
      return;
    case JoystickAction::Button:
      out += "joy button ";
      AppendNumber(out, event.control);
      // Any value but 0 counts as pressed.
      out += event.value != 0 ? " down" : " up";
      return;
    case JoystickAction::Hat:
      out += "joy hat ";
      AppendNumber(out, event.control);
      out.push_back(' ');
      out += HatName(event.value);
      return;
    case JoystickAction::Detach:
      out += "joy detach";
      return;
  }
}

}  // namespace

// Adds to what `out` already holds, so a whole script can be built by repeated calls. The events
// must come in order of presentsBefore, as the parser's frame numbers may not decrease.
void AppendScriptLine(const ScriptEvent& event, std::string& out) {
  AppendNumber(out, event.presentsBefore);
  out.push_back(' ');
  switch (event.kind) {
    case ScriptEventKind::Mouse:
      out += "mouse ";
      AppendNumber(out, event.x);
      out.push_back(' ');
      AppendNumber(out, event.y);
      break;
    case ScriptEventKind::Button:
      out += event.button == MouseButton::Left ? "button left " : "button right ";
      out += ButtonActionWord(event.action);
      break;
    case ScriptEventKind::Key:
      out += "key ";
      out += KeyName(event.key.virtualKey);
      out += event.key.down ? " down" : " up";
      // The format has a repeat only after a press, so the flag is dropped on a release.
      if (event.key.down && event.key.repeat) out += " repeat";
      break;
    case ScriptEventKind::Char:
      out += "char ";
      // A typed space is written as \x20, since a bare one would be trimmed from the line's end.
      AppendEscaped(out, event.text);
      break;
    case ScriptEventKind::Activation:
      out += ActivationWord(event.activation);
      break;
    case ScriptEventKind::Joystick:
      AppendJoystick(event, out);
      break;
    case ScriptEventKind::Shot:
      out += "shot ";
      out += event.text;
      break;
    case ScriptEventKind::Close:
      out += "close";
      break;
  }
  // The cases above all stop short of the newline, so it is added here once for every kind.
  out.push_back('\n');
}

}  // namespace host
