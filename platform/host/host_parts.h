// Inside the host: each host's part factories, the parts running now, and the fixed time that stands in for
// the clock. The host selection and the test hooks use them.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/host/core/options.h"
#include "platform/host/host.h"

namespace host {

std::unique_ptr<Screen> MakeSdlScreen(const Options& options);
std::unique_ptr<Audio> MakeSdlAudio();
std::unique_ptr<Joysticks> MakeSdlJoysticks();

std::unique_ptr<Screen> MakeHeadlessScreen();
std::unique_ptr<Audio> MakeHeadlessAudio();
std::unique_ptr<Joysticks> MakeHeadlessJoysticks();

// The parts the host runs on.
struct Parts {
  std::unique_ptr<Screen> screen;
  std::unique_ptr<Audio> audio;
  std::unique_ptr<Joysticks> joysticks;
};

// The running parts, after starting the host from the environment if it is not running; a part may be swapped.
Parts& RunningParts();

// When set, NowMs answers this instead of reading the clock.
extern std::optional<std::uint64_t> gFixedTime;

}  // namespace host
