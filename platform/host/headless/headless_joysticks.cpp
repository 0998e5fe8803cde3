// The headless host's joysticks: those the test hooks plug in, read back exactly as the tests set them.
#include "platform/host/headless/headless_joysticks.h"

#include <vector>

#include "platform/host/host_parts.h"

namespace host {
namespace {

struct PluggedStick {
  int id;
  HeadlessStick stick;
};

class HeadlessJoysticks;
// The headless joysticks the host holds now, if it holds them.
HeadlessJoysticks* gCurrent = nullptr;

class HeadlessJoysticks final : public Joysticks {
 public:
  HeadlessJoysticks() { gCurrent = this; }
  ~HeadlessJoysticks() override {
    if (gCurrent == this) gCurrent = nullptr;
  }

  int Count() override { return static_cast<int>(plugged_.size()); }
  int IdAt(int index) override;
  bool Describe(int id, JoystickInfo& info) override;
  bool Read(int id, JoystickReading& reading) override;

  int Attach(const JoystickInfo& info);
  bool Detach(int id);
  HeadlessStick* Find(int id);

 private:
  std::vector<PluggedStick> plugged_;
  int nextId_ = 0;
};

JoystickReading CentredReading() {
  JoystickReading reading{};
  for (int& hat : reading.hats) hat = -1;
  return reading;
}

int HeadlessJoysticks::IdAt(int index) {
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

HeadlessStick* HeadlessJoysticks::Find(int id) {
  for (PluggedStick& plugged : plugged_)
    if (plugged.id == id) return &plugged.stick;
  return nullptr;
}

}  // namespace

int AttachHeadlessJoystick(const JoystickInfo& info) { return gCurrent != nullptr ? gCurrent->Attach(info) : -1; }

bool DetachHeadlessJoystick(int id) { return gCurrent != nullptr && gCurrent->Detach(id); }

HeadlessStick* FindHeadlessJoystick(int id) { return gCurrent != nullptr ? gCurrent->Find(id) : nullptr; }

std::unique_ptr<Joysticks> MakeHeadlessJoysticks() { return std::make_unique<HeadlessJoysticks>(); }

}  // namespace host
