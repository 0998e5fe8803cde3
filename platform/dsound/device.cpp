// The DirectSound device object over the host's audio output, and DirectSoundCreate.
#include "platform/dsound/device.h"

#include <algorithm>
#include <new>

#include "platform/dsound/buffer.h"
#include "platform/faults/faults.h"

namespace dsound {
namespace {

// The one device object alive, or null.
Device* gDevice = nullptr;

}  // namespace

bool Device::OpenOutput() {
  const int rate = output_.Open(*this);
  if (rate <= 0) return false;
  OutputLock lock(output_);
  outputRate_ = rate;
  return true;
}

ULONG Device::AddRef() { return ++references_; }

ULONG Device::Release() {
  if (--references_ > 0) return references_;
  Destroy();
  return 0;
}

HRESULT Device::SetCooperativeLevel(HWND /*window*/, DWORD /*level*/) {
  if (auto fault = platform::TakeFault(platform::Fault::DirectSoundSetCooperativeLevel)) return static_cast<HRESULT>(*fault);
  return DS_OK;
}

HRESULT Device::CreateSoundBuffer(const DSBUFFERDESC* desc, IDirectSoundBuffer** buffer, IUnknown* /*outer*/) {
  if (buffer == nullptr) return DSERR_INVALIDPARAM;
  *buffer = nullptr;
  if (auto fault = platform::TakeFault(platform::Fault::CreateSoundBuffer)) return static_cast<HRESULT>(*fault);
  BufferShape shape;
  if (const HRESULT checked = CheckDescription(desc, shape); checked != DS_OK) return checked;
  Buffer* created = Buffer::Create(*this, shape);
  if (created == nullptr) return DSERR_OUTOFMEMORY;
  buffers_.push_back(created);
  *buffer = created;
  return DS_OK;
}

void Device::Mix(std::int16_t* stereo, int frames) { mixer_.Mix(stereo, frames); }

void Device::DestroyBuffer(Buffer* buffer) {
  {
    OutputLock lock(output_);
    mixer_.Stop(buffer->voice());
  }
  buffers_.erase(std::find(buffers_.begin(), buffers_.end(), buffer));
  buffer->Free();
}

void Device::Destroy() {
  // Once the output is closed nothing mixes any more, so the buffers go without locking.
  output_.Close();
  for (Buffer* buffer : buffers_) buffer->Free();
  if (gDevice == this) gDevice = nullptr;
  delete this;
}

void ResetDirectSound() {
  if (gDevice != nullptr) gDevice->Destroy();
}

}  // namespace dsound

HRESULT DirectSoundCreate(const GUID* device, IDirectSound** object, IUnknown* /*outer*/) {
  if (object == nullptr) return DSERR_INVALIDPARAM;
  *object = nullptr;
  if (auto fault = platform::TakeFault(platform::Fault::DirectSoundCreate)) return static_cast<HRESULT>(*fault);
  if (device != nullptr) return DSERR_NODRIVER;
  if (dsound::gDevice != nullptr) return DSERR_ALLOCATED;
  auto* created = new (std::nothrow) dsound::Device(host::TheAudio());
  if (created == nullptr) return DSERR_OUTOFMEMORY;
  if (!created->OpenOutput()) {
    created->Destroy();
    return DSERR_NODRIVER;
  }
  dsound::gDevice = created;
  *object = created;
  return DS_OK;
}
