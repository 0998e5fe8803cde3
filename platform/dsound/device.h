// The DirectSound device object: owns the output it opened on the host, the mixer and every buffer it made.
#pragma once

#include "platform/com/registry.h"
#include "platform/dsound/dsound.h"
#include "platform/dsound/mixer.h"
#include "platform/host/host.h"

namespace dsound {

class Buffer;

// Holds the host output locked for its lifetime: the mixer's state changes only under it, and briefly.
class OutputLock {
 public:
  explicit OutputLock(host::Audio& output) : output_(output) { output_.Lock(); }
  ~OutputLock() { output_.Unlock(); }
  OutputLock(const OutputLock&) = delete;
  OutputLock& operator=(const OutputLock&) = delete;

 private:
  host::Audio& output_;
};

class Device final : public com::Counted<IDirectSound>, public host::AudioSource {
 public:
  explicit Device(host::Audio& output) : output_(output) {}
  // Closes the output also when the device goes with the process rather than by Destroy, so that nothing
  // mixes from it once it is gone.
  ~Device() override { output_.Close(); }
  // Opens the host output with this device as its source; false when there is none.
  bool OpenOutput();

  HRESULT SetCooperativeLevel(HWND window, DWORD level) override;
  HRESULT CreateSoundBuffer(const DSBUFFERDESC* desc, IDirectSoundBuffer** buffer, IUnknown* outer) override;

  // Called by the host output, on its own thread or within the output's Lock, under the output's lock.
  void Mix(std::int16_t* stereo, int frames) override;
  bool Idle() override { return mixer_.Idle(); }

  host::Audio& Output() { return output_; }
  Mixer& TheMixer() { return mixer_; }
  int OutputRate() const { return outputRate_; }
  // Called by a buffer whose last reference went: it stops and is freed.
  void DestroyBuffer(Buffer* buffer);
  // Closes the output and frees every buffer and the device, whatever their references.
  void Destroy();

 private:
  void LastReleased() override { Destroy(); }

  host::Audio& output_;
  Mixer mixer_;
  int outputRate_ = 0;
};

// Owns the device object and its buffers. The device's last Release takes every buffer along, whatever
// their counts.
com::Registry& Objects();

// Frees the device object alive, if any, with its buffers, so the next test starts with none.
void ResetDirectSound();

}  // namespace dsound
