// A static secondary sound buffer: its sample memory, its controls, and the voice the mixer plays it with.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/com/object.h"
#include "platform/dsound/dsound.h"
#include "platform/dsound/mixer.h"

namespace dsound {

class Device;

// What a buffer keeps of its description once created.
struct BufferShape {
  DWORD flags;
  DWORD bytes;
  WORD blockAlign;
  DWORD framesPerSecond;
  SampleLayout layout;
  // The byte a frame of silence is made of.
  std::uint8_t silence;
};

// Checks a description as the device does; on success fills `shape` from it.
HRESULT CheckDescription(const DSBUFFERDESC* desc, BufferShape& shape);

class Buffer final : public com::Counted<IDirectSoundBuffer> {
 public:
  // A stopped buffer that plays silence until written, or null when its memory cannot be had.
  static std::unique_ptr<Buffer> Create(Device& device, const BufferShape& shape);
  ~Buffer() override;

  HRESULT GetStatus(DWORD* status) override;
  HRESULT GetCurrentPosition(DWORD* play, DWORD* write) override;
  HRESULT Lock(DWORD offset, DWORD bytes, LPVOID* first, DWORD* firstBytes, LPVOID* second, DWORD* secondBytes,
               DWORD flags) override;
  HRESULT Unlock(LPVOID first, DWORD firstBytes, LPVOID second, DWORD secondBytes) override;
  HRESULT Play(DWORD reserved, DWORD priority, DWORD flags) override;
  HRESULT Stop() override;
  HRESULT SetCurrentPosition(DWORD offset) override;
  HRESULT SetPan(LONG pan) override;
  HRESULT SetVolume(LONG volume) override;
  HRESULT SetFrequency(DWORD frequency) override;

  Voice& TheVoice() { return voice_; }

 private:
  Buffer(Device& device, const BufferShape& shape, std::uint8_t* memory);
  // Stops the buffer and has the device free it.
  void LastReleased() override;
  bool MadeBy(const com::Object& device) const override;
  bool Has(DWORD control) const { return (shape_.flags & control) != 0; }
  void UpdateGains();
  // Gives every sample byte outside the regions of a lock the silence value, once, before anything reads them.
  void FillSilenceOutside(DWORD offset, DWORD firstBytes, DWORD secondBytes);

  Device& device_;
  const BufferShape shape_;
  std::uint8_t* const memory_;
  // A new buffer's samples are left unwritten so that loading a sound writes its memory once: the first lock hands
  // its regions to the caller to fill and only the rest gets silence, and a play before any lock silences all.
  bool unwritten_ = true;
  LONG volume_ = DSBVOLUME_MAX;
  LONG pan_ = DSBPAN_CENTER;
  Voice voice_;
};

}  // namespace dsound
