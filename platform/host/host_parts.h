// Inside the host: the SDL host's part factories and the parts running now. The host selection and the test
// hooks use them.
#pragma once

#include <memory>

#include "platform/host/core/options.h"
#include "platform/host/host.h"

namespace host {

std::unique_ptr<Screen> MakeSdlScreen(const Options& options);
std::unique_ptr<Audio> MakeSdlAudio();
std::unique_ptr<Joysticks> MakeSdlJoysticks();

struct HeadlessHost;
class SessionScreen;

// The parts the host runs on. A test may swap the screen, audio or joysticks; the session and the headless
// host stay as they were started until the host stops.
struct Parts {
  std::shared_ptr<Screen> screen;
  std::shared_ptr<Audio> audio;
  std::shared_ptr<Joysticks> joysticks;
  // The session the screen was put in, which keeps the frame presented last.
  std::shared_ptr<SessionScreen> session;
  // On the headless host, the host itself, whose sound output and joysticks the test hooks reach; null on the
  // SDL host.
  std::shared_ptr<HeadlessHost> headless;
};

// The running parts, after starting the host from the environment if it is not running.
Parts& RunningParts();

}  // namespace host
