// Host selection from the environment, and the clock shared by both hosts.
#include "platform/host/host.h"

#include <time.h>

#include "platform/cpu.h"
#include "platform/host/core/options.h"
#include "platform/host/host_parts.h"
#include "platform/host/session/session.h"

namespace host {

std::optional<std::uint64_t> gFixedTime;

namespace {

Parts& Current() {
  static Parts parts;
  return parts;
}

// The frame clock: a step of 0 leaves the real clock in charge.
std::uint64_t gFrameStep = 0;
std::uint64_t gFrameTime = 0;

void EnsureStarted() {
  if (!Current().screen) StartHost();
}

}  // namespace

// The monotonic clock's own count, which on Linux starts at boot, so a game sees the long-running counter
// it expects rather than one that starts near zero with the process.
std::uint64_t NowMs() {
  if (gFixedTime) return *gFixedTime;
  if (gFrameStep != 0) return gFrameTime;
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::uint64_t>(now.tv_sec) * 1000 + static_cast<std::uint64_t>(now.tv_nsec) / 1000000;
}

void UseFrameClock(int stepMs) {
  gFrameStep = static_cast<std::uint64_t>(stepMs);
  gFrameTime = kFrameClockStart;
}

void AdvanceFrameClock() { gFrameTime += gFrameStep; }

bool StartHost() {
  Parts& parts = Current();
  if (parts.screen) return true;
  Options settings;
  if (!ReadOptions(settings)) return false;
  cpu::SetLevelAtStart(settings.simd);
  SessionOptions options;
  if (!ReadSessionOptions(options)) return false;
  UseFrameClock(options.frameStepMs);
  options.headless = settings.host == HostKind::Headless;
  if (options.headless) {
    // The joysticks come first: the script plugs its joystick of frame 0 in as the screen starts.
    parts.joysticks = MakeHeadlessJoysticks();
    parts.screen = MakeHeadlessScreen();
    parts.audio = MakeHeadlessAudio();
  } else {
    parts.screen = MakeSdlScreen();
    parts.audio = MakeSdlAudio();
    parts.joysticks = MakeSdlJoysticks();
  }
  // A screen that could not start (a bad input script) has said why; nothing of the host stays up.
  if (parts.screen != nullptr && WrapForSession(options, parts.screen, parts.joysticks)) return true;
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
