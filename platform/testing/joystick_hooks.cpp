// Test hooks of the joystick family: live DirectInput objects, and the headless host's joysticks.
#include <cstdio>
#include <string>

#include "platform/dinput/registry.h"
#include "platform/host/headless/headless_host.h"
#include "platform/host/host_parts.h"
#include "platform/testing/hooks.h"

namespace testhooks {
namespace {

// The running headless host's own joysticks; null on the SDL host.
host::HeadlessJoysticks* Headless() {
  host::HeadlessHost* headless = host::RunningParts().headless.get();
  return headless != nullptr ? &headless->joysticks : nullptr;
}

host::HeadlessStick* FindStick(int id) {
  host::HeadlessJoysticks* joysticks = Headless();
  return joysticks != nullptr ? joysticks->Find(id) : nullptr;
}

}  // namespace

int LiveDirectInputObjects() { return dinput::Objects().Count(); }

int AttachJoystick(int axes, int hats, int buttons, std::string_view name) {
  using Reading = host::JoystickReading;
  if (axes < 0 || axes > Reading::kMaxAxes || hats < 0 || hats > Reading::kMaxHats || buttons < 0 ||
      buttons > Reading::kMaxButtons)
    return -1;
  host::JoystickInfo info{};
  std::snprintf(info.name, sizeof info.name, "%s", std::string(name).c_str());
  // The make and model, as the machine would give it, from the name.
  for (std::size_t i = 0; i < name.size() && i < sizeof info.product; ++i)
    info.product[i] = static_cast<std::uint8_t>(name[i]);
  info.axisCount = axes;
  info.hatCount = hats;
  info.buttonCount = buttons;
  host::HeadlessJoysticks* joysticks = Headless();
  return joysticks != nullptr ? joysticks->Attach(info) : -1;
}

bool DetachJoystick(int id) {
  host::HeadlessJoysticks* joysticks = Headless();
  return joysticks != nullptr && joysticks->Detach(id);
}

bool SetJoystickAxis(int id, int axis, int value) {
  host::HeadlessStick* stick = FindStick(id);
  if (stick == nullptr || axis < 0 || axis >= stick->info.axisCount || value < -32768 || value > 32767) return false;
  stick->reading.axes[axis] = static_cast<std::int16_t>(value);
  return true;
}

bool SetJoystickHat(int id, int hat, int hundredths) {
  host::HeadlessStick* stick = FindStick(id);
  if (stick == nullptr || hat < 0 || hat >= stick->info.hatCount || hundredths < -1 || hundredths >= 36000)
    return false;
  stick->reading.hats[hat] = hundredths;
  return true;
}

bool SetJoystickButton(int id, int button, bool down) {
  host::HeadlessStick* stick = FindStick(id);
  if (stick == nullptr || button < 0 || button >= stick->info.buttonCount) return false;
  stick->reading.buttons[button] = down;
  return true;
}

}  // namespace testhooks
