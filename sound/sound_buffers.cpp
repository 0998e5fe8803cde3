// The sound device and the table of sound buffers: loading WAV files into slots and playing them.
#include "sound/sound_buffers.h"

#include <new>

#include "app/app_state.h"

IDirectSound* pDirectSound = nullptr;
IDirectSoundBuffer* SoundBuffer[SoundSlotCount] = {};
Wave* pWave = nullptr;
int SoundCount = 0;

namespace {

constexpr DWORD kBufferFlags = DSBCAPS_STATIC | DSBCAPS_CTRLFREQUENCY | DSBCAPS_CTRLPAN | DSBCAPS_CTRLVOLUME;

// Reports the failed step; the program ends, and the caller returns the false given here.
bool Fail(const char* step) {
  FatalError(hMainWnd, step);
  return false;
}

void DestroyWave() {
  delete pWave;
  pWave = nullptr;
}

void ReleaseSlot(int slot) {
  if (SoundBuffer[slot] == nullptr) return;
  SoundBuffer[slot]->Release();
  SoundBuffer[slot] = nullptr;
}

// Copies the whole sound of the open reader into the buffer, which is exactly as long.
bool CopySamples(IDirectSoundBuffer* buffer, Wave& wave) {
  const DWORD size = wave.GetDataSize();
  wave.Rewind();
  LPVOID first = nullptr;
  LPVOID second = nullptr;
  DWORD firstBytes = 0;
  DWORD secondBytes = 0;
  if (buffer->Lock(0, size, &first, &firstBytes, &second, &secondBytes, 0) != DS_OK) return false;
  wave.Read(first, size);
  buffer->Unlock(first, size, nullptr, 0);
  return true;
}

// The slot's buffer, or null for a slot out of range or empty.
IDirectSoundBuffer* LoadedBuffer(int slot) {
  if (slot < 0 || slot >= SoundSlotCount) return nullptr;
  return SoundBuffer[slot];
}

}  // namespace

bool InitDirectSound(HWND window) {
  if (DirectSoundCreate(nullptr, &pDirectSound, nullptr) != DS_OK) return false;
  return pDirectSound->SetCooperativeLevel(window, DSSCL_PRIORITY) == DS_OK;
}

bool LoadSound(int* slot, const char* path) {
  const int index = *slot;
  if (index < 0 || index >= SoundSlotCount) return false;
  if (pDirectSound == nullptr) return false;
  DestroyWave();
  pWave = new (std::nothrow) Wave;
  if (pWave == nullptr) return Fail("pWave");
  if (!pWave->Open(path)) return Fail("pWave-Open sounds");
  ReleaseSlot(index);
  const DSBUFFERDESC desc = {.dwSize = DSBUFFERDESC_SIZE,
                             .dwFlags = kBufferFlags,
                             .dwBufferBytes = pWave->GetDataSize(),
                             .dwReserved = 0,
                             .lpwfxFormat = pWave->GetFormat(),
                             .guid3DAlgorithm = {}};
  if (pDirectSound->CreateSoundBuffer(&desc, &SoundBuffer[index], nullptr) != DS_OK)
    return Fail("CreateSoundBuffer");
  if (!CopySamples(SoundBuffer[index], *pWave)) return Fail("SoundBuffer[n]->Lock");
  *slot = index;
  return true;
}

int AddSound(const char* path) {
  int index = SoundCount;
  if (!LoadSound(&index, path)) return -1;
  ++SoundCount;
  return index;
}

void StopSound(int slot) {
  if (IDirectSoundBuffer* buffer = LoadedBuffer(slot)) buffer->Stop();
}

void SetSoundFrequency(int slot, DWORD frequency) {
  if (IDirectSoundBuffer* buffer = LoadedBuffer(slot)) buffer->SetFrequency(frequency);
}

bool IsSoundPlaying(int slot) {
  IDirectSoundBuffer* buffer = LoadedBuffer(slot);
  if (buffer == nullptr) return false;
  DWORD status = 0;
  buffer->GetStatus(&status);
  return (status & DSBSTATUS_PLAYING) != 0;
}

void PlaySoundEx(LONG pan, LONG volume, DWORD flags, int slot) {
  IDirectSoundBuffer* buffer = LoadedBuffer(slot);
  if (buffer == nullptr) return;
  buffer->SetCurrentPosition(0);
  buffer->SetPan(pan);
  buffer->SetVolume(volume);
  buffer->Play(0, 0, flags);
}

void PlaySoundOnce(LONG pan, LONG volume, int slot) { PlaySoundEx(pan, volume, 0, slot); }

void ShutdownDirectSound() {
  DestroyWave();
  for (int slot = 0; slot < SoundSlotCount; ++slot) ReleaseSlot(slot);
  if (pDirectSound != nullptr) {
    pDirectSound->Release();
    pDirectSound = nullptr;
  }
}
