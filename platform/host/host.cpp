// Host selection from the environment, and the clock shared by both hosts.
#include "platform/host/host.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/host/host_parts.h"

namespace host {

std::optional<std::uint64_t> gFixedTime;

namespace {

Parts& Current() {
  static Parts parts;
  return parts;
}

bool HeadlessRequested() {
  const char* kind = std::getenv("VANTEL_HOST");
  return kind != nullptr && std::strcmp(kind, "headless") == 0;
}

void EnsureStarted() {
  if (!Current().screen) StartHost();
}

}  // namespace

std::uint64_t NowMs() {
  if (gFixedTime) return *gFixedTime;
  using namespace std::chrono;
  static const steady_clock::time_point start = steady_clock::now();
  return static_cast<std::uint64_t>(duration_cast<milliseconds>(steady_clock::now() - start).count());
}

bool StartHost() {
  Parts& parts = Current();
  if (parts.screen) return true;
  if (HeadlessRequested()) {
    parts.screen = MakeHeadlessScreen();
    parts.audio = MakeHeadlessAudio();
    parts.joysticks = MakeHeadlessJoysticks();
  } else {
    parts.screen = MakeSdlScreen();
    parts.audio = MakeSdlAudio();
    parts.joysticks = MakeSdlJoysticks();
  }
  // A screen that could not start (a bad input script) has said why; nothing of the host stays up.
  if (parts.screen != nullptr) return true;
  StopHost();
  return false;
}

Parts& RunningParts() {
  EnsureStarted();
  return Current();
}

void StopHost() {
  Parts& parts = Current();
  parts.joysticks.reset();
  parts.audio.reset();
  parts.screen.reset();
}

Screen& TheScreen() {
  EnsureStarted();
  return *Current().screen;
}

Audio& TheAudio() {
  EnsureStarted();
  return *Current().audio;
}

Joysticks& TheJoysticks() {
  EnsureStarted();
  return *Current().joysticks;
}

}  // namespace host
