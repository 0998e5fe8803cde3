// DirectSound: the device object, static secondary buffers in memory, and their playback controls.
#pragma once

#include "platform/win32/win32_types.h"

// Results of the DirectSound calls.
constexpr HRESULT DS_OK = 0;
constexpr HRESULT DSERR_INVALIDPARAM = MakeHresult(0x80070057);
constexpr HRESULT DSERR_OUTOFMEMORY = MakeHresult(0x8007000E);
constexpr HRESULT DSERR_ALLOCATED = MakeHresult(0x8878000A);
constexpr HRESULT DSERR_CONTROLUNAVAIL = MakeHresult(0x8878001E);
constexpr HRESULT DSERR_BADFORMAT = MakeHresult(0x88780064);
constexpr HRESULT DSERR_NODRIVER = MakeHresult(0x88780078);

// The cooperative level the framework asks for.
constexpr DWORD DSSCL_PRIORITY = 2;

// DSBUFFERDESC::dwFlags: a static buffer, and the controls it offers.
constexpr DWORD DSBCAPS_STATIC = 0x2;
constexpr DWORD DSBCAPS_CTRLFREQUENCY = 0x20;
constexpr DWORD DSBCAPS_CTRLPAN = 0x40;
constexpr DWORD DSBCAPS_CTRLVOLUME = 0x80;

// Play flag: repeat until stopped.
constexpr DWORD DSBPLAY_LOOPING = 0x1;
// GetStatus bits.
constexpr DWORD DSBSTATUS_PLAYING = 0x1;
constexpr DWORD DSBSTATUS_LOOPING = 0x4;

// Ranges of the controls: pan and volume in hundredths of a decibel, frequency in samples per second, size in
// bytes.
constexpr LONG DSBPAN_LEFT = -10000;
constexpr LONG DSBPAN_CENTER = 0;
constexpr LONG DSBPAN_RIGHT = 10000;
constexpr LONG DSBVOLUME_MIN = -10000;
constexpr LONG DSBVOLUME_MAX = 0;
constexpr DWORD DSBFREQUENCY_ORIGINAL = 0;
constexpr DWORD DSBFREQUENCY_MIN = 100;
constexpr DWORD DSBFREQUENCY_MAX = 200000;
constexpr DWORD DSBSIZE_MIN = 4;
constexpr DWORD DSBSIZE_MAX = 0x0FFFFFFF;

// WAVEFORMATEX::wFormatTag of PCM samples, the only format buffers take.
constexpr WORD WAVE_FORMAT_PCM = 1;

// The record sizes the device accepts in DSBUFFERDESC::dwSize: the full record, and the older one that ends
// before guid3DAlgorithm. They are the sizes the record has where pointers are 32 bits wide.
constexpr DWORD DSBUFFERDESC_SIZE = 36;
constexpr DWORD DSBUFFERDESC1_SIZE = 20;

#pragma pack(push, 1)
// A sample format, laid out byte for byte as in a WAV file's format chunk, so it can be used in place there.
struct WAVEFORMATEX {
  WORD wFormatTag;
  WORD nChannels;
  DWORD nSamplesPerSec;
  DWORD nAvgBytesPerSec;
  WORD nBlockAlign;
  WORD wBitsPerSample;
  // Size of extra format bytes that follow; not read for PCM.
  WORD cbSize;
};
#pragma pack(pop)
static_assert(sizeof(WAVEFORMATEX) == 18);

// What CreateSoundBuffer is to make: dwSize, the DSBCAPS_ flags, the size in bytes and the sample format.
struct DSBUFFERDESC {
  DWORD dwSize;
  DWORD dwFlags;
  DWORD dwBufferBytes;
  DWORD dwReserved;
  // Read only while the buffer is created; the buffer keeps its own copy of the format.
  const WAVEFORMATEX* lpwfxFormat;
  GUID guid3DAlgorithm;
};

struct IUnknown;

// A static secondary buffer: its memory, its playback and its controls.
struct IDirectSoundBuffer {
  // Reference counting: the last Release stops and frees the buffer.
  virtual ULONG AddRef() = 0;
  virtual ULONG Release() = 0;
  // DSBSTATUS_PLAYING while it plays, with DSBSTATUS_LOOPING when it plays looping.
  virtual HRESULT GetStatus(DWORD* status) = 0;
  // Byte offsets of the play position; either pointer may be null. A static buffer writes where it plays.
  virtual HRESULT GetCurrentPosition(DWORD* play, DWORD* write) = 0;
  // Gives `bytes` of the buffer from `offset` as one or two regions: the second, from the buffer's start, only
  // when the range wraps past the end (otherwise *second is null and *secondBytes 0).
  virtual HRESULT Lock(DWORD offset, DWORD bytes, LPVOID* first, DWORD* firstBytes, LPVOID* second, DWORD* secondBytes,
                       DWORD flags) = 0;
  // Ends a Lock; what was written there plays from now on.
  virtual HRESULT Unlock(LPVOID first, DWORD firstBytes, LPVOID second, DWORD secondBytes) = 0;
  // Starts from the current position, or changes only the looping flag when it is already playing.
  virtual HRESULT Play(DWORD reserved, DWORD priority, DWORD flags) = 0;
  // Stops where it is; the position stays.
  virtual HRESULT Stop() = 0;
  // Moves the play position to the frame holding byte `offset`, which must lie inside the buffer.
  virtual HRESULT SetCurrentPosition(DWORD offset) = 0;
  // DSBPAN_LEFT to DSBPAN_RIGHT: the far channel is attenuated by |pan| hundredths of a decibel.
  virtual HRESULT SetPan(LONG pan) = 0;
  // DSBVOLUME_MIN to DSBVOLUME_MAX, in hundredths of a decibel.
  virtual HRESULT SetVolume(LONG volume) = 0;
  // DSBFREQUENCY_MIN to DSBFREQUENCY_MAX samples per second, or DSBFREQUENCY_ORIGINAL for the format's rate.
  virtual HRESULT SetFrequency(DWORD frequency) = 0;

 protected:
  ~IDirectSoundBuffer() = default;
};

// The device object: the sound output, and the maker of buffers.
struct IDirectSound {
  // Reference counting: releasing the last reference also releases every buffer still alive and closes the
  // output.
  virtual ULONG AddRef() = 0;
  virtual ULONG Release() = 0;
  // Accepts any window and level; the output is shared with nobody.
  virtual HRESULT SetCooperativeLevel(HWND window, DWORD level) = 0;
  // A stopped buffer at position 0 holding silence: PCM, 1 or 2 channels of 8-bit unsigned or 16-bit signed
  // samples, 100 to 200000 per second, DSBSIZE_MIN to DSBSIZE_MAX bytes.
  virtual HRESULT CreateSoundBuffer(const DSBUFFERDESC* desc, IDirectSoundBuffer** buffer, IUnknown* outer) = 0;

 protected:
  ~IDirectSound() = default;
};

// Opens the machine's sound output as a device object. Only the default device (a null GUID) exists, and one
// device object at a time: a second gives DSERR_ALLOCATED until the first is released.
HRESULT DirectSoundCreate(const GUID* device, IDirectSound** object, IUnknown* outer);
