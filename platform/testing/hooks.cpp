// Test hooks that span the platform layer: the reset to the start state, the clock, the host's parts and the
// frame presented last.
#include "platform/testing/hooks.h"

#include <cstdlib>

#include "platform/ddraw/registry.h"
#include "platform/dinput/registry.h"
#include "platform/dsound/device.h"
#include "platform/host/core/clock.h"
#include "platform/host/host_parts.h"
#include "platform/host/session/session_screen.h"
#include "platform/testing/window_hooks.h"
#include "platform/win32/window_reset.h"

namespace testhooks {

void ResetPlatform() {
  ClearFaults();
  // Each family resets here, before the host it stands on is replaced.
  win32::ResetWindowing();
  ForgetMessageBoxes();
  ddraw::ResetDirectDraw();
  dinput::ResetDirectInput();
  dsound::ResetDirectSound();
  host::StopHost();
  setenv("VANTEL_HOST", "headless", 1);
  host::StartHost();
  UseRealClock();
}

void SetClock(std::uint64_t ms) { host::TheClock().Fix(ms); }

void UseRealClock() { host::TheClock().Unfix(); }

void ReplaceHost(std::unique_ptr<host::Screen> screen, std::unique_ptr<host::Audio> audio,
                 std::unique_ptr<host::Joysticks> joysticks) {
  host::Parts& parts = host::RunningParts();
  if (screen) parts.screen = std::move(screen);
  if (audio) parts.audio = std::move(audio);
  if (joysticks) parts.joysticks = std::move(joysticks);
}

const FrameCopy& LastScreen() {
  static const FrameCopy kNone;
  const host::SessionScreen* session = host::RunningParts().session.get();
  return session != nullptr ? session->LastFrame() : kNone;
}

}  // namespace testhooks
