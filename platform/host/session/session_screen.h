// The session around the host's screen: it counts the presents, drives the frame clock, writes shots, keeps
// the frame presented last where it is needed, and records the input and the frames when asked.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "platform/host/core/clock.h"
#include "platform/host/core/options.h"
#include "platform/host/host.h"
#include "platform/host/host_parts.h"
#include "platform/host/script/script_event.h"
#include "platform/host/session/frame_copy.h"
#include "platform/host/session/gif_capture.h"
#include "platform/host/session/recorder.h"

namespace host {

class SessionScreen final : public Screen {
 public:
  // `keepFrames`: whether a copy of each presented frame is kept, for the shots and for tests to read.
  SessionScreen(std::shared_ptr<Screen> inner, Clock& clock, bool keepFrames, std::unique_ptr<Recorder> recorder,
                std::unique_ptr<GifCapture> capture);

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
  void PumpEvents(EventSink& sink) override;
  // The rest only waits; what arrives during it is handed out, and recorded, by the next PumpEvents.
  bool RestWhileMinimised() override { return inner_->RestWhileMinimised(); }
  void ShowMessageBox(std::string_view captionUtf8, std::string_view textUtf8) override {
    inner_->ShowMessageBox(captionUtf8, textUtf8);
  }

  // The copy of the frame presented last; empty (no presents) until one is presented, and on the SDL host
  // while nothing is recorded.
  const FrameCopy& LastFrame() const { return kept_; }

  Recorder* ActiveRecorder() { return recorder_.get(); }
  // How the host's activation change reads as a script line: coming back from minimised is a restore.
  ActivationKind NoteActivation(bool active, bool minimised);
  // F12 pressed while recording takes a shot of this name. A replayed recording's shot line that names it
  // again is the same shot, taken and recorded once, so re-recording a replay gives the same script.
  const std::string& NoteF12Shot(std::string name) { return f12Shot_ = std::move(name); }
  // Whether the script's shot is the one F12 has just taken; it is then neither taken nor recorded again.
  bool RepeatsF12Shot(std::string_view file);
  // Writes the frame presented last to the file; a failure is reported, naming the script's line when it
  // came from one (0 when not), and fails the run.
  void TakeShot(std::string_view file, int scriptLine);

 private:
  std::shared_ptr<Screen> inner_;
  Clock& clock_;
  bool keepFrames_;
  std::unique_ptr<Recorder> recorder_;
  std::unique_ptr<GifCapture> capture_;
  int presents_ = 0;
  bool minimised_ = false;
  // A copy of the frame presented last: the display lends its pixels only for the length of a present, and on
  // the SDL host the screen surface may be gone by the next event.
  FrameCopy kept_;
  bool keepWhole_ = true;
  std::string f12Shot_;
};

// Puts the session around the parts' screen and joysticks: the presents are counted, the frame clock
// advanced, shots written, and input and frames recorded as the options ask. False after a message when a
// file the options name cannot be made.
bool WrapForSession(const Options& options, Parts& parts);

}  // namespace host
