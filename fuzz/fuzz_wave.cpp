// Fuzz target: Wave::Open and Wave::Read over arbitrary file contents. Whatever the header claims, the reader
// must read nothing past the end of the file and hand out exactly the file's sample bytes.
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
  static const int fd = memfd_create("fuzz-wave", 0);
  static char path[64];
  if (fd < 0) std::abort();
  if (ftruncate(fd, 0) != 0 || pwrite(fd, data, size, 0) != static_cast<ssize_t>(size)) std::abort();
  std::snprintf(path, sizeof path, "/proc/self/fd/%d", fd);
  return path;
}

void Check(bool condition) {
  if (!condition) std::abort();
}

// Reads the whole sound in pieces whose sizes come from the input, and compares it with the file's bytes.
void ReadInPieces(Wave& wave, const std::uint8_t* data, std::size_t size) {
  const DWORD total = wave.GetDataSize();
  Check(size >= 44 && total <= size - 44);
  std::vector<std::uint8_t> out(total + 64);
  DWORD done = 0;
  for (std::size_t i = 0; done < total; ++i) {
    const DWORD piece = 1 + data[i % size] % 61u;
    const DWORD got = wave.Read(out.data() + done, std::min<DWORD>(piece, total - done + 3));
    Check(got > 0);
    done += got;
  }
  Check(std::memcmp(out.data(), data + 44, total) == 0);
  Check(wave.Read(out.data(), 8) == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Wave wave;
  if (!wave.Open(InputPath(data, size))) {
    Check(wave.GetFormat() == nullptr && wave.GetDataSize() == 0);
    return 0;
  }
  const WAVEFORMATEX* format = wave.GetFormat();
  Check(format != nullptr && std::memcmp(format, data + 20, 16) == 0);
  ReadInPieces(wave, data, size);
  wave.Rewind();
  ReadInPieces(wave, data, size);
  return 0;
}
