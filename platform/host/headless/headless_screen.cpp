// The headless screen: no window; it counts the presents and plays the input script by them.
#include "platform/host/headless/headless_screen.h"

#include <cstdio>
#include <utility>

#include "platform/host/core/picture_fit.h"
#include "platform/host/core/signals.h"
#include "platform/host/script/script_delivery.h"

namespace host {
namespace {

// A joystick event before the first present, which the screen applies as it starts.
bool AtStart(const ScriptEvents& script, std::size_t i) {
  return script.PresentsBefore(i) == 0 && script.Kind(i) == ScriptEventKind::Joystick;
}

}  // namespace

HeadlessScreen::HeadlessScreen(ScriptEvents script, bool endsWithScript, HeadlessJoysticks& joysticks)
    : script_(std::move(script)), endsWithScript_(endsWithScript), stick_(joysticks) {
  CatchCloseSignals();
  // The loop stops at the first event due after a present, so it relies on the script being in
  // present order. It leaves next_ alone; PumpEvents later steps over the events applied here.
  for (std::size_t i = 0; i < script_.size() && script_.PresentsBefore(i) == 0; ++i)
    if (AtStart(script_, i)) stick_.Apply(script_[i]);
}

bool HeadlessScreen::OpenWindow(std::string_view /*title*/, int width, int height, const Icon& /*icon*/) {
  areaWidth_ = width;
  areaHeight_ = height;
  return true;
}

bool HeadlessScreen::SetDisplayMode(int width, int height, int /*bitsPerPixel*/) {
  areaWidth_ = width;
  areaHeight_ = height;
  return true;
}

void HeadlessScreen::PumpEvents(EventSink& sink) {
  if (TakeCloseSignal()) sink.CloseRequested();
  // An event with three presents before it goes out at the first pump where presents_ is 3 or
  // more.
  for (; next_ < script_.size() && script_.PresentsBefore(next_) <= presents_; ++next_) {
    deliveredAt_ = presents_;
    if (!AtStart(script_, next_)) Deliver(script_[next_], sink);
  }
  // The strict comparison leaves the game one present to act on the last event: delivered at 5
  // presents, the close waits for 6. With a given but empty script, deliveredAt_ stays 0 and the
  // close follows the first present.
  if (endsWithScript_ && !closeSent_ && next_ == script_.size() && presents_ > deliveredAt_) {
    closeSent_ = true;
    // An empty script has no last event, and size() - 1 would wrap around.
    const int lastFrame = script_.empty() ? 0 : script_.PresentsBefore(script_.size() - 1);
    std::fprintf(stderr, "vantel: the input script ended at frame %d; closing the game\n", lastFrame);
    sink.CloseRequested();
  }
}

bool HeadlessScreen::RestWhileMinimised() {
  if (!minimised_) return false;
  ++presents_;
  return SomethingDue();
}

// Mirrors the two conditions in PumpEvents without delivering anything, so a rest reports true
// just when the next pump has script work to do.
bool HeadlessScreen::SomethingDue() const {
  if (next_ < script_.size()) return script_.PresentsBefore(next_) <= presents_;
  return endsWithScript_ && !closeSent_ && presents_ > deliveredAt_;
}

void HeadlessScreen::Deliver(const ScriptEvent& event, EventSink& sink) {
  if (event.kind == ScriptEventKind::Mouse)
    sink.MouseMoved(ClampToPicture(event.x, areaWidth_), ClampToPicture(event.y, areaHeight_));
  else if (event.kind == ScriptEventKind::Joystick)
    stick_.Apply(event);
  else
    DeliverScriptEvent(event, sink);
  // Any other activation clears the flag, after which RestWhileMinimised stops counting rests as
  // presents.
  if (event.kind == ScriptEventKind::Activation) minimised_ = event.activation == ActivationKind::Minimise;
}

}  // namespace host
