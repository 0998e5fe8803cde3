// Fuzz target: the input script parser over arbitrary text. Every script it accepts must write back, event by
// event, as lines that read again as the same lines, and keeps the rules a script is held to: shots at frame 1
// or later with plain names of their own, joystick controls only with a joystick attached, no NUL byte. A
// refused script names a line inside it in a short message; a byte-order mark in front changes nothing.
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>

#include "platform/host/script/script_parser.h"
#include "platform/host/script/script_writer.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

// The rules every accepted script keeps, event by event.
void CheckRules(const host::ParsedScript& parsed) {
  std::set<std::string> shots;
  bool attached = false;
  for (const host::ScriptEvent& event : parsed.events) {
    if (event.kind == host::ScriptEventKind::Shot) {
      Check(event.presentsBefore > 0 && event.text.find('/') == std::string::npos);
      Check(event.text != "." && event.text != ".." && shots.insert(event.text).second);
    }
    if (event.kind != host::ScriptEventKind::Joystick) continue;
    if (event.joystick == host::JoystickAction::Attach || event.joystick == host::JoystickAction::Detach)
      attached = event.joystick == host::JoystickAction::Attach;
    else
      Check(attached);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const host::ParsedScript parsed = host::ParseInputScript(text);
  constexpr std::string_view kMark = "\xEF\xBB\xBF";
  if (text.substr(0, kMark.size()) != kMark) {
    const host::ParsedScript marked = host::ParseInputScript(std::string(kMark) + std::string(text));
    Check(marked.errorLine == parsed.errorLine && marked.error == parsed.error &&
          marked.events.size() == parsed.events.size());
  }
  if (parsed.errorLine != 0) {
    Check(parsed.events.empty() && !parsed.error.empty() && parsed.error.size() < 400);
    Check(parsed.errorLine >= 1 && static_cast<std::size_t>(parsed.errorLine) <= size + 1);
    return 0;
  }
  Check(text.find('\0') == std::string_view::npos);
  CheckRules(parsed);
  std::string written;
  for (const host::ScriptEvent& event : parsed.events) host::AppendScriptLine(event, written);
  const host::ParsedScript again = host::ParseInputScript(written);
  Check(again.errorLine == 0 && again.events.size() == parsed.events.size());
  std::string rewritten;
  for (const host::ScriptEvent& event : again.events) host::AppendScriptLine(event, rewritten);
  Check(rewritten == written);
  return 0;
}
