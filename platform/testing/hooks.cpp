// Test hooks that span the platform layer: the reset to the start state, the clock and the host's parts.
#include "platform/testing/hooks.h"

#include <cstdlib>

#include "platform/ddraw/registry.h"
#include "platform/dinput/registry.h"
#include "platform/dsound/device.h"
#include "platform/host/headless/headless_audio.h"
#include "platform/host/host_parts.h"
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
  host::ClearHeadlessAudio();
  host::StopHost();
  setenv("VANTEL_HOST", "headless", 1);
  host::StartHost();
  UseRealClock();
}

void SetClock(std::uint64_t ms) { host::gFixedTime = ms; }

void UseRealClock() { host::gFixedTime.reset(); }

void ReplaceHost(std::unique_ptr<host::Screen> screen, std::unique_ptr<host::Audio> audio,
                 std::unique_ptr<host::Joysticks> joysticks) {
  host::Parts& parts = host::RunningParts();
  if (screen) parts.screen = std::move(screen);
  if (audio) parts.audio = std::move(audio);
  if (joysticks) parts.joysticks = std::move(joysticks);
}

}  // namespace testhooks
