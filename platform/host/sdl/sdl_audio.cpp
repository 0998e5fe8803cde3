// The SDL sound output: one device mixed in SDL's audio callback, or a silent stand-in while there is none.
#include <SDL2/SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>

#include "platform/faults/faults.h"
#include "platform/host/host_parts.h"

namespace host {
namespace {

constexpr int kWantedRate = 48000;
constexpr int kWantedFrames = 512;

// SDL's audio callback: the device wants `bytes` of interleaved stereo 16-bit samples.
void PullFromSource(void* source, Uint8* stream, int bytes) {
  static_cast<AudioSource*>(source)->Mix(reinterpret_cast<std::int16_t*>(stream), bytes / 4);
}

// SDL's audio back ends (ALSA above all) print their probing on standard error, several lines on a machine
// with no sound card. Standard error points at /dev/null while SDL looks for a device, so the only line left
// is ours.
class QuietStandardError {
 public:
  QuietStandardError() : saved_(dup(STDERR_FILENO)) {
    std::fflush(stderr);
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
    if (null >= 0) close(null);
  }
  ~QuietStandardError() {
    std::fflush(stderr);
    if (saved_ < 0) return;
    dup2(saved_, STDERR_FILENO);
    close(saved_);
  }
  QuietStandardError(const QuietStandardError&) = delete;
  QuietStandardError& operator=(const QuietStandardError&) = delete;

 private:
  const int saved_;
};

void ReportNoOutputOnce(const char* why) {
  static bool reported = false;
  if (reported) return;
  reported = true;
  std::fprintf(stderr, "vantel: no sound output (%s); the game goes on without sound\n", why);
}

// Plays nothing, but pulls from the source at the real rate so that sounds start, advance and end on time.
// Whatever the game can see of the sounds it reads under Lock, so Lock first pulls every frame due by now. The
// thread only bounds how much one Lock may have to catch up: it wakes now and then while something plays, and
// not at all while nothing does, until a change under Lock starts a sound.
class SilentOutput {
 public:
  SilentOutput(AudioSource& source, int rate) : source_(source), rate_(rate), thread_([this] { Run(); }) {}
  ~SilentOutput() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
  }
  void Lock() {
    mutex_.lock();
    CatchUp();
  }
  void Unlock() {
    const bool started = resting_ && !source_.Idle();
    mutex_.unlock();
    if (started) wake_.notify_all();
  }

 private:
  using Clock = std::chrono::steady_clock;
  // How often the thread catches up while something plays: the most one Lock has to mix.
  static constexpr std::chrono::milliseconds kPlayingWake{100};

  void Run();
  // Pulls every frame the time since the start has made due; frames due while nothing plays are skipped.
  // Called with the mutex held.
  void CatchUp();

  AudioSource& source_;
  const int rate_;
  const Clock::time_point start_ = Clock::now();
  std::uint64_t pulled_ = 0;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  // The thread waits without a deadline because nothing plays.
  bool resting_ = false;
  std::int16_t chunk_[2 * kWantedFrames] = {};
  // Last, so that it starts once everything it uses is ready.
  std::thread thread_;
};

void SilentOutput::CatchUp() {
  const auto elapsedUs = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start_).count();
  const std::uint64_t due = static_cast<std::uint64_t>(elapsedUs) * static_cast<std::uint64_t>(rate_) / 1000000;
  while (pulled_ < due && !source_.Idle()) {
    const int frames = static_cast<int>(std::min<std::uint64_t>(kWantedFrames, due - pulled_));
    source_.Mix(chunk_, frames);
    pulled_ += static_cast<std::uint64_t>(frames);
  }
  pulled_ = std::max(pulled_, due);
}

void SilentOutput::Run() {
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    CatchUp();
    resting_ = source_.Idle();
    if (resting_)
      wake_.wait(lock);
    else
      wake_.wait_for(lock, kPlayingWake);
    resting_ = false;
  }
}

// SDL's device thread tells of devices plugged in; the game's thread acts on it at its next Lock.
int WatchForAddedDevices(void* added, SDL_Event* event) {
  if (event->type == SDL_AUDIODEVICEADDED && event->adevice.iscapture == 0)
    static_cast<std::atomic<bool>*>(added)->store(true);
  return 1;
}

// A device that is unplugged stops pulling; the game then goes on with the silent output, at the same rate, and
// the default device is opened again at once or when one is added. Both are noticed as the game locks, the only
// time the game can see how far its sounds have played.
class SdlAudio : public Audio {
 public:
  ~SdlAudio() override { Close(); }

  int Open(AudioSource& source) override;
  void Close() override;
  void Lock() override;
  void Unlock() override;

 private:
  // Starts SDL's audio; false after saying why the machine has no sound output.
  bool StartSubsystem();
  // Opens the default device paused, at `rate` when not 0; the rate it plays at, or 0 with SDL's reason.
  int OpenDevice(int rate);
  // Whether the device stopped on its own (unplugged) or a test removed it.
  bool DeviceGone();
  // Closes the gone device and goes on silently from the frame it reached.
  void LoseDevice();
  // Opens the default device again; the silent output hands over once the new one has been opened.
  void Reopen();

  AudioSource* source_ = nullptr;
  int rate_ = 0;
  bool subsystem_ = false;
  SDL_AudioDeviceID device_ = 0;
  std::unique_ptr<SilentOutput> silent_;
  // The device was lost and has not come back.
  bool lost_ = false;
  std::atomic<bool> deviceAdded_ = false;
};

int SdlAudio::Open(AudioSource& source) {
  Close();
  source_ = &source;
  rate_ = StartSubsystem() ? OpenDevice(0) : 0;
  if (device_ != 0) {
    SDL_PauseAudioDevice(device_, 0);
    return rate_;
  }
  rate_ = kWantedRate;
  silent_ = std::make_unique<SilentOutput>(source, rate_);
  return rate_;
}

void SdlAudio::Close() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  device_ = 0;
  silent_.reset();
  if (subsystem_) {
    SDL_DelEventWatch(WatchForAddedDevices, &deviceAdded_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  subsystem_ = false;
  lost_ = false;
  source_ = nullptr;
}

void SdlAudio::Lock() {
  if (device_ != 0 && DeviceGone()) {
    LoseDevice();
    Reopen();
  } else if (lost_ && deviceAdded_.exchange(false)) {
    Reopen();
  }
  if (device_ != 0)
    SDL_LockAudioDevice(device_);
  else if (silent_)
    silent_->Lock();
}

void SdlAudio::Unlock() {
  if (device_ != 0)
    SDL_UnlockAudioDevice(device_);
  else if (silent_)
    silent_->Unlock();
}

bool SdlAudio::StartSubsystem() {
  {
    QuietStandardError quiet;
    subsystem_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  }
  if (!subsystem_) {
    ReportNoOutputOnce(SDL_GetError());
    return false;
  }
  SDL_AddEventWatch(WatchForAddedDevices, &deviceAdded_);
  return true;
}

int SdlAudio::OpenDevice(int rate) {
  const SDL_AudioSpec wanted = {.freq = rate != 0 ? rate : kWantedRate,
                                .format = AUDIO_S16SYS,
                                .channels = 2,
                                .silence = 0,
                                .samples = kWantedFrames,
                                .padding = 0,
                                .size = 0,
                                .callback = PullFromSource,
                                .userdata = source_};
  SDL_AudioSpec obtained = {};
  // SDL converts to the device's own sample format and channels; only the rate and period may differ, and the
  // rate only on the first opening, since the mixer keeps the rate it was given.
  const int changes = SDL_AUDIO_ALLOW_SAMPLES_CHANGE | (rate != 0 ? 0 : SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (platform::TakeFault(platform::Fault::SoundDeviceRemoved)) {
    SDL_SetError("the device was removed");
  } else {
    QuietStandardError quiet;
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, changes);
  }
  if (device_ != 0) return obtained.freq;
  if (rate == 0) ReportNoOutputOnce(SDL_GetError());
  return 0;
}

bool SdlAudio::DeviceGone() {
  return SDL_GetAudioDeviceStatus(device_) == SDL_AUDIO_STOPPED ||
         platform::TakeFault(platform::Fault::SoundDeviceRemoved).has_value();
}

void SdlAudio::LoseDevice() {
  SDL_CloseAudioDevice(device_);
  device_ = 0;
  silent_ = std::make_unique<SilentOutput>(*source_, rate_);
  lost_ = true;
  // Devices added before now were there when it went; the one to wait for comes after.
  deviceAdded_ = false;
  std::fprintf(stderr, "vantel: the sound device was removed; sound goes on silently until a device is back\n");
}

void SdlAudio::Reopen() {
  if (OpenDevice(rate_) == 0) return;
  // Every frame due until the new device starts is pulled, so no sound skips or lingers across the gap.
  silent_->Lock();
  silent_->Unlock();
  silent_.reset();
  lost_ = false;
  SDL_PauseAudioDevice(device_, 0);
  std::fprintf(stderr, "vantel: sound is back on the default device\n");
}

}  // namespace

std::unique_ptr<Audio> MakeSdlAudio() { return std::make_unique<SdlAudio>(); }

}  // namespace host
