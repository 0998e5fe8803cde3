// What the file-reading fuzz targets share: the input as a file the reader opens by name, and the check that
// stops the run at a broken promise.
#pragma once

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace fuzzing {

// The input as a file: one in-memory file, rewritten for every input, named by its /proc path.
inline const char* InputPath(const std::uint8_t* data, std::size_t size) {
  static const int fd = memfd_create("fuzz-input", 0);
  static char path[64];
  if (fd < 0) std::abort();
  if (ftruncate(fd, 0) != 0 || pwrite(fd, data, size, 0) != static_cast<ssize_t>(size)) std::abort();
  std::snprintf(path, sizeof path, "/proc/self/fd/%d", fd);
  return path;
}

// A promise the reader broke: the fuzzer reports the input.
inline void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace fuzzing
