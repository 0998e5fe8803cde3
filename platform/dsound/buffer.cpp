// Static secondary sound buffers: description checks, locking regions, and the playback controls.
#include "platform/dsound/buffer.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>

#include "platform/dsound/device.h"
#include "platform/faults/faults.h"

namespace dsound {
namespace {

// The format fields PCM uses; a PCM record need not carry the trailing cbSize.
WAVEFORMATEX CopyPcmFormat(const WAVEFORMATEX* format) {
  WAVEFORMATEX copy = {};
  std::memcpy(&copy, format, offsetof(WAVEFORMATEX, cbSize));
  return copy;
}

bool FormatIsPlayable(const WAVEFORMATEX& format) {
  return format.wFormatTag == WAVE_FORMAT_PCM && (format.nChannels == 1 || format.nChannels == 2) &&
         (format.wBitsPerSample == 8 || format.wBitsPerSample == 16) &&
         format.nBlockAlign == format.nChannels * format.wBitsPerSample / 8 &&
         format.nSamplesPerSec >= DSBFREQUENCY_MIN && format.nSamplesPerSec <= DSBFREQUENCY_MAX;
}

SampleLayout LayoutOf(const WAVEFORMATEX& format) {
  if (format.wBitsPerSample == 8) return format.nChannels == 1 ? SampleLayout::Mono8 : SampleLayout::Stereo8;
  return format.nChannels == 1 ? SampleLayout::Mono16 : SampleLayout::Stereo16;
}

}  // namespace

HRESULT CheckDescription(const DSBUFFERDESC* desc, BufferShape& shape) {
  if (desc == nullptr || (desc->dwSize != DSBUFFERDESC_SIZE && desc->dwSize != DSBUFFERDESC1_SIZE))
    return DSERR_INVALIDPARAM;
  if (desc->lpwfxFormat == nullptr || desc->dwBufferBytes < DSBSIZE_MIN || desc->dwBufferBytes > DSBSIZE_MAX)
    return DSERR_INVALIDPARAM;
  const WAVEFORMATEX format = CopyPcmFormat(desc->lpwfxFormat);
  if (!FormatIsPlayable(format)) return DSERR_BADFORMAT;
  shape = {.flags = desc->dwFlags,
           .bytes = desc->dwBufferBytes,
           .blockAlign = format.nBlockAlign,
           .framesPerSecond = format.nSamplesPerSec,
           .layout = LayoutOf(format),
           .silence = static_cast<std::uint8_t>(format.wBitsPerSample == 8 ? 0x80 : 0x00)};
  return DS_OK;
}

std::unique_ptr<Buffer> Buffer::Create(Device& device, const BufferShape& shape) {
  auto* memory = static_cast<std::uint8_t*>(std::malloc(shape.bytes));
  if (memory == nullptr) return nullptr;
  std::unique_ptr<Buffer> buffer(new (std::nothrow) Buffer(device, shape, memory));
  if (buffer == nullptr) std::free(memory);
  return buffer;
}

Buffer::Buffer(Device& device, const BufferShape& shape, std::uint8_t* memory)
    : device_(device), shape_(shape), memory_(memory) {
  voice_.samples = memory_;
  voice_.frames = shape_.bytes / shape_.blockAlign;
  voice_.layout = shape_.layout;
  voice_.step = StepOf(shape_.framesPerSecond, device_.OutputRate());
}

Buffer::~Buffer() { std::free(memory_); }

void Buffer::LastReleased() { device_.DestroyBuffer(this); }

bool Buffer::MadeBy(const com::Object& device) const { return &device_ == &device; }

HRESULT Buffer::GetStatus(DWORD* status) {
  if (status == nullptr) return DSERR_INVALIDPARAM;
  OutputLock lock(device_.Output());
  *status = voice_.playing ? DSBSTATUS_PLAYING | (voice_.looping ? DSBSTATUS_LOOPING : 0) : 0;
  return DS_OK;
}

HRESULT Buffer::GetCurrentPosition(DWORD* play, DWORD* write) {
  OutputLock lock(device_.Output());
  const auto offset = static_cast<DWORD>(voice_.position >> 32) * shape_.blockAlign;
  if (play != nullptr) *play = offset;
  if (write != nullptr) *write = offset;
  return DS_OK;
}

HRESULT Buffer::Lock(DWORD offset, DWORD bytes, LPVOID* first, DWORD* firstBytes, LPVOID* second, DWORD* secondBytes,
                     DWORD /*flags*/) {
  if (auto fault = platform::TakeFault(platform::Fault::SoundBufferLock)) return static_cast<HRESULT>(*fault);
  if (first == nullptr || firstBytes == nullptr || offset >= shape_.bytes || bytes == 0 || bytes > shape_.bytes)
    return DSERR_INVALIDPARAM;
  const DWORD untilEnd = std::min(bytes, shape_.bytes - offset);
  const DWORD wrapped = bytes - untilEnd;
  if (wrapped > 0 && (second == nullptr || secondBytes == nullptr)) return DSERR_INVALIDPARAM;
  if (unwritten_) FillSilenceOutside(offset, untilEnd, wrapped);
  *first = memory_ + offset;
  *firstBytes = untilEnd;
  if (second != nullptr) *second = wrapped > 0 ? memory_ : nullptr;
  if (secondBytes != nullptr) *secondBytes = wrapped;
  return DS_OK;
}

HRESULT Buffer::Unlock(LPVOID /*first*/, DWORD /*firstBytes*/, LPVOID /*second*/, DWORD /*secondBytes*/) {
  return DS_OK;
}

HRESULT Buffer::Play(DWORD /*reserved*/, DWORD /*priority*/, DWORD flags) {
  if (unwritten_) FillSilenceOutside(0, 0, 0);
  OutputLock lock(device_.Output());
  voice_.looping = (flags & DSBPLAY_LOOPING) != 0;
  device_.TheMixer().Start(voice_);
  return DS_OK;
}

HRESULT Buffer::Stop() {
  OutputLock lock(device_.Output());
  device_.TheMixer().Stop(voice_);
  return DS_OK;
}

HRESULT Buffer::SetCurrentPosition(DWORD offset) {
  if (offset >= shape_.bytes) return DSERR_INVALIDPARAM;
  OutputLock lock(device_.Output());
  voice_.position = static_cast<std::uint64_t>(offset / shape_.blockAlign) << 32;
  return DS_OK;
}

HRESULT Buffer::SetPan(LONG pan) {
  if (!Has(DSBCAPS_CTRLPAN)) return DSERR_CONTROLUNAVAIL;
  if (pan < DSBPAN_LEFT || pan > DSBPAN_RIGHT) return DSERR_INVALIDPARAM;
  pan_ = pan;
  UpdateGains();
  return DS_OK;
}

HRESULT Buffer::SetVolume(LONG volume) {
  if (!Has(DSBCAPS_CTRLVOLUME)) return DSERR_CONTROLUNAVAIL;
  if (volume < DSBVOLUME_MIN || volume > DSBVOLUME_MAX) return DSERR_INVALIDPARAM;
  volume_ = volume;
  UpdateGains();
  return DS_OK;
}

HRESULT Buffer::SetFrequency(DWORD frequency) {
  if (!Has(DSBCAPS_CTRLFREQUENCY)) return DSERR_CONTROLUNAVAIL;
  if (frequency != DSBFREQUENCY_ORIGINAL && (frequency < DSBFREQUENCY_MIN || frequency > DSBFREQUENCY_MAX))
    return DSERR_INVALIDPARAM;
  const DWORD rate = frequency == DSBFREQUENCY_ORIGINAL ? shape_.framesPerSecond : frequency;
  const std::uint64_t step = StepOf(rate, device_.OutputRate());
  OutputLock lock(device_.Output());
  voice_.step = step;
  return DS_OK;
}

// The regions a lock hands out are [offset, offset + firstBytes) and [0, secondBytes); a wrapping lock ends at the
// buffer's end, so what lies outside them is [secondBytes, offset) and [offset + firstBytes, end).
void Buffer::FillSilenceOutside(DWORD offset, DWORD firstBytes, DWORD secondBytes) {
  std::memset(memory_ + secondBytes, shape_.silence, offset - secondBytes);
  std::memset(memory_ + offset + firstBytes, shape_.silence, shape_.bytes - offset - firstBytes);
  unwritten_ = false;
}

void Buffer::UpdateGains() {
  const StereoGains gains = GainsOf(volume_, pan_);
  OutputLock lock(device_.Output());
  device_.TheMixer().SetGains(voice_, gains);
}

}  // namespace dsound
