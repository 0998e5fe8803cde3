// Test hooks that span the platform layer: the reset to the start state and the clock.
#include "platform/testing/hooks.h"

#include <cstdlib>

#include "platform/ddraw/registry.h"
#include "platform/dinput/registry.h"
#include "platform/dsound/device.h"
#include "platform/host/host.h"
#include "platform/win32/window_reset.h"

namespace testhooks {

void ResetPlatform() {
  ClearFaults();
  // Each family resets here, before the host it stands on is replaced.
  win32::ResetWindowing();
  ddraw::ResetDirectDraw();
  dinput::ResetDirectInput();
  dsound::ResetDirectSound();
  host::StopHost();
  setenv("VANTEL_HOST", "headless", 1);
  host::StartHost();
  UseRealClock();
}

void SetClock(std::uint64_t ms) { host::SetTestTime(ms); }

void UseRealClock() { host::UseRealTime(); }

}  // namespace testhooks
