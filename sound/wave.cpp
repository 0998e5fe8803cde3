// The sound file reader: a walk over a WAV file's RIFF chunks with positioned reads, then a view of the samples
// alone; or the whole of another file decoded.
#include "sound/wave.h"

#include <cstdint>
#include <cstring>
#include <optional>

#include "platform/kernel/files.h"
#include "sound/decoded_sound.h"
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

// Where a file's samples lie as its headers say, and its format record.
struct WaveLayout {
  WAVEFORMATEX format;
  std::uint64_t dataOffset;
  // The data chunk's size field, which may claim more than the file holds.
  std::uint32_t dataClaimed;
};

// The samples' view, the offset in it of the first sample byte, and the number of sample bytes.
struct SampleView {
  const BYTE* view;
  DWORD start;
  DWORD size;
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
  std::uint32_t dataClaimed = 0;
};

// The start of the file, where every tool puts the headers: one read brings them, and the walk reads the file
// again only for chunks that lie past it.
struct FileHead {
  std::uint8_t bytes[512];
  std::uint32_t arrived = 0;
};

// Copies `count` header bytes from file offset `offset`, out of the head when it holds them; false when the
// file ends first.
bool ReadHeaderBytes(HANDLE file, const FileHead& head, std::uint64_t offset, std::uint8_t* into, std::uint32_t count) {
  if (offset + count <= head.arrived) {
    std::memcpy(into, head.bytes + offset, count);
    return true;
  }
  return ReadAt(file, offset, into, count) == count;
}

// Takes in one chunk whose header is `header` and whose body starts at `body`.
void TakeChunk(HANDLE file, const FileHead& head, const std::uint8_t* header, std::uint64_t body, ChunkFinds& finds) {
  const std::uint32_t size = Read32(header + 4);
  if (HasTag(header, "fmt ") && !finds.formatSeen) {
    finds.formatSeen = true;
    std::uint8_t record[kPcmRecordBytes];
    if (size >= kPcmRecordBytes && ReadHeaderBytes(file, head, body, record, kPcmRecordBytes))
      finds.format = FormatFrom(record);
  } else if (HasTag(header, "data") && !finds.dataOffset) {
    finds.dataOffset = body;
    finds.dataClaimed = size;
  }
}

// Walks the chunks after the RIFF header until both chunks are found or the file ends; an odd-sized chunk is
// followed by its pad byte.
ChunkFinds WalkChunks(HANDLE file, const FileHead& head) {
  ChunkFinds finds;
  std::uint64_t at = kRiffHeaderBytes;
  std::uint8_t header[kChunkHeaderBytes];
  while (!(finds.formatSeen && finds.dataOffset) && ReadHeaderBytes(file, head, at, header, kChunkHeaderBytes)) {
    const std::uint32_t size = Read32(header + 4);
    TakeChunk(file, head, header, at + kChunkHeaderBytes, finds);
    at += kChunkHeaderBytes + std::uint64_t{size} + (size & 1);
  }
  return finds;
}

// Reads the start of the file just opened, whose pointer stands at the start: no seek is needed.
void ReadHead(HANDLE file, FileHead& head) {
  DWORD arrived = 0;
  if (ReadFile(file, head.bytes, sizeof head.bytes, &arrived, nullptr)) head.arrived = arrived;
}

bool IsRiff(const FileHead& head) { return head.arrived >= 4 && HasTag(head.bytes, "RIFF"); }

// Reads the RIFF/WAVE header and the chunks; nothing when the file is no WAV the buffers can play.
std::optional<WaveLayout> ReadLayout(HANDLE file, const FileHead& head) {
  if (head.arrived < kRiffHeaderBytes || !HasTag(head.bytes + 8, "WAVE")) return std::nullopt;
  const ChunkFinds finds = WalkChunks(file, head);
  if (!finds.format || !finds.dataOffset || !IsPlayable(*finds.format)) return std::nullopt;
  return WaveLayout{.format = *finds.format, .dataOffset = *finds.dataOffset, .dataClaimed = finds.dataClaimed};
}

// A view from the allocation boundary below the first sample byte to the last of `size` sample bytes, or null.
// The boundary is taken below the byte before the samples, so that even no samples get a view of one byte.
std::optional<SampleView> MapSampleBytes(HANDLE file, std::uint64_t dataOffset, std::uint32_t size) {
  const std::uint64_t viewOffset = (dataOffset - 1) / kAllocationGranularity * kAllocationGranularity;
  const std::uint64_t end = dataOffset + size;
  // Read positions in the view are 32-bit.
  if (end - viewOffset > UINT32_MAX) return std::nullopt;
  // The mapping checks that the file reaches `end`.
  HANDLE mapping =
      CreateFileMappingA(file, nullptr, PAGE_READONLY, static_cast<DWORD>(end >> 32), static_cast<DWORD>(end), nullptr);
  if (mapping == nullptr) return std::nullopt;
  const void* view =
      MapViewOfFile(mapping, FILE_MAP_READ, static_cast<DWORD>(viewOffset >> 32), static_cast<DWORD>(viewOffset), 0);
  // The view stays valid on its own.
  CloseHandle(mapping);
  if (view == nullptr) return std::nullopt;
  return SampleView{
      .view = static_cast<const BYTE*>(view), .start = static_cast<DWORD>(dataOffset - viewOffset), .size = size};
}

// The samples the data chunk claims when the file holds them all; else the whole frames that are there, which
// is the only case that asks for the file's size.
std::optional<SampleView> MapSamples(HANDLE file, const WaveLayout& layout) {
  if (std::optional<SampleView> all = MapSampleBytes(file, layout.dataOffset, layout.dataClaimed)) return all;
  const std::optional<std::uint64_t> fileSize = FileSize(file);
  if (!fileSize) return std::nullopt;
  const std::uint64_t present = *fileSize > layout.dataOffset ? *fileSize - layout.dataOffset : 0;
  if (present >= layout.dataClaimed) return std::nullopt;
  const auto whole = static_cast<std::uint32_t>(present - present % layout.format.nBlockAlign);
  return MapSampleBytes(file, layout.dataOffset, whole);
}

}  // namespace

int Wave::Open(const char* path) {
  Close();
  HANDLE file = OpenForReading(path);
  if (file == INVALID_HANDLE_VALUE) return 0;
  FileHead head;
  ReadHead(file, head);
  if (!IsRiff(head)) {
    std::optional<DecodedSound> decoded = DecodeSoundFile(file);
    CloseHandle(file);
    if (!decoded) return 0;
    Decoded = std::move(decoded->samples);
    pView = Decoded.get();
    Format = decoded->format;
    pFormat = &Format;
    DataSize = decoded->size;
    return 1;
  }
  const std::optional<WaveLayout> layout = ReadLayout(file, head);
  const std::optional<SampleView> samples = layout ? MapSamples(file, *layout) : std::nullopt;
  CloseHandle(file);
  if (!samples) return 0;
  pView = samples->view;
  Format = layout->format;
  pFormat = &Format;
  DataStart = samples->start;
  ReadPos = samples->start;
  DataSize = samples->size;
  return 1;
}

void Wave::Close() {
  if (Decoded) {
    Decoded.reset();
  } else if (pView != nullptr) {
    UnmapViewOfFile(pView);
  }
  pView = nullptr;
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
