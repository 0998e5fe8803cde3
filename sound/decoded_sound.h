// Ogg Vorbis, FLAC and MP3 files decoded whole with libsndfile into 16-bit PCM that the sound buffers play.
#pragma once

#include <memory>
#include <optional>

#include "platform/dsound/dsound.h"
#include "platform/win32/win32_types.h"

// A whole sound as interleaved 16-bit samples in the machine's order, with the PCM format that describes them.
struct DecodedSound {
  // PCM, 16 bits, the file's channels (1 or 2) and rate, cbSize 0.
  WAVEFORMATEX format;
  std::unique_ptr<BYTE[]> samples;
  DWORD size;
};

// Decodes the file open for reading, whose kind libsndfile knows from its contents. Nothing when it is no Ogg
// Vorbis, FLAC or MP3 file libsndfile reads, has more than two channels or a rate the buffers cannot play, or
// would decode to more than DSBSIZE_MAX bytes by its frame count, which is checked before anything is decoded.
// A stream that ends early gives the frames that decoded.
std::optional<DecodedSound> DecodeSoundFile(HANDLE file);
