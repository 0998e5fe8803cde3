// The headless screen: no window; it counts the presents and plays the input script by them.
#pragma once

#include <cstddef>

#include "platform/host/headless/headless_joysticks.h"
#include "platform/host/headless/script_joystick.h"
#include "platform/host/host.h"
#include "platform/host/script/script_events.h"

namespace host {

class HeadlessScreen final : public Screen {
 public:
  // The script's joystick events move these joysticks; those before the first present take effect now, so
  // the joysticks enumerated at start-up include the script's. `endsWithScript`: a script was given, and
  // once it is used up the window is asked to close.
  HeadlessScreen(ScriptEvents script, bool endsWithScript, HeadlessJoysticks& joysticks);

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
  // Once the last has been delivered and the game has presented once more, asks the window to close, with
  // one line on standard error, so a script that is used up ends the run.
  void PumpEvents(EventSink& sink) override;
  // Never waits. While the script has the window minimised, a game presents nothing, so each rest counts as
  // a frame instead and the script's later lines still come; true when one is then due.
  bool RestWhileMinimised() override;
  // Nobody can close a box, so none is shown; the message layer has written its text on standard error.
  void ShowMessageBox(std::string_view /*captionUtf8*/, std::string_view /*textUtf8*/) override {}

 private:
  // Pointer positions are kept on the picture, or on the window before there is one, as on the SDL screen;
  // joystick events move the script's joystick, the rest go to the sink.
  void Deliver(const ScriptEvent& event, EventSink& sink);
  // Whether a line, or the close after the last, waits to be delivered.
  bool SomethingDue() const;

  ScriptEvents script_;
  std::size_t next_ = 0;
  int presents_ = 0;
  bool endsWithScript_;
  bool closeSent_ = false;
  bool minimised_ = false;
  // The presents when the last line so far was delivered.
  int deliveredAt_ = 0;
  int areaWidth_ = 0;
  int areaHeight_ = 0;
  ScriptJoystick stick_;
};

}  // namespace host
