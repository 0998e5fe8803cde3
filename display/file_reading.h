// Reading stretches of a file for the bitmap readers, which open files as FileOpenRead does but leave the
// last error as it was.
#pragma once

#include <cstdint>

#include "platform/kernel/files.h"

inline HANDLE OpenForReading(const char* fileName) {
  return CreateFileA(fileName, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
}

// Reads up to `count` bytes from file offset `offset`; the number of bytes that arrived.
inline std::uint32_t ReadAt(HANDLE file, std::uint32_t offset, void* buffer, std::uint32_t count) {
  if (SetFilePointer(file, static_cast<LONG>(offset), nullptr, FILE_BEGIN) == INVALID_SET_FILE_POINTER) return 0;
  DWORD read = 0;
  if (!ReadFile(file, buffer, count, &read, nullptr)) return 0;
  return read;
}
