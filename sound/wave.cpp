// The WAV file reader: a walk over the RIFF chunks with positioned reads, then a view of the samples alone.
#include "sound/wave.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>

#include "platform/kernel/files.h"
#include "util/file_reading.h"
#include "util/little_endian.h"

namespace {

constexpr std::uint32_t kRiffHeaderBytes = 12;
constexpr std::uint32_t kChunkHeaderBytes = 8;
// The PCM record without cbSize, which PCM files need not carry.
constexpr std::uint32_t kPcmRecordBytes = 16;
// Views start at multiples of this, as MapViewOfFile demands.
constexpr std::uint64_t kAllocationGranularity = 65536;
constexpr DWORD kMinRate = 100;
constexpr DWORD kMaxRate = 200000;

// Where a file's samples lie, and its format record.
struct WaveLayout {
  WAVEFORMATEX format;
  std::uint64_t dataOffset;
  DWORD dataSize;
};

bool HasTag(const std::uint8_t* bytes, const char* tag) { return std::memcmp(bytes, tag, 4) == 0; }

WAVEFORMATEX FormatFrom(const std::uint8_t* record) {
  return {.wFormatTag = Read16(record),
          .nChannels = Read16(record + 2),
          .nSamplesPerSec = Read32(record + 4),
          .nAvgBytesPerSec = Read32(record + 8),
          .nBlockAlign = Read16(record + 12),
          .wBitsPerSample = Read16(record + 14),
          .cbSize = 0};
}

// What the sound buffers can play; float, 24-bit, compressed and extensible records are refused.
bool IsPlayable(const WAVEFORMATEX& format) {
  const bool channelsOk = format.nChannels == 1 || format.nChannels == 2;
  const bool bitsOk = format.wBitsPerSample == 8 || format.wBitsPerSample == 16;
  return format.wFormatTag == WAVE_FORMAT_PCM && channelsOk && bitsOk && format.nSamplesPerSec >= kMinRate &&
         format.nSamplesPerSec <= kMaxRate && format.nBlockAlign == format.nChannels * format.wBitsPerSample / 8;
}

// The chunks found so far; the first `fmt ` and the first `data` count.
struct ChunkFinds {
  bool formatSeen = false;
  // Empty when the first `fmt ` is too short for PCM's fields, and the file is then refused.
  std::optional<WAVEFORMATEX> format;
  std::optional<std::uint64_t> dataOffset;
  // The data chunk's size field, and how many of its bytes the file holds.
  std::uint32_t dataClaimed = 0;
  std::uint64_t dataPresent = 0;
};

// The start of the file, where every tool puts the headers: one read brings them, and the walk reads the file
// again only for chunks that lie past it.
struct FileHead {
  std::uint8_t bytes[512];
  std::uint32_t arrived = 0;
};

// Copies `count` header bytes from file offset `offset`, out of the head when it holds them.
bool ReadHeaderBytes(HANDLE file, const FileHead& head, std::uint64_t offset, std::uint8_t* into,
                     std::uint32_t count) {
  if (offset + count <= head.arrived) {
    std::memcpy(into, head.bytes + offset, count);
    return true;
  }
  return ReadAt(file, offset, into, count) == count;
}

// Takes in one chunk whose body starts at `body` and whose bytes in the file run to `bodyEnd`.
void TakeChunk(HANDLE file, const FileHead& head, const std::uint8_t* header, std::uint64_t body,
               std::uint64_t bodyEnd, ChunkFinds& finds) {
  if (HasTag(header, "fmt ") && !finds.formatSeen) {
    finds.formatSeen = true;
    std::uint8_t record[kPcmRecordBytes];
    if (bodyEnd - body >= kPcmRecordBytes && ReadHeaderBytes(file, head, body, record, kPcmRecordBytes))
      finds.format = FormatFrom(record);
  } else if (HasTag(header, "data") && !finds.dataOffset) {
    finds.dataOffset = body;
    finds.dataClaimed = Read32(header + 4);
    finds.dataPresent = bodyEnd - body;
  }
}

// Walks the chunks after the RIFF header up to the end of the file, until both chunks are found; a chunk that
// runs past the end is cut there, and an odd-sized chunk is followed by its pad byte.
ChunkFinds WalkChunks(HANDLE file, const FileHead& head, std::uint64_t fileSize) {
  ChunkFinds finds;
  std::uint64_t at = kRiffHeaderBytes;
  std::uint8_t header[kChunkHeaderBytes];
  while (at + kChunkHeaderBytes <= fileSize && !(finds.formatSeen && finds.dataOffset)) {
    if (!ReadHeaderBytes(file, head, at, header, kChunkHeaderBytes)) break;
    const std::uint32_t size = Read32(header + 4);
    const std::uint64_t body = at + kChunkHeaderBytes;
    TakeChunk(file, head, header, body, std::min<std::uint64_t>(body + size, fileSize), finds);
    at = body + size + (size & 1);
  }
  return finds;
}

// The data chunk's sample bytes: all it claims when the file holds them, else the whole frames that are there.
DWORD SampleBytes(const ChunkFinds& finds) {
  if (finds.dataClaimed <= finds.dataPresent) return finds.dataClaimed;
  const auto present = static_cast<DWORD>(finds.dataPresent);
  return present - present % finds.format->nBlockAlign;
}

// Reads the RIFF/WAVE header and the chunks; nothing when the file is no WAV the buffers can play.
std::optional<WaveLayout> ReadLayout(HANDLE file) {
  const std::optional<std::uint64_t> fileSize = FileSize(file);
  if (!fileSize) return std::nullopt;
  FileHead head;
  head.arrived = ReadAt(file, 0, head.bytes, sizeof head.bytes);
  if (head.arrived < kRiffHeaderBytes || !HasTag(head.bytes, "RIFF") || !HasTag(head.bytes + 8, "WAVE"))
    return std::nullopt;
  const ChunkFinds finds = WalkChunks(file, head, *fileSize);
  if (!finds.format || !finds.dataOffset || !IsPlayable(*finds.format)) return std::nullopt;
  return WaveLayout{.format = *finds.format, .dataOffset = *finds.dataOffset, .dataSize = SampleBytes(finds)};
}

// A view from the allocation boundary below the first sample byte to the last one, or null. The boundary is
// taken below the byte before the samples, so that even an empty data chunk gets a view of at least one byte.
const BYTE* MapSamples(HANDLE file, const WaveLayout& layout, DWORD& dataStart) {
  const std::uint64_t viewOffset = (layout.dataOffset - 1) / kAllocationGranularity * kAllocationGranularity;
  const std::uint64_t end = layout.dataOffset + layout.dataSize;
  // Read positions in the view are 32-bit.
  if (end - viewOffset > UINT32_MAX) return nullptr;
  HANDLE mapping = CreateFileMappingA(file, nullptr, PAGE_READONLY, static_cast<DWORD>(end >> 32),
                                      static_cast<DWORD>(end), nullptr);
  if (mapping == nullptr) return nullptr;
  const void* view =
      MapViewOfFile(mapping, FILE_MAP_READ, static_cast<DWORD>(viewOffset >> 32), static_cast<DWORD>(viewOffset), 0);
  // The view stays valid on its own.
  CloseHandle(mapping);
  dataStart = static_cast<DWORD>(layout.dataOffset - viewOffset);
  return static_cast<const BYTE*>(view);
}

}  // namespace

int Wave::Open(const char* path) {
  Close();
  HANDLE file = OpenForReading(path);
  if (file == INVALID_HANDLE_VALUE) return 0;
  const std::optional<WaveLayout> layout = ReadLayout(file);
  DWORD dataStart = 0;
  const BYTE* view = layout ? MapSamples(file, *layout, dataStart) : nullptr;
  CloseHandle(file);
  if (view == nullptr) return 0;
  pView = view;
  Format = layout->format;
  pFormat = &Format;
  DataStart = dataStart;
  ReadPos = dataStart;
  DataSize = layout->dataSize;
  return 1;
}

void Wave::Close() {
  if (pView != nullptr) {
    UnmapViewOfFile(pView);
    pView = nullptr;
  }
  pFormat = nullptr;
  Format = {};
  DataSize = 0;
  DataStart = 0;
  ReadPos = 0;
}

void Wave::Rewind() {
  if (pView != nullptr) ReadPos = DataStart;
}

DWORD Wave::Read(void* buffer, DWORD count) {
  if (pView == nullptr) return 0;
  const DWORD end = DataStart + DataSize;
  if (ReadPos == end) return 0;
  const DWORD left = end - ReadPos;
  if (count <= left) {
    if (count == 0) return 0;
    std::memcpy(buffer, pView + ReadPos, count);
    ReadPos += count;
    return count;
  }
  const int silence = Format.wBitsPerSample == 8 ? 0x80 : 0x00;
  std::memcpy(buffer, pView + ReadPos, left);
  std::memset(static_cast<BYTE*>(buffer) + left, silence, count - left);
  ReadPos = end;
  return left;
}

DWORD Wave::GetDataSize() const { return pView != nullptr ? DataSize : 0; }
