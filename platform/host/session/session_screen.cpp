// The session around the host's screen: it counts the presents, drives the frame clock, writes shots, and
// records the input and the frames when asked.
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "platform/host/session/gif_capture.h"
#include "platform/host/core/key_codes.h"
#include "platform/host/session/recorder.h"
#include "platform/host/session/screen_capture.h"
#include "platform/host/session/session.h"
#include "platform/host/session/shot_file.h"

namespace host {
namespace {

class SessionScreen;

// Hands every event on to the game's sink, writing it down first when recording.
class SessionSink final : public EventSink {
 public:
  SessionSink(EventSink& target, SessionScreen& session) : target_(target), session_(session) {}
  void MouseMoved(int x, int y) override;
  void MouseButtonChanged(MouseButton button, ButtonAction action) override;
  void KeyChanged(const KeyEvent& key) override;
  void TextTyped(std::string_view utf8) override;
  void ActivationChanged(bool active, bool minimised) override;
  void CloseRequested() override;
  void ShotRequested(std::string_view file) override;

 private:
  EventSink& target_;
  SessionScreen& session_;
};

class SessionScreen final : public Screen {
 public:
  SessionScreen(std::unique_ptr<Screen> inner, bool headless, std::unique_ptr<Recorder> recorder,
                std::unique_ptr<GifCapture> capture)
      : inner_(std::move(inner)), headless_(headless), recorder_(std::move(recorder)), capture_(std::move(capture)) {}

  bool OpenWindow(std::string_view title, int width, int height, const Icon& icon) override {
    return inner_->OpenWindow(title, width, height, icon);
  }
  void SetWindowVisible(bool visible) override { inner_->SetWindowVisible(visible); }
  void CloseWindow() override { inner_->CloseWindow(); }
  void SetWindowTitle(std::string_view titleUtf8) override { inner_->SetWindowTitle(titleUtf8); }
  // The first present in a new mode is kept whole.
  bool SetDisplayMode(int width, int height, int bitsPerPixel) override {
    keepWhole_ = true;
    return inner_->SetDisplayMode(width, height, bitsPerPixel);
  }
  void Present(const Frame& frame) override;
  void PumpEvents(EventSink& sink) override {
    SessionSink session(sink, *this);
    inner_->PumpEvents(session);
  }
  // The rest only waits; what arrives during it is handed out, and recorded, by the next PumpEvents.
  bool RestWhileMinimised() override { return inner_->RestWhileMinimised(); }
  void ShowMessageBox(std::string_view captionUtf8, std::string_view textUtf8) override {
    inner_->ShowMessageBox(captionUtf8, textUtf8);
  }

  Recorder* ActiveRecorder() { return recorder_.get(); }
  // How the host's activation change reads as a script line: coming back from minimised is a restore.
  ActivationKind NoteActivation(bool active, bool minimised) {
    ActivationKind kind = minimised ? ActivationKind::Minimise : ActivationKind::Deactivate;
    if (active) kind = minimised_ ? ActivationKind::Restore : ActivationKind::Activate;
    minimised_ = minimised;
    return kind;
  }
  // Writes the frame presented last to the file, from the headless host's copy of it or from the session's own.
  void TakeShot(std::string_view file) {
    const std::string name(file);
    WriteShot(FrameOf(headless_ ? HeadlessCapture() : kept_), name.c_str());
  }

 private:
  std::unique_ptr<Screen> inner_;
  bool headless_;
  std::unique_ptr<Recorder> recorder_;
  std::unique_ptr<GifCapture> capture_;
  int presents_ = 0;
  bool minimised_ = false;
  // On the SDL host while recording, a copy of the frame presented last, for the shots F12 takes: the display
  // lends its pixels only for the length of a present, and the screen surface may be gone by the next event.
  ScreenCapture kept_;
  bool keepWhole_ = true;
};

void RecordText(Recorder& recorder, ScriptEventKind kind, std::string_view text) {
  ScriptEvent event;
  event.kind = kind;
  event.text = std::string(text);
  recorder.Record(std::move(event));
}

void SessionScreen::Present(const Frame& frame) {
  inner_->Present(frame);
  if (!headless_ && recorder_) KeepFrame(kept_, frame, std::exchange(keepWhole_, false));
  ++presents_;
  AdvanceFrameClock();
  if (recorder_) recorder_->SetFrame(presents_);
  if (capture_) capture_->Add(frame, NowMs());
}

void SessionSink::MouseMoved(int x, int y) {
  if (Recorder* recorder = session_.ActiveRecorder()) {
    ScriptEvent event;
    event.kind = ScriptEventKind::Mouse;
    event.x = x;
    event.y = y;
    recorder->Record(std::move(event));
  }
  target_.MouseMoved(x, y);
}

void SessionSink::MouseButtonChanged(MouseButton button, ButtonAction action) {
  if (Recorder* recorder = session_.ActiveRecorder()) {
    ScriptEvent event;
    event.kind = ScriptEventKind::Button;
    event.button = button;
    event.action = action;
    recorder->Record(std::move(event));
  }
  target_.MouseButtonChanged(button, action);
}

// F12 pressed while recording also takes a shot, recorded as a shot line so the replay takes the same one.
void SessionSink::KeyChanged(const KeyEvent& key) {
  Recorder* recorder = session_.ActiveRecorder();
  if (recorder != nullptr && !KeyName(key.virtualKey).empty()) {
    ScriptEvent event;
    event.kind = ScriptEventKind::Key;
    event.key = key;
    recorder->Record(std::move(event));
    if (key.virtualKey == vk::kF12 && key.down && !key.repeat) {
      const std::string shot = recorder->NextShotName();
      session_.TakeShot(shot);
      RecordText(*recorder, ScriptEventKind::Shot, shot);
    }
  }
  target_.KeyChanged(key);
}

void SessionSink::TextTyped(std::string_view utf8) {
  if (Recorder* recorder = session_.ActiveRecorder()) RecordText(*recorder, ScriptEventKind::Char, utf8);
  target_.TextTyped(utf8);
}

void SessionSink::ActivationChanged(bool active, bool minimised) {
  const ActivationKind kind = session_.NoteActivation(active, minimised);
  if (Recorder* recorder = session_.ActiveRecorder()) {
    ScriptEvent event;
    event.kind = ScriptEventKind::Activation;
    event.activation = kind;
    recorder->Record(std::move(event));
  }
  target_.ActivationChanged(active, minimised);
}

void SessionSink::CloseRequested() {
  if (Recorder* recorder = session_.ActiveRecorder()) {
    ScriptEvent event;
    event.kind = ScriptEventKind::Close;
    recorder->Record(std::move(event));
  }
  target_.CloseRequested();
}

void SessionSink::ShotRequested(std::string_view file) {
  session_.TakeShot(file);
  if (Recorder* recorder = session_.ActiveRecorder()) RecordText(*recorder, ScriptEventKind::Shot, file);
}

// "frame:<ms>" with a whole number of milliseconds from 1 to 1000; 0 for "real"; -1 for anything else.
int FrameStepOf(std::string_view clock) {
  if (clock == "real") return 0;
  constexpr std::string_view kPrefix = "frame:";
  if (clock.substr(0, kPrefix.size()) != kPrefix) return -1;
  const std::string_view digits = clock.substr(kPrefix.size());
  int step = 0;
  const auto [end, fault] = std::from_chars(digits.data(), digits.data() + digits.size(), step);
  if (fault != std::errc{} || end != digits.data() + digits.size() || step < 1 || step > 1000) return -1;
  return step;
}

std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

}  // namespace

bool ReadSessionOptions(SessionOptions& options) {
  const std::string clock = Variable("VANTEL_CLOCK");
  options.frameStepMs = clock.empty() ? 0 : FrameStepOf(clock);
  if (options.frameStepMs < 0) {
    std::fprintf(stderr, "vantel: VANTEL_CLOCK=%s: expected real or frame:<ms>, <ms> a whole number from 1 to 1000\n",
                 clock.c_str());
    return false;
  }
  options.recordFile = Variable("VANTEL_RECORD");
  options.captureFile = Variable("VANTEL_CAPTURE");
  return true;
}

bool WrapForSession(const SessionOptions& options, std::unique_ptr<Screen>& screen,
                    std::unique_ptr<Joysticks>& joysticks) {
  std::unique_ptr<Recorder> recorder;
  if (!options.recordFile.empty()) {
    recorder = Recorder::Open(options.recordFile, options.headless ? "headless" : "SDL", options.frameStepMs);
    if (!recorder) return false;
  }
  std::unique_ptr<GifCapture> capture;
  if (!options.captureFile.empty()) {
    capture = GifCapture::Open(options.captureFile);
    if (!capture) return false;
  }
  if (recorder) joysticks = RecordJoysticks(std::move(joysticks), *recorder);
  screen =
      std::make_unique<SessionScreen>(std::move(screen), options.headless, std::move(recorder), std::move(capture));
  return true;
}

}  // namespace host
