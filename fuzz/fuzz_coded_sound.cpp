// Fuzz target: arbitrary bytes that are no RIFF file opened as a sound, which goes to libsndfile. An opened
// sound must be 16-bit PCM of 1 or 2 channels at a rate the buffers play, whole frames no larger than the largest
// buffer, and read out whole.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "sound/wave.h"

namespace {

// The input as a file: one in-memory file, rewritten for every input.
const char* InputPath(const std::uint8_t* data, std::size_t size) {
  static const int fd = memfd_create("fuzz-coded-sound", 0);
  static char path[64];
  if (fd < 0) std::abort();
  if (ftruncate(fd, 0) != 0 || pwrite(fd, data, size, 0) != static_cast<ssize_t>(size)) std::abort();
  std::snprintf(path, sizeof path, "/proc/self/fd/%d", fd);
  return path;
}

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size >= 4 && std::memcmp(data, "RIFF", 4) == 0) return 0;
  Wave wave;
  if (!wave.Open(InputPath(data, size))) {
    Check(wave.GetFormat() == nullptr && wave.GetDataSize() == 0);
    return 0;
  }
  const WAVEFORMATEX* format = wave.GetFormat();
  Check(format != nullptr && format->wFormatTag == WAVE_FORMAT_PCM && format->wBitsPerSample == 16);
  Check(format->nChannels == 1 || format->nChannels == 2);
  Check(format->nBlockAlign == 2 * format->nChannels && format->cbSize == 0);
  Check(format->nSamplesPerSec >= 100 && format->nSamplesPerSec <= 200000);
  const DWORD bytes = wave.GetDataSize();
  Check(bytes <= DSBSIZE_MAX && bytes % format->nBlockAlign == 0);
  std::vector<BYTE> out(bytes + 2);
  Check(wave.Read(out.data(), bytes + 2) == bytes);
  Check(out[bytes] == 0 && out[bytes + 1] == 0);
  Check(wave.Read(out.data(), 2) == 0);
  return 0;
}
