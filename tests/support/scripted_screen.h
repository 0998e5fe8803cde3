// A host screen for tests that drives the machine's events from a callback, once per pump.
#pragma once

#include <functional>
#include <memory>

#include "platform/host/host.h"
#include "platform/testing/hooks.h"
#include "platform/testing/quiet_screen.h"

namespace testscreen {

// Called on every PumpEvents with the sink and the pump's number, counting from 1.
using PumpScript = std::function<void(host::EventSink& sink, int pump)>;

class ScriptedScreen : public testhooks::QuietScreen {
 public:
  explicit ScriptedScreen(PumpScript script) : script_(std::move(script)) {}
  void PumpEvents(host::EventSink& sink) override {
    if (script_) script_(sink, ++pumps_);
  }
  void Present(const host::Frame& /*frame*/) override { ++presents_; }
  int Presents() const { return presents_; }

 private:
  PumpScript script_;
  int pumps_ = 0;
  int presents_ = 0;
};

// Installs a scripted screen as the host's screen and returns it (owned by the host).
inline ScriptedScreen* Install(PumpScript script) {
  auto screen = std::make_unique<ScriptedScreen>(std::move(script));
  ScriptedScreen* raw = screen.get();
  testhooks::ReplaceHost(std::move(screen), nullptr, nullptr);
  return raw;
}

}  // namespace testscreen
