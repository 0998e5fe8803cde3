// The headless screen: no window; it counts the presents and plays the input script by them.
#include "platform/host/headless/headless_screen.h"

#include <algorithm>
#include <utility>

#include "platform/host/core/picture_fit.h"
#include "platform/host/core/signals.h"
#include "platform/host/script/script_delivery.h"

namespace host {
namespace {

bool AtStart(const ScriptEvent& event) { return event.presentsBefore == 0 && event.kind == ScriptEventKind::Joystick; }

}  // namespace

HeadlessScreen::HeadlessScreen(std::vector<ScriptEvent> script, HeadlessJoysticks& joysticks)
    : script_(std::move(script)), stick_(joysticks) {
  CatchCloseSignals();
  for (const ScriptEvent& event : script_)
    if (AtStart(event)) stick_.Apply(event);
  script_.erase(std::remove_if(script_.begin(), script_.end(), AtStart), script_.end());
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
  while (next_ < script_.size() && script_[next_].presentsBefore <= presents_) Deliver(script_[next_++], sink);
}

void HeadlessScreen::Deliver(const ScriptEvent& event, EventSink& sink) {
  if (event.kind == ScriptEventKind::Mouse)
    sink.MouseMoved(ClampToPicture(event.x, areaWidth_), ClampToPicture(event.y, areaHeight_));
  else if (event.kind == ScriptEventKind::Joystick)
    stick_.Apply(event);
  else
    DeliverScriptEvent(event, sink);
}

}  // namespace host
