// The headless screen: no window; it keeps the last picture for tests and plays the input script.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "platform/host/headless/headless_joysticks.h"
#include "platform/host/host_parts.h"
#include "platform/host/script/input_script.h"
#include "platform/host/core/picture_fit.h"
#include "platform/host/session/screen_capture.h"
#include "platform/host/core/signals.h"

namespace host {
namespace {

ScreenCapture gCapture;

class HeadlessScreen : public Screen {
 public:
  explicit HeadlessScreen(std::vector<ScriptEvent> script);

  // There is no window: opening one always works, and showing, hiding and closing it change nothing. The
  // window's size, and then the mode's, is what pointer positions are kept on.
  bool OpenWindow(std::string_view title, int width, int height, const Icon& icon) override;
  void SetWindowVisible(bool /*visible*/) override {}
  void CloseWindow() override {}
  void SetWindowTitle(std::string_view /*titleUtf8*/) override {}
  // Any mode is taken; the capture keeps each picture at the size it is presented.
  bool SetDisplayMode(int width, int height, int bitsPerPixel) override;
  void Present(const Frame& frame) override;
  // Delivers the script's events whose frame has been reached: those of frame N after the N-th present.
  void PumpEvents(EventSink& sink) override;
  // Runs flat out whatever the window's state: a minimised window does not rest.
  bool RestWhileMinimised() override { return false; }
  // Nobody can close a box, so none is shown; the message layer has written its text on standard error.
  void ShowMessageBox(std::string_view /*captionUtf8*/, std::string_view /*textUtf8*/) override {}

 private:
  // Pointer positions are kept on the picture, or on the window before there is one, as on the SDL screen;
  // joystick events move the script's joystick, the rest go to the sink.
  void Deliver(const ScriptEvent& event, EventSink& sink);
  // Moves the script's joystick as the event says.
  void ApplyJoystick(const ScriptEvent& event);

  std::vector<ScriptEvent> script_;
  std::size_t next_ = 0;
  int areaWidth_ = 0;
  int areaHeight_ = 0;
  // The headless joystick the script plugged in, or -1.
  int stick_ = -1;
  // Set by a new mode: the next present is copied whole, whatever rows it marks.
  bool copyWhole_ = true;
};

bool HeadlessScreen::OpenWindow(std::string_view /*title*/, int width, int height, const Icon& /*icon*/) {
  areaWidth_ = width;
  areaHeight_ = height;
  return true;
}

bool HeadlessScreen::SetDisplayMode(int width, int height, int /*bitsPerPixel*/) {
  areaWidth_ = width;
  areaHeight_ = height;
  copyWhole_ = true;
  return true;
}

bool AtStart(const ScriptEvent& event) { return event.frame == 0 && event.kind == ScriptEventKind::Joystick; }

// The joystick events of frame 0 take effect now, so the joysticks enumerated at start-up include the script's.
HeadlessScreen::HeadlessScreen(std::vector<ScriptEvent> script) : script_(std::move(script)) {
  gCapture = {};
  for (const ScriptEvent& event : script_)
    if (AtStart(event)) ApplyJoystick(event);
  script_.erase(std::remove_if(script_.begin(), script_.end(), AtStart), script_.end());
}

// A joystick from the script: the same make for the same name, so one plugged back in is recognised.
JoystickInfo ScriptStickInfo(const ScriptEvent& event) {
  JoystickInfo info{};
  std::snprintf(info.name, sizeof info.name, "%s", event.text.empty() ? "Script joystick" : event.text.c_str());
  std::uint32_t hash = 2166136261u;
  for (const char c : std::string_view(info.name)) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  std::memcpy(info.product, "vantel-stick", 12);
  std::memcpy(info.product + 12, &hash, sizeof hash);
  info.axisCount = event.axes;
  info.buttonCount = event.buttons;
  info.hatCount = event.hats;
  return info;
}

void HeadlessScreen::ApplyJoystick(const ScriptEvent& event) {
  if (event.joystick == JoystickAction::Attach) {
    if (stick_ >= 0) DetachHeadlessJoystick(stick_);
    stick_ = AttachHeadlessJoystick(ScriptStickInfo(event));
    return;
  }
  if (event.joystick == JoystickAction::Detach) {
    if (stick_ >= 0) DetachHeadlessJoystick(stick_);
    stick_ = -1;
    return;
  }
  HeadlessStick* stick = FindHeadlessJoystick(stick_);
  if (stick == nullptr) return;
  JoystickReading& reading = stick->reading;
  if (event.joystick == JoystickAction::Axis) reading.axes[event.control] = static_cast<std::int16_t>(event.value);
  if (event.joystick == JoystickAction::Button) reading.buttons[event.control] = event.value != 0;
  if (event.joystick == JoystickAction::Hat) reading.hats[event.control] = event.value;
}

void HeadlessScreen::Present(const Frame& frame) {
  // After a new mode the next present is copied whole, whatever rows it marks.
  KeepFrame(gCapture, frame, std::exchange(copyWhole_, false));
}

void HeadlessScreen::PumpEvents(EventSink& sink) {
  if (TakeCloseSignal()) sink.CloseRequested();
  while (next_ < script_.size() && script_[next_].frame <= gCapture.presents) Deliver(script_[next_++], sink);
}

void HeadlessScreen::Deliver(const ScriptEvent& event, EventSink& sink) {
  if (event.kind == ScriptEventKind::Mouse)
    sink.MouseMoved(ClampToPicture(event.x, areaWidth_), ClampToPicture(event.y, areaHeight_));
  else if (event.kind == ScriptEventKind::Joystick)
    ApplyJoystick(event);
  else
    DeliverScriptEvent(event, sink);
}

// Reads the script VANTEL_INPUT names; false after one line on standard error naming the file and the fault.
bool LoadScript(std::vector<ScriptEvent>& events) {
  const char* path = std::getenv("VANTEL_INPUT");
  if (path == nullptr || *path == '\0') {
    // Nothing will end such a run on its own, so whoever started it is told how to.
    std::fprintf(stderr,
                 "vantel: headless with no VANTEL_INPUT script: the game runs until it is closed; Ctrl+C ends it\n");
    return true;
  }
  std::string text;
  if (const std::string fault = ReadScriptFile(path, text); !fault.empty()) {
    std::fprintf(stderr, "vantel: input script %s: %s\n", path, fault.c_str());
    return false;
  }
  ParsedScript parsed = ParseInputScript(text);
  if (parsed.errorLine != 0) {
    std::fprintf(stderr, "vantel: input script %s, line %d: %s\n", path, parsed.errorLine, parsed.error.c_str());
    return false;
  }
  events = std::move(parsed.events);
  return true;
}

}  // namespace

const ScreenCapture& HeadlessCapture() { return gCapture; }

std::unique_ptr<Screen> MakeHeadlessScreen() {
  CatchCloseSignals();
  std::vector<ScriptEvent> script;
  if (!LoadScript(script)) return nullptr;
  return std::make_unique<HeadlessScreen>(std::move(script));
}

}  // namespace host
