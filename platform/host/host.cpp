// Host selection from the environment, and the clock shared by both hosts.
#include "platform/host/host.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/host/host_parts.h"

namespace host {
namespace {

struct Parts {
  std::unique_ptr<Screen> screen;
  std::unique_ptr<Audio> audio;
  std::unique_ptr<Joysticks> joysticks;
};

Parts& Current() {
  static Parts parts;
  return parts;
}

bool gTestTimeSet = false;
std::uint64_t gTestTime = 0;

bool HeadlessRequested() {
  const char* kind = std::getenv("VANTEL_HOST");
  return kind != nullptr && std::strcmp(kind, "headless") == 0;
}

void EnsureStarted() {
  if (!Current().screen) StartHost();
}

}  // namespace

std::uint64_t NowMs() {
  if (gTestTimeSet) return gTestTime;
  using namespace std::chrono;
  static const steady_clock::time_point start = steady_clock::now();
  return static_cast<std::uint64_t>(duration_cast<milliseconds>(steady_clock::now() - start).count());
}

void SetTestTime(std::uint64_t ms) {
  gTestTime = ms;
  gTestTimeSet = true;
}

void UseRealTime() { gTestTimeSet = false; }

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

void ReplaceHost(std::unique_ptr<Screen> screen, std::unique_ptr<Audio> audio, std::unique_ptr<Joysticks> joysticks) {
  EnsureStarted();
  Parts& parts = Current();
  if (screen) parts.screen = std::move(screen);
  if (audio) parts.audio = std::move(audio);
  if (joysticks) parts.joysticks = std::move(joysticks);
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
