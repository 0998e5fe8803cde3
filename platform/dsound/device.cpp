// The DirectSound device object over the host's audio output, and DirectSoundCreate.
#include "platform/dsound/device.h"

#include <memory>
#include <new>

#include "platform/dsound/buffer.h"
#include "platform/faults/faults.h"

namespace dsound {
namespace {

// The one device object alive, or null.
Device* gDevice = nullptr;

}  // namespace

com::Registry& Objects() {
  static com::Registry objects;
  return objects;
}

bool Device::OpenOutput() {
  const int rate = output_.Open(*this);
  if (rate <= 0) return false;
  OutputLock lock(output_);
  outputRate_ = rate;
  return true;
}

HRESULT Device::SetCooperativeLevel(HWND /*window*/, DWORD /*level*/) {
  if (auto fault = platform::TakeFault(platform::Fault::DirectSoundSetCooperativeLevel))
    return static_cast<HRESULT>(*fault);
  return DS_OK;
}

HRESULT Device::CreateSoundBuffer(const DSBUFFERDESC* desc, IDirectSoundBuffer** buffer, IUnknown* /*outer*/) {
  if (buffer == nullptr) return DSERR_INVALIDPARAM;
  *buffer = nullptr;
  if (auto fault = platform::TakeFault(platform::Fault::CreateSoundBuffer)) return static_cast<HRESULT>(*fault);
  BufferShape shape;
  if (const HRESULT checked = CheckDescription(desc, shape); checked != DS_OK) return checked;
  std::unique_ptr<Buffer> created = Buffer::Create(*this, shape);
  if (created == nullptr) return DSERR_OUTOFMEMORY;
  *buffer = Objects().Keep(std::move(created));
  return DS_OK;
}

void Device::Mix(std::int16_t* stereo, int frames) { mixer_.Mix(stereo, frames); }

void Device::DestroyBuffer(Buffer* buffer) {
  {
    OutputLock lock(output_);
    mixer_.Remove(buffer->TheVoice());
  }
  Objects().Discard(buffer);
}

void Device::Destroy() {
  // Once the output is closed nothing mixes any more, so the buffers go without locking.
  output_.Close();
  Objects().DiscardObjectsOf(*this);
  if (gDevice == this) gDevice = nullptr;
  Objects().Discard(this);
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
  std::unique_ptr<dsound::Device> made(new (std::nothrow) dsound::Device(host::TheAudio()));
  if (made == nullptr) return DSERR_OUTOFMEMORY;
  dsound::Device* created = dsound::Objects().Keep(std::move(made));
  if (!created->OpenOutput()) {
    created->Destroy();
    return DSERR_NODRIVER;
  }
  dsound::gDevice = created;
  *object = created;
  return DS_OK;
}
