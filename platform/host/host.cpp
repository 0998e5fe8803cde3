// Starting the host the options choose, and the running parts the platform families reach.
#include "platform/host/host.h"

#include "platform/cpu.h"
#include "platform/host/core/clock.h"
#include "platform/host/core/options.h"
#include "platform/host/headless/headless_host.h"
#include "platform/host/host_parts.h"
#include "platform/host/session/output_file.h"
#include "platform/host/session/session_screen.h"
#include "platform/kernel/open_failures.h"

namespace host {
namespace {

Parts& Current() {
  static Parts parts;
  return parts;
}

void EnsureStarted() {
  if (!Current().screen) StartHost();
}

// Makes the chosen host's parts; false when its screen could not start (a bad input script, a present path
// the SDL screen does not know), having said why.
bool MakeParts(const Options& options, Parts& parts) {
  if (options.host == HostKind::Headless) {
    parts.headless = StartHeadlessHost(options);
    if (!parts.headless) return false;
    // Each part is the headless host's own, and keeps the whole host alive while it is in use.
    parts.screen = std::shared_ptr<Screen>(parts.headless, &parts.headless->screen);
    parts.audio = std::shared_ptr<Audio>(parts.headless, &parts.headless->audio);
    parts.joysticks = std::shared_ptr<Joysticks>(parts.headless, &parts.headless->joysticks);
    return true;
  }
  parts.screen = MakeSdlScreen(options);
  parts.audio = MakeSdlAudio();
  parts.joysticks = MakeSdlJoysticks();
  return parts.screen != nullptr;
}

}  // namespace

bool StartHost() {
  Parts& parts = Current();
  if (parts.screen) return true;
  Options options;
  if (!ReadOptions(options)) return false;
  cpu::SetLevelAtStart(options.simd);
  kernel::SetOpenFailuresQuiet(options.quietFiles);
  TheClock().UseFrameClock(options.frameStepMs);
  // Nothing of a host that could not start stays up.
  if (MakeParts(options, parts) && WrapForSession(options, parts)) return true;
  StopHost();
  return false;
}

Parts& RunningParts() {
  EnsureStarted();
  return Current();
}

// The joysticks go first, as they may record into the session's recorder.
bool StopHost() {
  Parts& parts = Current();
  parts.joysticks.reset();
  parts.audio.reset();
  parts.screen.reset();
  parts.session.reset();
  parts.headless.reset();
  return !TakeWriteFailure();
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
