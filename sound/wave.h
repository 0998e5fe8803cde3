// The WAV file reader: maps a whole file read-only and copies its samples out of the view.
#pragma once

#include "platform/dsound/dsound.h"
#include "platform/win32/win32_types.h"

// Reads a WAV file laid out with the canonical 44-byte header: the format record at byte 20, the number of
// sample bytes at byte 40 and the samples from byte 44. While open it holds the file's view and nothing else.
class Wave {
 public:
  Wave() = default;
  ~Wave() { Close(); }
  Wave(const Wave&) = delete;
  Wave& operator=(const Wave&) = delete;

  // Closes what was open, then maps the file; 1 on success, 0 (closed) when the file cannot be opened or mapped
  // or is shorter than the header. A length field claiming more sample bytes than the file holds is cut to the
  // whole sample frames that are there. The header is otherwise taken as it is.
  int Open(const char* path);
  // Unmaps the file; the reader is then closed. Does nothing when closed.
  void Close();
  // The next Read starts again at the first sample byte; nothing while closed.
  void Rewind();
  // Copies up to `count` sample bytes from the read position into `buffer` and returns how many; past the end
  // the rest of `count` is filled with silence (0x80 for 8-bit samples, 0 otherwise). At the end, or while
  // closed, returns 0 and leaves the buffer alone.
  DWORD Read(void* buffer, DWORD count);
  // The number of sample bytes, 0 while closed.
  DWORD GetDataSize() const;
  // The format record inside the file's view (packed as in the file), null while closed.
  const WAVEFORMATEX* GetFormat() const { return pFormat; }

 private:
  const BYTE* pView = nullptr;
  const WAVEFORMATEX* pFormat = nullptr;
  DWORD ReadPos = 0;
  DWORD DataSize = 0;
};
