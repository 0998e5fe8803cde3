// The SDL sound output in a browser: SDL's browser audio while the page's audio runs, and the mix pulled at the
// real rate and dropped while it does not, so that sounds start, advance and end on time all along.
#include <SDL2/SDL.h>
#include <emscripten.h>
#include <emscripten/eventloop.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "platform/host/host_parts.h"

namespace host {
namespace {

constexpr int kWantedRate = 48000;
constexpr int kWantedFrames = 512;
// How often a timer catches up while the page's audio does not run: the most one Lock has to mix.
constexpr double kCatchUpPeriodMs = 100;

// SDL's audio callback: the device wants `bytes` of interleaved stereo 16-bit samples.
void PullFromSource(void* source, Uint8* stream, int bytes) {
  static_cast<AudioSource*>(source)->Mix(reinterpret_cast<std::int16_t*>(stream), bytes / 4);
}

// A browser starts the page's audio only after a click or a key, and may suspend it later; meanwhile SDL's
// browser audio pulls nothing.
EM_JS(int, PageAudioRuns, (), {
  var context = Module.SDL2 && Module.SDL2.audioContext;
  return context && context.state == "running" ? 1 : 0;
});

// The mix no one hears, pulled at the real rate from the moment the page's audio stopped running.
class UnheardTime {
 public:
  // Pulls every frame due by now; frames due while nothing plays are skipped.
  void CatchUp(AudioSource& source, int rate);
  // The page's audio runs: it pulls from here on.
  void End() { running_ = false; }

 private:
  using Clock = std::chrono::steady_clock;
  bool running_ = false;
  Clock::time_point start_;
  std::uint64_t pulled_ = 0;
  std::int16_t chunk_[2 * kWantedFrames] = {};
};

void UnheardTime::CatchUp(AudioSource& source, int rate) {
  const Clock::time_point now = Clock::now();
  if (!running_) {
    running_ = true;
    start_ = now;
    pulled_ = 0;
  }
  const auto elapsedUs = std::chrono::duration_cast<std::chrono::microseconds>(now - start_).count();
  const std::uint64_t due = static_cast<std::uint64_t>(elapsedUs) * static_cast<std::uint64_t>(rate) / 1000000;
  while (pulled_ < due && !source.Idle()) {
    const int frames = static_cast<int>(std::min<std::uint64_t>(kWantedFrames, due - pulled_));
    source.Mix(chunk_, frames);
    pulled_ += static_cast<std::uint64_t>(frames);
  }
  pulled_ = std::max(pulled_, due);
}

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
    unheard_.End();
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
    if (device_ != 0 && PageAudioRuns() != 0)
      unheard_.End();
    else
      unheard_.CatchUp(*source_, rate_);
  }

  // The device's rate, or the wanted rate after saying why the page has no sound output.
  int OpenDevice(AudioSource& source);

  SDL_AudioDeviceID device_ = 0;
  AudioSource* source_ = nullptr;
  int rate_ = kWantedRate;
  long timer_ = 0;
  UnheardTime unheard_;
};

int PageAudio::OpenDevice(AudioSource& source) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
    const SDL_AudioSpec wanted = {.freq = kWantedRate,
                                  .format = AUDIO_S16SYS,
                                  .channels = 2,
                                  .silence = 0,
                                  .samples = kWantedFrames,
                                  .padding = 0,
                                  .size = 0,
                                  .callback = PullFromSource,
                                  .userdata = &source};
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
