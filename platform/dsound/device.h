// The DirectSound device object: owns the output it opened on the host, the mixer and every buffer it made.
#pragma once

#include <vector>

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

class Device final : public IDirectSound, public host::AudioSource {
 public:
  explicit Device(host::Audio& output) : output_(output) {}
  // Opens the host output with this device as its source; false when there is none.
  bool OpenOutput();

  ULONG AddRef() override;
  ULONG Release() override;
  HRESULT SetCooperativeLevel(HWND window, DWORD level) override;
  HRESULT CreateSoundBuffer(const DSBUFFERDESC* desc, IDirectSoundBuffer** buffer, IUnknown* outer) override;

  // Called by the host output, on its own thread, under the output's lock.
  void Mix(std::int16_t* stereo, int frames) override;

  host::Audio& output() { return output_; }
  Mixer& mixer() { return mixer_; }
  int outputRate() const { return outputRate_; }
  // Called by a buffer whose last reference went: it stops and is freed.
  void DestroyBuffer(Buffer* buffer);
  // Closes the output and frees every buffer and the device, whatever their references.
  void Destroy();

 private:
  ~Device() = default;

  host::Audio& output_;
  Mixer mixer_;
  int outputRate_ = 0;
  ULONG references_ = 1;
  std::vector<Buffer*> buffers_;
};

// Frees the device object alive, if any, with its buffers, so the next test starts with none.
void ResetDirectSound();

}  // namespace dsound
