// The headless host: its screen, sound output and joysticks made together, the screen moving its own joysticks.
#pragma once

#include <memory>
#include <utility>

#include "platform/host/core/options.h"
#include "platform/host/headless/headless_audio.h"
#include "platform/host/headless/headless_joysticks.h"
#include "platform/host/headless/headless_screen.h"

namespace host {

struct HeadlessHost {
  HeadlessHost(ScriptEvents script, bool endsWithScript) : screen(std::move(script), endsWithScript, joysticks) {}
  HeadlessHost(const HeadlessHost&) = delete;
  HeadlessHost& operator=(const HeadlessHost&) = delete;

  // Made before the screen, which plugs the script's joystick in as it starts.
  HeadlessJoysticks joysticks;
  HeadlessAudio audio;
  HeadlessScreen screen;
};

// The headless host playing the script the options name, read now; null after one line on standard error
// naming the file and the fault.
std::shared_ptr<HeadlessHost> StartHeadlessHost(const Options& options);

}  // namespace host
