// The joysticks as recorded: every change the game reads on the recorded joystick becomes a script line.
#include "platform/host/session/recording_joysticks.h"

#include <algorithm>
#include <utility>

namespace host {
namespace {

class RecordingJoysticks final : public Joysticks {
 public:
  RecordingJoysticks(std::shared_ptr<Joysticks> inner, Recorder& recorder)
      : inner_(std::move(inner)), recorder_(recorder) {}

  int Count() override { return inner_->Count(); }
  int IdAt(int index) override { return inner_->IdAt(index); }
  bool Describe(int id, JoystickInfo& info) override;
  bool Read(int id, JoystickReading& reading) override;

 private:
  void RecordJoystick(JoystickAction action, int control, int value);
  void RecordChanges(const JoystickReading& reading);

  std::shared_ptr<Joysticks> inner_;
  Recorder& recorder_;
  // The recorded joystick and what it read last, or -1 while none is recorded.
  int id_ = -1;
  JoystickInfo info_{};
  JoystickReading last_{};
};

bool RecordingJoysticks::Describe(int id, JoystickInfo& info) {
  if (!inner_->Describe(id, info)) return false;
  if (id_ >= 0) return true;
  id_ = id;
  info_ = info;
  last_ = {};
  std::fill(std::begin(last_.hats), std::end(last_.hats), -1);
  ScriptEvent attach;
  attach.kind = ScriptEventKind::Joystick;
  attach.joystick = JoystickAction::Attach;
  attach.axes = info.axisCount;
  attach.buttons = info.buttonCount;
  attach.hats = info.hatCount;
  attach.text = info.name;
  recorder_.Record(std::move(attach));
  return true;
}

bool RecordingJoysticks::Read(int id, JoystickReading& reading) {
  const bool attached = inner_->Read(id, reading);
  if (id != id_) return attached;
  if (attached) {
    RecordChanges(reading);
  } else {
    RecordJoystick(JoystickAction::Detach, 0, 0);
    id_ = -1;
  }
  return attached;
}

void RecordingJoysticks::RecordJoystick(JoystickAction action, int control, int value) {
  ScriptEvent event;
  event.kind = ScriptEventKind::Joystick;
  event.joystick = action;
  event.control = control;
  event.value = value;
  recorder_.Record(std::move(event));
}

void RecordingJoysticks::RecordChanges(const JoystickReading& reading) {
  for (int i = 0; i < info_.axisCount; ++i)
    if (reading.axes[i] != last_.axes[i]) RecordJoystick(JoystickAction::Axis, i, reading.axes[i]);
  for (int i = 0; i < info_.buttonCount; ++i)
    if (reading.buttons[i] != last_.buttons[i]) RecordJoystick(JoystickAction::Button, i, reading.buttons[i] ? 1 : 0);
  for (int i = 0; i < info_.hatCount; ++i)
    if (reading.hats[i] != last_.hats[i]) RecordJoystick(JoystickAction::Hat, i, reading.hats[i]);
  last_ = reading;
}

}  // namespace

std::shared_ptr<Joysticks> RecordJoysticks(std::shared_ptr<Joysticks> inner, Recorder& recorder) {
  return std::make_shared<RecordingJoysticks>(std::move(inner), recorder);
}

}  // namespace host
