// The SDL sound output: one device mixed in SDL's audio callback, or a silent stand-in while there is none.
#include <SDL2/SDL.h>

#include <atomic>
#include <cstdio>
#include <memory>

#include "platform/faults/faults.h"
#include "platform/host/host_parts.h"
#include "platform/host/sdl/device_request.h"
#include "platform/host/sdl/quiet_standard_error.h"
#include "platform/host/sdl/silent_output.h"

namespace host {
namespace {

void ReportNoOutputOnce(const char* why) {
  static bool reported = false;
  if (reported) return;
  reported = true;
  std::fprintf(stderr, "vantel: no sound output (%s); the game goes on without sound\n", why);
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
  const SDL_AudioSpec wanted = DeviceRequest(*source_, rate != 0 ? rate : kWantedRate);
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
