// Test hooks of the sound family: what the headless output has played.
#include "platform/host/headless_audio.h"
#include "platform/testing/hooks.h"

namespace testhooks {

int SoundOutputRate() { return host::kHeadlessAudioRate; }

std::vector<std::int16_t> TakeSoundOutput() { return host::TakeHeadlessAudio(); }

}  // namespace testhooks
