// Host selection from the environment, and the clock shared by both hosts.
#include "platform/host/host.h"

#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/host/host_parts.h"
#include "platform/host/session/session.h"

namespace host {

std::optional<std::uint64_t> gFixedTime;

namespace {

Parts& Current() {
  static Parts parts;
  return parts;
}

enum class RequestedKind { Sdl, Headless, Unknown };

// Unset or empty means the SDL host; a name is taken only as written, so a typo cannot quietly pick a host.
RequestedKind RequestedHost() {
  const char* kind = std::getenv("VANTEL_HOST");
  if (kind == nullptr || *kind == '\0' || std::strcmp(kind, "sdl") == 0) return RequestedKind::Sdl;
  if (std::strcmp(kind, "headless") == 0) return RequestedKind::Headless;
  std::fprintf(stderr, "vantel: unknown VANTEL_HOST \"%s\"; the hosts are sdl (the default) and headless\n", kind);
  return RequestedKind::Unknown;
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
  const RequestedKind kind = RequestedHost();
  if (kind == RequestedKind::Unknown) return false;
  SessionOptions options;
  if (!ReadSessionOptions(options)) return false;
  UseFrameClock(options.frameStepMs);
  options.headless = kind == RequestedKind::Headless;
  if (options.headless) {
    // The joysticks come first: the script plugs its joystick of frame 0 in as the screen starts.
    parts.joysticks = MakeHeadlessJoysticks();
    parts.screen = MakeHeadlessScreen();
    parts.audio = MakeHeadlessAudio();
  } else {
    Options sdlOptions;
    parts.screen = ReadOptions(sdlOptions) ? MakeSdlScreen(sdlOptions) : nullptr;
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
