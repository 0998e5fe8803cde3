// Recording input: events appended as script lines, written out in large pieces, held controls released
// after the end so that a replay ends with nothing held.
#include "platform/host/session/recorder.h"

#include <cerrno>
#include <cstring>

#include "platform/host/script/script_writer.h"

namespace host {
namespace {

constexpr std::size_t kFlushBytes = 1 << 16;

}  // namespace

Recorder::Recorder(std::FILE* file) : file_(file) { pending_.reserve(2 * kFlushBytes); }

std::unique_ptr<Recorder> Recorder::Open(const std::string& fileName, const char* hostName, int frameStepMs) {
  std::FILE* file = std::fopen(fileName.c_str(), "wb");
  if (file == nullptr) {
    std::fprintf(stderr, "vantel: VANTEL_RECORD=%s: cannot create it: %s\n", fileName.c_str(), std::strerror(errno));
    return nullptr;
  }
  std::unique_ptr<Recorder> recorder(new Recorder(file));
  recorder->pending_ += "# Vantel input script, recorded on the ";
  recorder->pending_ += hostName;
  recorder->pending_ += " host\n# clock ";
  recorder->pending_ += frameStepMs > 0 ? "frame:" + std::to_string(frameStepMs) : std::string("real");
  recorder->pending_ += "\n";
  return recorder;
}

Recorder::~Recorder() {
  ReleaseHeld();
  Flush();
  if (std::fclose(file_) != 0)
    std::fprintf(stderr, "vantel: the recording could not be written: %s\n", std::strerror(errno));
}

void Recorder::Record(ScriptEvent event) {
  event.presentsBefore = presents_;
  NoteHeld(event);
  AppendScriptLine(event, pending_);
  if (pending_.size() >= kFlushBytes) Flush();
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
  if (!pending_.empty()) std::fwrite(pending_.data(), 1, pending_.size(), file_);
  pending_.clear();
}

}  // namespace host
