// The headless host's joysticks: those the test hooks or the script plug in, read back exactly as they were set.
#include "platform/host/headless/headless_joysticks.h"

namespace host {
namespace {

// The struct starts zeroed, but a hat at 0 points north, so each hat is set to -1 to read as
// centred.
JoystickReading CentredReading() {
  JoystickReading reading{};
  for (int& hat : reading.hats) hat = -1;
  return reading;
}

}  // namespace

int HeadlessJoysticks::IdAt(int index) {
  // An index is only a position: with ids 0, 1 and 2 attached, detaching 1 makes index 1 answer 2.
  if (index < 0 || index >= Count()) return -1;
  return plugged_[static_cast<std::size_t>(index)].id;
}

bool HeadlessJoysticks::Describe(int id, JoystickInfo& info) {
  const HeadlessStick* stick = Find(id);
  if (stick == nullptr) return false;
  info = stick->info;
  return true;
}

bool HeadlessJoysticks::Read(int id, JoystickReading& reading) {
  const HeadlessStick* stick = Find(id);
  if (stick == nullptr) return false;
  reading = stick->reading;
  return true;
}

int HeadlessJoysticks::Attach(const JoystickInfo& info) {
  plugged_.push_back({.id = nextId_, .stick = {.info = info, .reading = CentredReading()}});
  // Ids only count up and are not reused, so a stale id fails in Describe and Read instead of
  // naming a later joystick.
  return nextId_++;
}

bool HeadlessJoysticks::Detach(int id) {
  for (auto it = plugged_.begin(); it != plugged_.end(); ++it) {
    if (it->id != id) continue;
    plugged_.erase(it);
    return true;
  }
  return false;
}

// The pointer leads into the vector, so it holds only until the next Attach or Detach.
HeadlessStick* HeadlessJoysticks::Find(int id) {
  for (PluggedStick& plugged : plugged_)
    if (plugged.id == id) return &plugged.stick;
  return nullptr;
}

}  // namespace host
