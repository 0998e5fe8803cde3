// The file wrappers: each is one system call with the framework's fixed opening parameters.
#include "display/file_wrappers.h"

#include "util/file_reading.h"

HANDLE FileOpenRead(const char* fileName) {
  SetLastError(ERROR_SUCCESS);
  return OpenForReading(fileName);
}

HANDLE FileOpenWrite(const char* fileName) {
  return CreateFileA(fileName, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, CREATE_ALWAYS, 0, nullptr);
}

DWORD FileGetSize(HANDLE file) { return GetFileSize(file, nullptr); }

DWORD FileSeek(HANDLE file, LONG offset) { return SetFilePointer(file, offset, nullptr, FILE_BEGIN); }

DWORD FileRead(HANDLE file, void* buffer, DWORD count) {
  DWORD read = 0;
  ReadFile(file, buffer, count, &read, nullptr);
  return read;
}

DWORD FileWrite(HANDLE file, const void* buffer, DWORD count) {
  DWORD written = 0;
  WriteFile(file, buffer, count, &written, nullptr);
  return written;
}

DWORD FileLastError() { return GetLastError(); }

BOOL FileClose(HANDLE file) { return CloseHandle(file); }
