// The SDL sound output in a browser: SDL's browser audio while the page's audio runs, and the mix pulled at the
// real rate and dropped while it does not, so that sounds start, advance and end on time all along.
#include <SDL2/SDL.h>
#include <emscripten.h>
#include <emscripten/eventloop.h>

#include <cstdio>
#include <optional>

#include "platform/host/host_parts.h"
#include "platform/host/sdl/device_request.h"
#include "platform/host/sdl/real_time_pull.h"

namespace host {
namespace {

// How often a timer catches up while the page's audio does not run: the most one Lock has to mix.
constexpr double kCatchUpPeriodMs = 100;

// A browser starts the page's audio only after a click or a key, and may suspend it later; meanwhile SDL's
// browser audio pulls nothing.
EM_JS(int, PageAudioRuns, (), {
  var context = Module.SDL2 && Module.SDL2.audioContext;
  return context && context.state == "running" ? 1 : 0;
});

// Whatever the game can see of the sounds it reads under Lock, so Lock first catches up on the unheard time;
// the timer only bounds how much that may be.
class PageAudio : public Audio {
 public:
  ~PageAudio() override { Close(); }

  int Open(AudioSource& source) override {
    Close();
    source_ = &source;
    rate_ = OpenDevice(source);
    timer_ = emscripten_set_interval(OnTimer, kCatchUpPeriodMs, this);
    return rate_;
  }

  void Close() override {
    if (timer_ != 0) {
      emscripten_clear_interval(timer_);
      timer_ = 0;
    }
    if (device_ != 0) {
      SDL_CloseAudioDevice(device_);
      device_ = 0;
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    source_ = nullptr;
    unheard_.reset();
  }

  void Lock() override {
    if (device_ != 0) SDL_LockAudioDevice(device_);
    CatchUp();
  }

  void Unlock() override {
    if (device_ != 0) SDL_UnlockAudioDevice(device_);
  }

 private:
  static void OnTimer(void* audio) { static_cast<PageAudio*>(audio)->CatchUp(); }

  void CatchUp() {
    if (source_ == nullptr) return;
    if (device_ != 0 && PageAudioRuns() != 0) {
      unheard_.reset();
      return;
    }
    if (!unheard_) unheard_.emplace(*source_, rate_);
    unheard_->CatchUp();
  }

  // The device's rate, or the wanted rate after saying why the page has no sound output.
  int OpenDevice(AudioSource& source);

  SDL_AudioDeviceID device_ = 0;
  AudioSource* source_ = nullptr;
  int rate_ = kWantedRate;
  long timer_ = 0;
  // The mix pulled from the moment the page's audio stopped running, while it does not.
  std::optional<RealTimePull> unheard_;
};

int PageAudio::OpenDevice(AudioSource& source) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
    const SDL_AudioSpec wanted = DeviceRequest(source, kWantedRate);
    SDL_AudioSpec obtained = {};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained,
                                  SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
    if (device_ != 0) {
      SDL_PauseAudioDevice(device_, 0);
      return obtained.freq;
    }
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  std::fprintf(stderr, "vantel: no sound output (%s); the game goes on without sound\n", SDL_GetError());
  return kWantedRate;
}

}  // namespace

std::unique_ptr<Audio> MakeSdlAudio() { return std::make_unique<PageAudio>(); }

}  // namespace host
