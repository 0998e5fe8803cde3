// The headless screen: no window; it counts the presents and plays the input script by them.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/host/headless/headless_joysticks.h"
#include "platform/host/headless/script_joystick.h"
#include "platform/host/host.h"
#include "platform/host/script/script_event.h"

namespace host {

class HeadlessScreen final : public Screen {
 public:
  // The script's joystick events move these joysticks; those before the first present take effect now, so
  // the joysticks enumerated at start-up include the script's.
  HeadlessScreen(std::vector<ScriptEvent> script, HeadlessJoysticks& joysticks);

  // There is no window: opening one always works, and showing, hiding and closing it change nothing. The
  // window's size, and then the mode's, is what pointer positions are kept on.
  bool OpenWindow(std::string_view title, int width, int height, const Icon& icon) override;
  void SetWindowVisible(bool /*visible*/) override {}
  void CloseWindow() override {}
  void SetWindowTitle(std::string_view /*titleUtf8*/) override {}
  // Any mode is taken.
  bool SetDisplayMode(int width, int height, int bitsPerPixel) override;
  // Nothing is shown; the present is only counted.
  void Present(const Frame& /*frame*/) override { ++presents_; }
  // Delivers the script's events whose presents have been reached: those of frame N after the N-th present.
  void PumpEvents(EventSink& sink) override;
  // Runs flat out whatever the window's state: a minimised window does not rest.
  bool RestWhileMinimised() override { return false; }
  // Nobody can close a box, so none is shown; the message layer has written its text on standard error.
  void ShowMessageBox(std::string_view /*captionUtf8*/, std::string_view /*textUtf8*/) override {}

 private:
  // Pointer positions are kept on the picture, or on the window before there is one, as on the SDL screen;
  // joystick events move the script's joystick, the rest go to the sink.
  void Deliver(const ScriptEvent& event, EventSink& sink);

  std::vector<ScriptEvent> script_;
  std::size_t next_ = 0;
  int presents_ = 0;
  int areaWidth_ = 0;
  int areaHeight_ = 0;
  ScriptJoystick stick_;
};

}  // namespace host
