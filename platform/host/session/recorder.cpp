// Recording input: events appended as script lines, each frame's lines written as the frame ends, held
// controls released after the end so that a replay ends with nothing held.
#include "platform/host/session/recorder.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include "platform/host/script/script_writer.h"
#include "platform/host/session/output_file.h"

namespace host {

Recorder::Recorder(int fd, std::string fileName) : fd_(fd), fileName_(std::move(fileName)) {
  pending_.reserve(kPendingBytes);
}

std::unique_ptr<Recorder> Recorder::Open(const std::string& fileName, const char* hostName, int frameStepMs) {
  std::string fault;
  const int fd = OpenOutputFile(fileName, fault);
  if (fd < 0) {
    std::fprintf(stderr, "vantel: VANTEL_RECORD=%s: %s\n", fileName.c_str(), fault.c_str());
    return nullptr;
  }
  std::unique_ptr<Recorder> recorder(new Recorder(fd, fileName));
  recorder->pending_ += "# Vantel input script, recorded on the ";
  recorder->pending_ += hostName;
  recorder->pending_ += " host\n# clock ";
  recorder->pending_ += frameStepMs > 0 ? "frame:" + std::to_string(frameStepMs) : std::string("real");
  recorder->pending_ += "\n";
  recorder->Flush();
  return recorder;
}

Recorder::~Recorder() {
  ReleaseHeld();
  Flush();
  close(fd_);
}

void Recorder::Record(ScriptEvent event) {
  event.presentsBefore = presents_;
  NoteHeld(event);
  AppendScriptLine(event, pending_);
}

std::string Recorder::NextShotName() {
  char name[32];
  std::snprintf(name, sizeof name, "shot-%03d.bmp", ++shots_);
  return name;
}

void Recorder::NoteHeld(const ScriptEvent& event) {
  if (event.kind == ScriptEventKind::Key && event.key.virtualKey >= 0 && event.key.virtualKey < 256)
    keys_[event.key.virtualKey] = event.key.down;
  if (event.kind == ScriptEventKind::Button)
    mouseButtons_[event.button == MouseButton::Left ? 0 : 1] = event.action != ButtonAction::Up;
  if (event.kind == ScriptEventKind::Joystick && event.joystick == JoystickAction::Button)
    joyButtons_[event.control] = event.value != 0;
  if (event.kind == ScriptEventKind::Joystick && event.joystick == JoystickAction::Detach)
    std::memset(joyButtons_, 0, sizeof joyButtons_);
}

void Recorder::ReleaseHeld() {
  ++presents_;
  for (int key = 0; key < 256; ++key) {
    if (!keys_[key]) continue;
    ScriptEvent up;
    up.kind = ScriptEventKind::Key;
    up.key = {.virtualKey = key, .scanCode = 0, .down = false, .repeat = false};
    Record(up);
  }
  for (int i = 0; i < 2; ++i) {
    if (!mouseButtons_[i]) continue;
    ScriptEvent up;
    up.kind = ScriptEventKind::Button;
    up.button = i == 0 ? MouseButton::Left : MouseButton::Right;
    up.action = ButtonAction::Up;
    Record(up);
  }
  for (int i = 0; i < JoystickReading::kMaxButtons; ++i) {
    if (!joyButtons_[i]) continue;
    ScriptEvent up;
    up.kind = ScriptEventKind::Joystick;
    up.joystick = JoystickAction::Button;
    up.control = i;
    up.value = 0;
    Record(up);
  }
}

void Recorder::Flush() {
  if (pending_.empty() || failed_) return pending_.clear();
  if (WriteWhole(fd_, pending_.data(), pending_.size())) {
    written_ += pending_.size();
  } else {
    std::fprintf(stderr, "vantel: recording %s: cannot write it: %s\n", fileName_.c_str(), std::strerror(errno));
    failed_ = true;
    NoteWriteFailure();
    if (ftruncate(fd_, static_cast<off_t>(written_)) != 0)
      std::fprintf(stderr, "vantel: recording %s: cannot cut it back to its last whole frame: %s\n", fileName_.c_str(),
                   std::strerror(errno));
  }
  pending_.clear();
}

}  // namespace host
