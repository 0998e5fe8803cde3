// Test hooks of the sound family: the objects alive, and what the headless output has played.
#include "platform/dsound/device.h"
#include "platform/host/headless/headless_host.h"
#include "platform/host/host_parts.h"
#include "platform/testing/hooks.h"

namespace testhooks {

int LiveDirectSoundObjects() { return dsound::Objects().Count(); }

int SoundOutputRate() { return host::kHeadlessAudioRate; }

std::vector<std::int16_t> TakeSoundOutput() {
  host::HeadlessHost* headless = host::RunningParts().headless.get();
  return headless != nullptr ? headless->audio.TakePlayed() : std::vector<std::int16_t>{};
}

}  // namespace testhooks
