// Reading bitmap files: bitmaps loaded into surfaces, and a bitmap's stored size.
#include "display/bitmap_files.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <optional>

#include "display/file_wrappers.h"
#include "display/surfaces.h"
#include "platform/gdi/gdi.h"
#include "util/file_reading.h"
#include "util/little_endian.h"

namespace {

constexpr std::uint32_t kFileHeaderSize = 14;
// Offsets into the file of the info header fields the loader reads.
constexpr std::uint32_t kOffBitsAt = 10;
constexpr std::uint32_t kInfoSizeAt = 14;
constexpr std::uint32_t kWidthAt = 18;
constexpr std::uint32_t kHeightAt = 22;
constexpr std::uint32_t kBitCountAt = 28;
constexpr std::uint32_t kCompressionAt = 30;
constexpr std::uint32_t kColorsUsedAt = 46;
// Larger pictures are refused before anything is allocated for them.
constexpr std::int64_t kMaxSide = 16384;
// The three colour masks that follow a 40-byte info header in a BI_BITFIELDS file.
constexpr std::uint32_t kMaskBytes = 12;

// Where a checked bitmap's pixels lie in its file and how large the picture is.
struct BitmapLayout {
  int width;
  int rows;
  std::uint32_t pixelOffset;
  // The file offset just past the last pixel row.
  std::uint64_t end;
};

// The bytes that must lie between the start of the info header and the pixels: the header itself, the masks
// a 40-byte header leaves outside it, and the colour table GDI reads at 8 bits. 0 when the header is unusable.
std::uint32_t HeadersBeforePixels(const std::uint8_t* head, std::uint32_t infoSize, int bitCount) {
  std::uint32_t bytes = infoSize;
  if (infoSize == 40 && Read32(head + kCompressionAt) == BI_BITFIELDS) bytes += kMaskBytes;
  if (bitCount == 8) {
    const std::uint32_t used = Read32(head + kColorsUsedAt);
    if (used > 256) return 0;
    bytes += 4 * (used == 0 ? 256 : used);
  }
  return bytes;
}

// Checks the headers in `head` (the first `arrived` bytes of a file of `fileSize` bytes) and where they put
// the pixels; nothing when the file is malformed, too large, or too short for its rows.
std::optional<BitmapLayout> CheckHeaders(const std::uint8_t* head, std::uint32_t arrived, std::uint64_t fileSize) {
  if (arrived < kFileHeaderSize + 4) return std::nullopt;
  const std::uint32_t infoSize = Read32(head + kInfoSizeAt);
  if (infoSize != 40 && infoSize != 108 && infoSize != 124) return std::nullopt;
  if (arrived < kFileHeaderSize + infoSize) return std::nullopt;
  const int bitCount = Read16(head + kBitCountAt);
  if (bitCount != 8 && bitCount != 16 && bitCount != 24 && bitCount != 32) return std::nullopt;
  const std::int64_t width = ReadSigned32(head + kWidthAt);
  const std::int64_t height = ReadSigned32(head + kHeightAt);
  const std::int64_t rows = height < 0 ? -height : height;
  if (width < 1 || width > kMaxSide || rows < 1 || rows > kMaxSide) return std::nullopt;
  const std::uint32_t before = HeadersBeforePixels(head, infoSize, bitCount);
  const std::uint32_t pixelOffset = Read32(head + kOffBitsAt);
  if (before == 0 || pixelOffset < kFileHeaderSize + before) return std::nullopt;
  const std::uint64_t rowBytes =
      (static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(bitCount) + 31) / 32 * 4;
  const std::uint64_t end = pixelOffset + rowBytes * static_cast<std::uint64_t>(rows);
  if (end > fileSize) return std::nullopt;
  return BitmapLayout{
      .width = static_cast<int>(width), .rows = static_cast<int>(rows), .pixelOffset = pixelOffset, .end = end};
}

// The first bytes of a file: its headers and, for a sprite, all of it, so that one read does.
struct FileStart {
  std::uint8_t bytes[4096];
  std::uint32_t arrived = 0;
};

// Reads the start of a file just opened, and checks its headers. A file smaller than the buffer is asked for by
// its size, so that one read brings all of it without a second read to find its end.
std::optional<BitmapLayout> ReadLayout(HANDLE file, FileStart& start) {
  const std::optional<std::uint64_t> fileSize = FileSize(file);
  if (!fileSize) return std::nullopt;
  const auto wanted = static_cast<std::uint32_t>(std::min<std::uint64_t>(*fileSize, sizeof start.bytes));
  start.arrived = FileRead(file, start.bytes, wanted);
  return CheckHeaders(start.bytes, start.arrived, *fileSize);
}

// Everything from the info header to the end of the pixel rows; null when it cannot be allocated or read whole.
// What the first read brought is not read again: the file pointer stands just past it.
std::unique_ptr<std::uint8_t[]> ReadBitmapBody(HANDLE file, const FileStart& start, const BitmapLayout& layout) {
  const std::uint64_t bytes = layout.end - kFileHeaderSize;
  // One read takes at most 32 bits of bytes; a larger picture than that is no sprite.
  if (bytes > UINT32_MAX) return nullptr;
  std::unique_ptr<std::uint8_t[]> body(new (std::nothrow) std::uint8_t[bytes]);
  if (!body) return nullptr;
  const std::uint64_t have = std::min<std::uint64_t>(start.arrived - kFileHeaderSize, bytes);
  std::memcpy(body.get(), start.bytes + kFileHeaderSize, have);
  const auto rest = static_cast<std::uint32_t>(bytes - have);
  if (rest > 0 && FileRead(file, body.get() + have, rest) != rest) return nullptr;
  return body;
}

// Hands the file's own info header and its pixels to GDI, which converts them into the surface's format.
void DrawBitmap(IDirectDrawSurface7* surface, const BitmapLayout& layout, const std::uint8_t* body) {
  HDC dc = nullptr;
  if (surface->GetDC(&dc) != DD_OK) return;
  const auto* info = reinterpret_cast<const BITMAPINFO*>(body);
  StretchDIBits(dc, 0, 0, layout.width, layout.rows, 0, 0, layout.width, layout.rows,
                body + (layout.pixelOffset - kFileHeaderSize), info, DIB_RGB_COLORS, SRCCOPY);
  surface->ReleaseDC(dc);
}

}  // namespace

IDirectDrawSurface7* LoadBitmapSurface(const char* fileName) {
  HANDLE file = OpenForReading(fileName);
  if (file == INVALID_HANDLE_VALUE) return nullptr;
  FileStart start;
  const std::optional<BitmapLayout> layout = ReadLayout(file, start);
  std::unique_ptr<std::uint8_t[]> body = layout ? ReadBitmapBody(file, start, *layout) : nullptr;
  CloseHandle(file);
  if (!body) return nullptr;
  IDirectDrawSurface7* surface = CreateOffscreenSurface(layout->width, layout->rows);
  if (surface == nullptr) return nullptr;
  SetTransparentKey(surface);
  DrawBitmap(surface, *layout, body.get());
  return surface;
}

bool ReadBitmapSize(int& width, int& height, const char* fileName) {
  HANDLE file = FileOpenRead(fileName);
  if (file == INVALID_HANDLE_VALUE) return false;
  std::uint8_t head[kHeightAt + 4];
  const DWORD arrived = FileRead(file, head, sizeof head);
  FileClose(file);
  if (arrived < sizeof head) return false;
  width = ReadSigned32(head + kWidthAt);
  height = ReadSigned32(head + kHeightAt);
  return true;
}
