// The WAV file reader over the platform's file mappings.
#include "sound/wave.h"

#include <cstring>

#include "platform/kernel/files.h"
#include "util/file_reading.h"
#include "util/little_endian.h"

namespace {

constexpr DWORD kFormatOffset = 20;
constexpr DWORD kBlockAlignOffset = 32;
constexpr DWORD kBitsPerSampleOffset = 34;
constexpr DWORD kDataSizeOffset = 40;
constexpr DWORD kHeaderBytes = 44;

// The header's count of sample bytes, cut to the whole frames the file holds when it claims more.
DWORD SampleBytesWithin(const BYTE* view, DWORD fileSize) {
  const DWORD claimed = Read32(view + kDataSizeOffset);
  const DWORD present = fileSize - kHeaderBytes;
  if (claimed <= present) return claimed;
  const WORD blockAlign = Read16(view + kBlockAlignOffset);
  return blockAlign == 0 ? present : present - present % blockAlign;
}

// The whole file mapped read-only, or null.
const BYTE* MapWholeFile(HANDLE file, DWORD size) {
  HANDLE mapping = CreateFileMappingA(file, nullptr, PAGE_READONLY, 0, size, nullptr);
  if (mapping == nullptr) return nullptr;
  const void* view = MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 0);
  // The view stays valid on its own.
  CloseHandle(mapping);
  return static_cast<const BYTE*>(view);
}

}  // namespace

int Wave::Open(const char* path) {
  Close();
  HANDLE file = OpenForReading(path);
  if (file == INVALID_HANDLE_VALUE) return 0;
  const DWORD size = GetFileSize(file, nullptr);
  const BYTE* view = size >= kHeaderBytes ? MapWholeFile(file, size) : nullptr;
  CloseHandle(file);
  if (view == nullptr) return 0;
  pView = view;
  pFormat = reinterpret_cast<const WAVEFORMATEX*>(view + kFormatOffset);
  ReadPos = kHeaderBytes;
  DataSize = SampleBytesWithin(view, size);
  return 1;
}

void Wave::Close() {
  if (pView != nullptr) {
    UnmapViewOfFile(pView);
    pView = nullptr;
  }
  pFormat = nullptr;
  DataSize = 0;
  ReadPos = 0;
}

void Wave::Rewind() {
  if (pView != nullptr) ReadPos = kHeaderBytes;
}

DWORD Wave::Read(void* buffer, DWORD count) {
  if (pView == nullptr) return 0;
  const DWORD end = DataSize + kHeaderBytes;
  if (ReadPos == end) return 0;
  const DWORD left = end - ReadPos;
  if (count <= left) {
    if (count == 0) return 0;
    std::memcpy(buffer, pView + ReadPos, count);
    ReadPos += count;
    return count;
  }
  const int silence = Read16(pView + kBitsPerSampleOffset) == 8 ? 0x80 : 0x00;
  std::memcpy(buffer, pView + ReadPos, left);
  std::memset(static_cast<BYTE*>(buffer) + left, silence, count - left);
  ReadPos = end;
  return left;
}

DWORD Wave::GetDataSize() const { return pView != nullptr ? DataSize : 0; }
