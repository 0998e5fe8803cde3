// The sound file reader: finds a WAV file's format and samples by its chunks and copies the samples out of a
// view, or holds the decoded samples of an Ogg Vorbis, FLAC or MP3 file.
#pragma once

#include <memory>

#include "platform/dsound/dsound.h"
#include "platform/win32/win32_types.h"

// Reads a sound file, whose kind is known by its first bytes. A RIFF/WAVE file is read as sound tools write it:
// its chunks are walked to find the `fmt ` record and the `data` samples, wherever they lie and whatever other
// chunks come between. Only what the sound buffers can play opens: PCM, 8 or 16 bits, 1 or 2 channels, 100 to
// 200,000 Hz, a block align of one whole frame. While open it holds a view of the samples (from the allocation
// boundary at or below them) and nothing else. Any other file goes to libsndfile: an Ogg
// Vorbis, FLAC or MP3 file of 1 or 2 channels is decoded whole at open into 16-bit PCM at its own rate, which the
// reader then holds and hands out as it would a WAV file's.
class Wave {
 public:
  Wave() = default;
  ~Wave() { Close(); }
  Wave(const Wave&) = delete;
  Wave& operator=(const Wave&) = delete;

  // Closes what was open, then reads the file's chunks and maps its samples, or decodes the file; 1 on success,
  // 0 (closed) when the file cannot be opened or mapped, is a RIFF file but no WAVE file, lacks a `fmt ` or
  // `data` chunk, holds a format the buffers cannot play, or is neither a WAV file nor an Ogg Vorbis,
  // FLAC or MP3 file of 1 or 2 channels and at most DSBSIZE_MAX decoded bytes. A `data` chunk claiming more bytes than
  // the file holds is cut to the whole sample frames that are there.
  int Open(const char* path);
  // Unmaps the view or frees the decoded samples; the reader is then closed. Does nothing when closed.
  void Close();
  // The next Read starts again at the first sample byte; nothing while closed.
  void Rewind();
  // Copies up to `count` sample bytes from the read position into `buffer` and returns how many; past the end
  // the rest of `count` is filled with silence (0x80 for 8-bit samples, 0 otherwise). At the end, or while
  // closed, returns 0 and leaves the buffer alone.
  DWORD Read(void* buffer, DWORD count);
  // The number of sample bytes, 0 while closed.
  DWORD GetDataSize() const;
  // The file's format record (from its `fmt ` chunk, or the decoded PCM format, with cbSize 0), null while closed.
  const WAVEFORMATEX* GetFormat() const { return pFormat; }

 private:
  // The view of a WAV file's samples, or the decoded samples.
  const BYTE* pView = nullptr;
  const WAVEFORMATEX* pFormat = nullptr;
  DWORD ReadPos = 0;
  DWORD DataSize = 0;
  // The offset in the view of the first sample byte.
  DWORD DataStart = 0;
  // The format record, copied out: the `fmt ` chunk need not lie near the samples.
  WAVEFORMATEX Format = {};
  // The decoded samples that pView points at, or null when pView is a view.
  std::unique_ptr<BYTE[]> Decoded;
};
