// Opening files for reading and positioned reads, over the platform's file calls.
#include "util/file_reading.h"

HANDLE OpenForReading(const char* fileName) {
  return CreateFileA(fileName, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
}

std::uint32_t ReadAt(HANDLE file, std::uint64_t offset, void* buffer, std::uint32_t count) {
  LONG high = static_cast<LONG>(offset >> 32);
  if (SetFilePointer(file, static_cast<LONG>(offset & 0xFFFFFFFF), &high, FILE_BEGIN) == INVALID_SET_FILE_POINTER &&
      GetLastError() != ERROR_SUCCESS)
    return 0;
  DWORD read = 0;
  if (!ReadFile(file, buffer, count, &read, nullptr)) return 0;
  return read;
}

std::optional<std::uint64_t> FileSize(HANDLE file) {
  DWORD high = 0;
  const DWORD low = GetFileSize(file, &high);
  if (low == INVALID_FILE_SIZE && GetLastError() != ERROR_SUCCESS) return std::nullopt;
  return (static_cast<std::uint64_t>(high) << 32) | low;
}
