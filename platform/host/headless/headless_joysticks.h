// The headless host's joysticks: those a test or the script plugs in, read back exactly as they were set.
#pragma once

#include <vector>

#include "platform/host/host.h"

namespace host {

// A joystick plugged into the headless host: what it is and where its controls are now.
struct HeadlessStick {
  JoystickInfo info;
  JoystickReading reading;
};

class HeadlessJoysticks final : public Joysticks {
 public:
  int Count() override { return static_cast<int>(plugged_.size()); }
  int IdAt(int index) override;
  bool Describe(int id, JoystickInfo& info) override;
  bool Read(int id, JoystickReading& reading) override;

  // Plugs a joystick in after those attached, its controls centred and up; its id, new for every plug.
  int Attach(const JoystickInfo& info);
  // Pulls the joystick out; false when none has this id.
  bool Detach(int id);
  // The attached joystick with this id, for its controls to be moved; null when there is none.
  HeadlessStick* Find(int id);

 private:
  struct PluggedStick {
    int id;
    HeadlessStick stick;
  };
  std::vector<PluggedStick> plugged_;
  int nextId_ = 0;
};

}  // namespace host
