// Parsing the input script: one event a line, each word checked against what its event takes.
#include "platform/host/script/script_parser.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <optional>
#include <utility>

#include "platform/ascii.h"
#include "platform/host/core/key_codes.h"
#include "platform/host/script/hat_names.h"
#include "platform/host/script/key_names.h"

namespace host {
namespace {

// The most words a line is cut into: more than any event takes, so the first word too many is still named,
// while a line of millions of words costs no more than one of eight.
constexpr std::size_t kMostWords = 8;
// The most characters of a word a message repeats.
constexpr std::size_t kMostEchoed = 60;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// One line cut into its first words; `rest` keeps what follows each word, for the text of a char event.
struct Words {
  std::vector<std::string_view> words;
  std::vector<std::string_view> rest;
};

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string_view TrimEnd(std::string_view s) {
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

Words Split(std::string_view line) {
  Words out;
  std::size_t i = 0;
  while (out.words.size() < kMostWords) {
    while (i < line.size() && IsBlank(line[i])) ++i;
    if (i == line.size()) return out;
    const std::size_t start = i;
    while (i < line.size() && !IsBlank(line[i])) ++i;
    out.words.push_back(line.substr(start, i - start));
    std::size_t next = i;
    while (next < line.size() && IsBlank(line[next])) ++next;
    out.rest.push_back(TrimEnd(line.substr(next)));
  }
  return out;
}

std::optional<int> ParseNumber(std::string_view word) {
  int value = 0;
  const char* end = word.data() + word.size();
  const auto [stop, fault] = std::from_chars(word.data(), end, value);
  if (fault != std::errc{} || stop != end) return std::nullopt;
  return value;
}

// The word in quotes, cut after its first kMostEchoed characters (never inside one) so a huge word makes a
// short message.
std::string Quoted(std::string_view word) {
  std::string quoted(1, '\'');
  if (word.size() <= kMostEchoed) {
    quoted.append(word);
  } else {
    std::size_t cut = kMostEchoed;
    while (cut > 0 && (static_cast<unsigned char>(word[cut]) & 0xC0) == 0x80) --cut;
    quoted.append(word.substr(0, cut));
    quoted.append("...");
  }
  quoted.push_back('\'');
  return quoted;
}

// Each event's own words after its name; returns the fault, or an empty string when the words are good.
using EventParser = std::string (*)(const Words& line, ScriptEvent& event);

std::string ExpectWords(const Words& line, std::size_t count, const char* usage) {
  if (line.words.size() < count) return std::string("expected ") + usage;
  if (line.words.size() > count) return "unexpected " + Quoted(line.words[count]) + " after the event";
  return {};
}

std::string ParseMouse(const Words& line, ScriptEvent& event) {
  if (std::string fault = ExpectWords(line, 4, "'mouse <x> <y>'"); !fault.empty()) return fault;
  const std::optional<int> x = ParseNumber(line.words[2]);
  const std::optional<int> y = ParseNumber(line.words[3]);
  if (!x) return "bad number " + Quoted(line.words[2]) + " for x";
  if (!y) return "bad number " + Quoted(line.words[3]) + " for y";
  event.x = *x;
  event.y = *y;
  return {};
}

std::string ParseButton(const Words& line, ScriptEvent& event) {
  if (std::string fault = ExpectWords(line, 4, "'button left|right down|up|double'"); !fault.empty()) return fault;
  const std::string_view which = line.words[2];
  const std::string_view action = line.words[3];
  if (ascii::EqualIgnoringCase(which, "left"))
    event.button = MouseButton::Left;
  else if (ascii::EqualIgnoringCase(which, "right"))
    event.button = MouseButton::Right;
  else
    return "unknown button " + Quoted(which) + " (left or right)";
  if (ascii::EqualIgnoringCase(action, "down"))
    event.action = ButtonAction::Down;
  else if (ascii::EqualIgnoringCase(action, "up"))
    event.action = ButtonAction::Up;
  else if (ascii::EqualIgnoringCase(action, "double"))
    event.action = ButtonAction::DoubleClick;
  else
    return "unknown button action " + Quoted(action) + " (down, up or double)";
  return {};
}

// A key held long enough repeats: "key <name> down repeat" is one of its repeated presses.
std::string ParseKey(const Words& line, ScriptEvent& event) {
  const bool repeat = line.words.size() == 5 && ascii::EqualIgnoringCase(line.words[4], "repeat") &&
                      ascii::EqualIgnoringCase(line.words[3], "down");
  if (std::string fault = ExpectWords(line, repeat ? 5 : 4, "'key <name> down|up'"); !fault.empty()) return fault;
  const int virtualKey = KeyNamed(line.words[2]);
  if (virtualKey == 0)
    return "unknown key " + Quoted(line.words[2]) +
           " (a letter, a digit, F1 to F24 or a name such as Esc, Enter, Space, Left, Shift)";
  const std::string_view action = line.words[3];
  if (!ascii::EqualIgnoringCase(action, "down") && !ascii::EqualIgnoringCase(action, "up"))
    return "unknown key action " + Quoted(action) + " (down or up)";
  event.key = {.virtualKey = virtualKey,
               .scanCode = ScanCodeOf(virtualKey),
               .down = ascii::EqualIgnoringCase(action, "down"),
               .repeat = repeat};
  return {};
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The text with each \xHH turned into its byte; other backslashes stay as they are.
std::string Unescaped(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 3 < text.size() && text[i + 1] == 'x' && HexDigit(text[i + 2]) >= 0 &&
        HexDigit(text[i + 3]) >= 0) {
      out.push_back(static_cast<char>(HexDigit(text[i + 2]) * 16 + HexDigit(text[i + 3])));
      i += 3;
      continue;
    }
    out.push_back(text[i]);
  }
  return out;
}

std::string ParseChar(const Words& line, ScriptEvent& event) {
  if (line.words.size() < 3) return "expected 'char <text>'";
  event.text = Unescaped(line.rest[1]);
  return {};
}

// A shot is written in the working folder, so its name is a plain file name: no folder, no "." or "..".
std::string ParseShot(const Words& line, ScriptEvent& event) {
  if (line.words.size() < 3) return "expected 'shot <file.bmp>'";
  const std::string_view name = line.rest[1];
  if (name.find('/') != std::string_view::npos || name == "." || name == "..")
    return "shot name " + Quoted(name) + " is not a plain file name (a shot is written in the working folder)";
  if (event.presentsBefore == 0) return "a shot at frame 0 comes before anything is presented (frame 1 or later)";
  event.text = std::string(name);
  return {};
}

std::string ParseActivation(const Words& line, ScriptEvent& event) {
  constexpr std::pair<std::string_view, ActivationKind> kKinds[] = {{"activate", ActivationKind::Activate},
                                                                    {"deactivate", ActivationKind::Deactivate},
                                                                    {"minimise", ActivationKind::Minimise},
                                                                    {"restore", ActivationKind::Restore}};
  for (const auto& [name, kind] : kKinds)
    if (ascii::EqualIgnoringCase(line.words[1], name)) event.activation = kind;
  return ExpectWords(line, 2, "nothing after the event");
}

// A number word that must lie in [low, high]; the fault names what it is.
std::string ParseInRange(std::string_view word, int low, int high, const char* what, int& value) {
  const std::optional<int> number = ParseNumber(word);
  if (!number || *number < low || *number > high)
    return "bad " + std::string(what) + " " + Quoted(word) + " (" + std::to_string(low) + " to " +
           std::to_string(high) + ")";
  value = *number;
  return {};
}

std::string ParseJoyAttach(const Words& line, ScriptEvent& event) {
  if (line.words.size() < 6) return "expected 'joy attach <axes> <buttons> <hats> [name]'";
  event.joystick = JoystickAction::Attach;
  if (auto fault = ParseInRange(line.words[3], 0, JoystickReading::kMaxAxes, "axis count", event.axes); !fault.empty())
    return fault;
  if (auto fault = ParseInRange(line.words[4], 0, JoystickReading::kMaxButtons, "button count", event.buttons);
      !fault.empty())
    return fault;
  if (auto fault = ParseInRange(line.words[5], 0, JoystickReading::kMaxHats, "hat count", event.hats); !fault.empty())
    return fault;
  if (line.words.size() > 6) event.text = Unescaped(line.rest[5]);
  return {};
}

std::string ParseJoyAxis(const Words& line, ScriptEvent& event) {
  if (auto fault = ExpectWords(line, 5, "'joy axis <n> <value>'"); !fault.empty()) return fault;
  event.joystick = JoystickAction::Axis;
  if (auto fault = ParseInRange(line.words[3], 0, JoystickReading::kMaxAxes - 1, "axis", event.control); !fault.empty())
    return fault;
  return ParseInRange(line.words[4], -32768, 32767, "axis value", event.value);
}

std::string ParseJoyButton(const Words& line, ScriptEvent& event) {
  if (auto fault = ExpectWords(line, 5, "'joy button <n> down|up'"); !fault.empty()) return fault;
  event.joystick = JoystickAction::Button;
  if (auto fault = ParseInRange(line.words[3], 0, JoystickReading::kMaxButtons - 1, "button", event.control);
      !fault.empty())
    return fault;
  if (!ascii::EqualIgnoringCase(line.words[4], "down") && !ascii::EqualIgnoringCase(line.words[4], "up"))
    return "unknown button action " + Quoted(line.words[4]) + " (down or up)";
  event.value = ascii::EqualIgnoringCase(line.words[4], "down") ? 1 : 0;
  return {};
}

std::string ParseJoyHat(const Words& line, ScriptEvent& event) {
  if (auto fault = ExpectWords(line, 5, "'joy hat <n> <direction>'"); !fault.empty()) return fault;
  event.joystick = JoystickAction::Hat;
  if (auto fault = ParseInRange(line.words[3], 0, JoystickReading::kMaxHats - 1, "hat", event.control); !fault.empty())
    return fault;
  event.value = HatAngleNamed(line.words[4]);
  if (event.value == -2)
    return "unknown hat direction " + Quoted(line.words[4]) +
           " (centre, up, up-right, right, down-right, down, down-left, left or up-left)";
  return {};
}

std::string ParseJoy(const Words& line, ScriptEvent& event) {
  if (line.words.size() < 3) return "expected 'joy attach|axis|button|hat|detach ...'";
  const std::string_view action = line.words[2];
  if (ascii::EqualIgnoringCase(action, "attach")) return ParseJoyAttach(line, event);
  if (ascii::EqualIgnoringCase(action, "axis")) return ParseJoyAxis(line, event);
  if (ascii::EqualIgnoringCase(action, "button")) return ParseJoyButton(line, event);
  if (ascii::EqualIgnoringCase(action, "hat")) return ParseJoyHat(line, event);
  if (ascii::EqualIgnoringCase(action, "detach")) {
    event.joystick = JoystickAction::Detach;
    return ExpectWords(line, 3, "nothing after 'joy detach'");
  }
  return "unknown joystick event " + Quoted(action) + " (attach, axis, button, hat or detach)";
}

std::string ParseClose(const Words& line, ScriptEvent& /*event*/) { return ExpectWords(line, 2, "'close'"); }

struct EventKind {
  std::string_view name;
  ScriptEventKind kind;
  EventParser parse;
};

constexpr EventKind kEventKinds[] = {
    {.name = "mouse", .kind = ScriptEventKind::Mouse, .parse = ParseMouse},
    {.name = "button", .kind = ScriptEventKind::Button, .parse = ParseButton},
    {.name = "key", .kind = ScriptEventKind::Key, .parse = ParseKey},
    {.name = "char", .kind = ScriptEventKind::Char, .parse = ParseChar},
    {.name = "activate", .kind = ScriptEventKind::Activation, .parse = ParseActivation},
    {.name = "deactivate", .kind = ScriptEventKind::Activation, .parse = ParseActivation},
    {.name = "minimise", .kind = ScriptEventKind::Activation, .parse = ParseActivation},
    {.name = "restore", .kind = ScriptEventKind::Activation, .parse = ParseActivation},
    {.name = "joy", .kind = ScriptEventKind::Joystick, .parse = ParseJoy},
    {.name = "shot", .kind = ScriptEventKind::Shot, .parse = ParseShot},
    {.name = "close", .kind = ScriptEventKind::Close, .parse = ParseClose},
};

// What the lines so far have set up for the next: its earliest frame, and whether a joystick is attached.
struct ScriptState {
  int lastPresents = 0;
  bool joystickAttached = false;
};

// A joystick's controls move only the joystick attached last, so they need one attached.
std::string CheckJoystickOrder(const ScriptEvent& event, ScriptState& state) {
  if (event.kind != ScriptEventKind::Joystick) return {};
  if (event.joystick == JoystickAction::Attach || event.joystick == JoystickAction::Detach) {
    state.joystickAttached = event.joystick == JoystickAction::Attach;
    return {};
  }
  if (state.joystickAttached) return {};
  return "a joystick control comes before any 'joy attach' (or after 'joy detach')";
}

// Parses one line that holds words, given what the lines before set up.
std::string ParseLine(const Words& line, ScriptState& state, ScriptEvent& event) {
  const std::optional<int> presents = ParseNumber(line.words[0]);
  if (!presents || *presents < 0) return "bad frame number " + Quoted(line.words[0]);
  if (*presents < state.lastPresents)
    return "frame " + std::to_string(*presents) + " comes after frame " + std::to_string(state.lastPresents);
  if (line.words.size() < 2) return "expected an event after the frame number";
  event.presentsBefore = *presents;
  for (const EventKind& kind : kEventKinds) {
    if (!ascii::EqualIgnoringCase(line.words[1], kind.name)) continue;
    event.kind = kind.kind;
    std::string fault = kind.parse(line, event);
    return fault.empty() ? CheckJoystickOrder(event, state) : fault;
  }
  return "unknown event " + Quoted(line.words[1]) +
         " (mouse, button, key, char, activate, deactivate, minimise, restore, joy, shot or close)";
}

// The first line whose shot repeats an earlier shot's file name, which would overwrite it; 0 when none does.
// The shots are sorted by name in a list of their indices, four bytes a shot however many there are.
int FirstRepeatedShot(const ScriptEvents& events, std::string& fault) {
  std::vector<std::uint32_t> shots;
  for (std::size_t i = 0; i < events.size(); ++i)
    if (events.Kind(i) == ScriptEventKind::Shot) shots.push_back(static_cast<std::uint32_t>(i));
  std::stable_sort(shots.begin(), shots.end(),
                   [&events](std::uint32_t a, std::uint32_t b) { return events.ShotName(a) < events.ShotName(b); });
  std::size_t repeat = events.size();
  for (std::size_t i = 1; i < shots.size(); ++i)
    if (events.ShotName(shots[i]) == events.ShotName(shots[i - 1])) repeat = std::min<std::size_t>(repeat, shots[i]);
  if (repeat == events.size()) return 0;
  const ScriptEvent shot = events[repeat];
  fault = "shot name " + Quoted(shot.text) + " is taken by an earlier shot (each shot needs a name of its own)";
  return shot.line;
}

// The events' upper bound: one a line.
std::size_t LineCount(std::string_view script) {
  return static_cast<std::size_t>(std::count(script.begin(), script.end(), '\n')) + 1;
}

}  // namespace

ParsedScript ParseInputScript(std::string_view script) {
  ParsedScript parsed;
  if (script.substr(0, kByteOrderMark.size()) == kByteOrderMark) script.remove_prefix(kByteOrderMark.size());
  parsed.events.Reserve(LineCount(script));
  int lineNumber = 0;
  ScriptState state;
  std::string fault;
  while (!script.empty() && fault.empty()) {
    const std::size_t end = script.find('\n');
    std::string_view line = script.substr(0, end);
    script = end == std::string_view::npos ? std::string_view{} : script.substr(end + 1);
    ++lineNumber;
    if (const std::size_t nul = line.find('\0'); nul != std::string_view::npos) {
      fault = "a NUL byte at column " + std::to_string(nul + 1) + " (a script is text)";
      break;
    }
    line = line.substr(0, line.find('#'));
    const Words words = Split(line);
    if (words.words.empty()) continue;
    ScriptEvent event;
    event.line = lineNumber;
    fault = ParseLine(words, state, event);
    if (!fault.empty()) break;
    state.lastPresents = event.presentsBefore;
    parsed.events.Add(event);
  }
  // A repeated shot name on an earlier line is the first fault.
  std::string repeated;
  if (const int repeatLine = FirstRepeatedShot(parsed.events, repeated); repeatLine != 0) {
    lineNumber = repeatLine;
    fault = std::move(repeated);
  }
  if (!fault.empty()) {
    parsed.events.Clear();
    parsed.errorLine = lineNumber;
    parsed.error = std::move(fault);
  }
  return parsed;
}

}  // namespace host
