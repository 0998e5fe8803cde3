// The device request that pulls from the mixer.
#include "platform/host/sdl/device_request.h"

namespace host {
namespace {

// Short periods keep the time from a play to the first sample heard to a few milliseconds.
constexpr int kWantedFrames = 512;

// SDL's audio callback: the device wants `bytes` of interleaved stereo 16-bit samples.
void PullFromSource(void* source, Uint8* stream, int bytes) {
  static_cast<AudioSource*>(source)->Mix(reinterpret_cast<std::int16_t*>(stream), bytes / 4);
}

}  // namespace

SDL_AudioSpec DeviceRequest(AudioSource& source, int rate) {
  return {.freq = rate,
          .format = AUDIO_S16SYS,
          .channels = 2,
          .silence = 0,
          .samples = kWantedFrames,
          .padding = 0,
          .size = 0,
          .callback = PullFromSource,
          .userdata = &source};
}

}  // namespace host
