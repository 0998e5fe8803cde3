// The script's joystick on the headless host: plugged in, moved and pulled out by the script's joy events.
#include "platform/host/headless/script_joystick.h"

#include <cstdio>
#include <cstring>
#include <string_view>

namespace host {

JoystickInfo ScriptStickInfo(const ScriptEvent& event) {
  JoystickInfo info{};
  // A long name is cut to fit with its terminator. The hash below runs over the stored name, so
  // names that differ only past the cut give the same product.
  std::snprintf(info.name, sizeof info.name, "%s", event.text.empty() ? "Script joystick" : event.text.c_str());
  // A 32-bit FNV-1a hash; the unsigned cast keeps bytes above 127 from being sign-extended.
  std::uint32_t hash = 2166136261u;
  for (const char c : std::string_view(info.name)) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  // Twelve characters without a terminator, then the four hash bytes, fill the 16-byte product
  // exactly.
  std::memcpy(info.product, "vantel-stick", 12);
  std::memcpy(info.product + 12, &hash, sizeof hash);
  info.axisCount = event.axes;
  info.buttonCount = event.buttons;
  info.hatCount = event.hats;
  return info;
}

void ScriptJoystick::Apply(const ScriptEvent& event) {
  if (event.joystick == JoystickAction::Attach) {
    // A second attach replaces the first joystick, so the script holds at most one, under a new
    // id.
    if (stick_ >= 0) joysticks_.Detach(stick_);
    stick_ = joysticks_.Attach(ScriptStickInfo(event));
    return;
  }
  if (event.joystick == JoystickAction::Detach) {
    if (stick_ >= 0) joysticks_.Detach(stick_);
    stick_ = -1;
    return;
  }
  // Ids start at 0, so -1 finds nothing and a move with no joystick attached is ignored.
  HeadlessStick* stick = joysticks_.Find(stick_);
  if (stick == nullptr) return;
  JoystickReading& reading = stick->reading;
  if (event.joystick == JoystickAction::Axis) reading.axes[event.control] = static_cast<std::int16_t>(event.value);
  if (event.joystick == JoystickAction::Button) reading.buttons[event.control] = event.value != 0;
  if (event.joystick == JoystickAction::Hat) reading.hats[event.control] = event.value;
}

}  // namespace host
