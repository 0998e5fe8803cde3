// The session around the host's screen: it counts the presents, drives the frame clock, writes shots, keeps
// the frame presented last, and records the input and the frames when asked.
#include "platform/host/session/session_screen.h"

#include <cstdio>
#include <string>
#include <utility>

#include "platform/host/core/key_codes.h"
#include "platform/host/script/key_names.h"
#include "platform/host/session/output_file.h"
#include "platform/host/session/recording_joysticks.h"
#include "platform/host/session/shot_file.h"

namespace host {
namespace {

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
  void ShotRequested(std::string_view file, int scriptLine) override;

 private:
  // When recording, writes down an event of this kind, its fields filled in by `fill`.
  template <typename Fill>
  void Record(ScriptEventKind kind, Fill fill) {
    Recorder* recorder = session_.ActiveRecorder();
    if (recorder == nullptr) return;
    ScriptEvent event;
    event.kind = kind;
    fill(event);
    recorder->Record(std::move(event));
  }
  void RecordText(ScriptEventKind kind, std::string_view text) {
    Record(kind, [text](ScriptEvent& event) { event.text = std::string(text); });
  }

  EventSink& target_;
  SessionScreen& session_;
};

void SessionSink::MouseMoved(int x, int y) {
  Record(ScriptEventKind::Mouse, [x, y](ScriptEvent& event) {
    event.x = x;
    event.y = y;
  });
  target_.MouseMoved(x, y);
}

void SessionSink::MouseButtonChanged(MouseButton button, ButtonAction action) {
  Record(ScriptEventKind::Button, [button, action](ScriptEvent& event) {
    event.button = button;
    event.action = action;
  });
  target_.MouseButtonChanged(button, action);
}

// Only keys a script can name are recorded. F12 pressed while recording also takes a shot, recorded as a shot
// line so the replay takes the same one.
void SessionSink::KeyChanged(const KeyEvent& key) {
  Recorder* recorder = session_.ActiveRecorder();
  if (recorder != nullptr && !KeyName(key.virtualKey).empty()) {
    Record(ScriptEventKind::Key, [&key](ScriptEvent& event) { event.key = key; });
    if (key.virtualKey == vk::kF12 && key.down && !key.repeat) {
      const std::string shot = session_.NoteF12Shot(recorder->NextShotName());
      session_.TakeShot(shot, 0);
      RecordText(ScriptEventKind::Shot, shot);
    }
  }
  target_.KeyChanged(key);
}

void SessionSink::TextTyped(std::string_view utf8) {
  RecordText(ScriptEventKind::Char, utf8);
  target_.TextTyped(utf8);
}

void SessionSink::ActivationChanged(bool active, bool minimised) {
  const ActivationKind kind = session_.NoteActivation(active, minimised);
  Record(ScriptEventKind::Activation, [kind](ScriptEvent& event) { event.activation = kind; });
  target_.ActivationChanged(active, minimised);
}

void SessionSink::CloseRequested() {
  Record(ScriptEventKind::Close, [](ScriptEvent& /*event*/) {});
  target_.CloseRequested();
}

void SessionSink::ShotRequested(std::string_view file, int scriptLine) {
  if (session_.RepeatsF12Shot(file)) return;
  session_.TakeShot(file, scriptLine);
  RecordText(ScriptEventKind::Shot, file);
}

}  // namespace

SessionScreen::SessionScreen(std::shared_ptr<Screen> inner, Clock& clock, bool keepFrames,
                             std::unique_ptr<Recorder> recorder, std::unique_ptr<GifCapture> capture)
    : inner_(std::move(inner)),
      clock_(clock),
      keepFrames_(keepFrames),
      recorder_(std::move(recorder)),
      capture_(std::move(capture)) {}

void SessionScreen::Present(const Frame& frame) {
  inner_->Present(frame);
  if (keepFrames_) KeepFrame(kept_, frame, std::exchange(keepWhole_, false));
  ++presents_;
  clock_.AdvanceFrameClock();
  if (recorder_) recorder_->SetPresents(presents_);
  if (capture_) capture_->Add(frame, clock_.NowMs());
}

void SessionScreen::PumpEvents(EventSink& sink) {
  SessionSink session(sink, *this);
  inner_->PumpEvents(session);
}

bool SessionScreen::RepeatsF12Shot(std::string_view file) {
  if (f12Shot_.empty() || file != f12Shot_) return false;
  f12Shot_.clear();
  return true;
}

ActivationKind SessionScreen::NoteActivation(bool active, bool minimised) {
  ActivationKind kind = minimised ? ActivationKind::Minimise : ActivationKind::Deactivate;
  if (active) kind = minimised_ ? ActivationKind::Restore : ActivationKind::Activate;
  minimised_ = minimised;
  return kind;
}

void SessionScreen::TakeShot(std::string_view file, int scriptLine) {
  const std::string name(file);
  const std::string fault = WriteShot(FrameOf(kept_), name);
  if (fault.empty()) return;
  NoteWriteFailure();
  if (scriptLine > 0)
    std::fprintf(stderr, "vantel: shot %s (input script line %d): %s\n", name.c_str(), scriptLine, fault.c_str());
  else
    std::fprintf(stderr, "vantel: shot %s: %s\n", name.c_str(), fault.c_str());
}

bool WrapForSession(const Options& options, Parts& parts) {
  const bool headless = options.host == HostKind::Headless;
  std::unique_ptr<Recorder> recorder;
  if (!options.recordFile.empty()) {
    recorder = Recorder::Open(options.recordFile, headless ? "headless" : "SDL", options.frameStepMs);
    if (!recorder) return false;
  }
  std::unique_ptr<GifCapture> capture;
  if (!options.captureFile.empty()) {
    capture = GifCapture::Open(options.captureFile);
    if (!capture) return false;
  }
  if (recorder) parts.joysticks = RecordJoysticks(std::move(parts.joysticks), *recorder);
  // The SDL host keeps a copy only for the shots F12 takes while recording.
  const bool keepFrames = headless || recorder != nullptr;
  parts.session = std::make_shared<SessionScreen>(std::move(parts.screen), TheClock(), keepFrames, std::move(recorder),
                                                  std::move(capture));
  parts.screen = parts.session;
  return true;
}

}  // namespace host
