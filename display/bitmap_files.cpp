// Reading picture files: bitmaps and PNGs loaded into surfaces, and a picture's stored size.
#include "display/bitmap_files.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <optional>

#include "display/file_wrappers.h"
#include "display/png_pictures.h"
#include "display/surfaces.h"
#include "platform/gdi/gdi.h"
#include "util/file_reading.h"
#include "util/little_endian.h"

namespace {

constexpr std::uint32_t kFileHeaderSize = 14;
constexpr std::uint32_t kOffBitsAt = 10;
constexpr std::uint32_t kInfoSizeAt = 14;
// Offsets into the info header of the fields the loader reads; the 12-byte core header has its own.
constexpr std::uint32_t kWidthAt = 4;
constexpr std::uint32_t kHeightAt = 8;
constexpr std::uint32_t kPlanesAt = 12;
constexpr std::uint32_t kBitCountAt = 14;
constexpr std::uint32_t kCompressionAt = 16;
constexpr std::uint32_t kImageBytesAt = 20;
constexpr std::uint32_t kColorsUsedAt = 32;
constexpr std::uint32_t kCoreWidthAt = 4;
constexpr std::uint32_t kCoreHeightAt = 6;
constexpr std::uint32_t kCoreBitCountAt = 10;
constexpr std::uint32_t kCoreHeaderSize = 12;
constexpr std::uint32_t kInfoHeaderSize = 40;
// The old 64-byte header gives compression 3 to a coding of its own, which the loader does not read.
constexpr std::uint32_t kOldLargeHeaderSize = 64;
constexpr std::uint32_t kLargestHeaderSize = 124;
// The three colour masks that follow a 40-byte info header in a BI_BITFIELDS file.
constexpr std::uint32_t kMaskBytes = 12;
constexpr std::uint32_t kMaxColors = 256;
// Larger pictures are refused before anything is allocated for them.
constexpr std::int64_t kMaxSide = 16384;
// The info header, the masks and the largest colour table: everything GDI reads before the pixels.
constexpr std::uint32_t kMaxHeaderBytes = kLargestHeaderSize + kMaskBytes + 4 * kMaxColors;

// The info header's fields that place the pixels, whichever size of header holds them.
struct InfoFields {
  std::uint32_t size;
  std::int64_t width;
  std::int64_t height;
  std::uint32_t bitCount;
  std::uint32_t compression;
  std::uint32_t imageBytes;
  std::uint32_t colorsUsed;
};

bool KnownHeaderSize(std::uint32_t size) {
  return size == kCoreHeaderSize || size == kInfoHeaderSize || size == 52 || size == 56 ||
         size == kOldLargeHeaderSize || size == 108 || size == kLargestHeaderSize;
}

InfoFields ReadInfoFields(const std::uint8_t* info, std::uint32_t size) {
  if (size == kCoreHeaderSize)
    return {.size = size,
            .width = Read16(info + kCoreWidthAt),
            .height = Read16(info + kCoreHeightAt),
            .bitCount = Read16(info + kCoreBitCountAt),
            .compression = BI_RGB,
            .imageBytes = 0,
            .colorsUsed = 0};
  return {.size = size,
          .width = ReadSigned32(info + kWidthAt),
          .height = ReadSigned32(info + kHeightAt),
          .bitCount = Read16(info + kBitCountAt),
          .compression = Read32(info + kCompressionAt),
          .imageBytes = Read32(info + kImageBytesAt),
          .colorsUsed = Read32(info + kColorsUsedAt)};
}

// Whether the depth and compression are a pair the loader reads: every other one is refused before anything is
// made for it. The masks of a bit-field file are left for GDI to check.
bool ReadablePixels(const InfoFields& f) {
  switch (f.compression) {
    case BI_RGB:
      return f.bitCount == 1 || f.bitCount == 4 || f.bitCount == 8 || f.bitCount == 16 || f.bitCount == 24 ||
             f.bitCount == 32;
    case BI_RLE8:
      return f.bitCount == 8;
    case BI_RLE4:
      return f.bitCount == 4;
    case BI_BITFIELDS:
      return (f.bitCount == 16 || f.bitCount == 32) && f.size != kOldLargeHeaderSize;
    default:
      return false;
  }
}

bool Coded(const InfoFields& f) { return f.compression == BI_RLE8 || f.compression == BI_RLE4; }

// The bytes from the start of the info header to the end of what GDI reads before the pixels: the header, the
// masks a 40-byte header leaves outside it, and the colour table of an indexed picture. 0 when the table is
// larger than any picture uses.
std::uint32_t HeaderBytes(const InfoFields& f) {
  std::uint32_t bytes = f.size;
  if (f.size == kInfoHeaderSize && f.compression == BI_BITFIELDS) bytes += kMaskBytes;
  if (f.bitCount <= 8) {
    if (f.colorsUsed > kMaxColors) return 0;
    const std::uint32_t entries = f.colorsUsed == 0 ? 1u << f.bitCount : f.colorsUsed;
    bytes += entries * (f.size == kCoreHeaderSize ? 3 : 4);
  }
  return bytes;
}

// Where a checked bitmap's parts lie in its file and how large the picture is.
struct BitmapLayout {
  int width;
  int rows;
  // Bytes from the info header on that GDI reads as the BITMAPINFO.
  std::uint32_t headerBytes;
  std::uint32_t pixelOffset;
  // The pixel bytes taken from the file, and the bytes handed to GDI: every row with its padding, or the coded
  // stream. A last row whose padding the file lacks has it made up.
  std::uint32_t pixelBytes;
  std::uint32_t bufferBytes;
  bool coded;
};

// The most bytes a coded stream of the picture can usefully hold: each pixel a run of its own, and an end code
// for each row. Anything past that is not read.
std::uint64_t MaxCodedBytes(std::int64_t width, std::int64_t rows) {
  return static_cast<std::uint64_t>(rows) * (2 * static_cast<std::uint64_t>(width) + 2) + 2;
}

// Places the pixels of a checked header in a file of `fileSize` bytes; nothing when the file is too short for
// its rows, or holds no coded stream.
std::optional<BitmapLayout> PlacePixels(const InfoFields& f, std::uint32_t pixelOffset, std::uint64_t fileSize) {
  if (pixelOffset >= fileSize) return std::nullopt;
  const std::uint64_t available = fileSize - pixelOffset;
  const std::int64_t rows = f.height < 0 ? -f.height : f.height;
  BitmapLayout layout = {.width = static_cast<int>(f.width),
                         .rows = static_cast<int>(rows),
                         .headerBytes = HeaderBytes(f),
                         .pixelOffset = pixelOffset,
                         .pixelBytes = 0,
                         .bufferBytes = 0,
                         .coded = Coded(f)};
  if (layout.coded) {
    std::uint64_t stream = f.imageBytes == 0 ? available : std::min<std::uint64_t>(f.imageBytes, available);
    stream = std::min(stream, MaxCodedBytes(f.width, rows));
    layout.pixelBytes = layout.bufferBytes = static_cast<std::uint32_t>(stream);
    return layout;
  }
  const std::uint64_t bits = static_cast<std::uint64_t>(f.width) * f.bitCount;
  const std::uint64_t rowBytes = (bits + 31) / 32 * 4;
  const std::uint64_t needed = rowBytes * static_cast<std::uint64_t>(rows - 1) + (bits + 7) / 8;
  if (needed > available) return std::nullopt;
  layout.bufferBytes = static_cast<std::uint32_t>(rowBytes * static_cast<std::uint64_t>(rows));
  layout.pixelBytes = static_cast<std::uint32_t>(std::min<std::uint64_t>(layout.bufferBytes, available));
  return layout;
}

// Checks the headers in `head` (the first `arrived` bytes of a file of `fileSize` bytes) and where they put
// the pixels; nothing when the file is malformed, too large, of a kind the loader does not read, or too short.
std::optional<BitmapLayout> CheckHeaders(const std::uint8_t* head, std::uint32_t arrived, std::uint64_t fileSize) {
  if (arrived < kFileHeaderSize + 4) return std::nullopt;
  const std::uint32_t infoSize = Read32(head + kInfoSizeAt);
  if (!KnownHeaderSize(infoSize) || arrived < kFileHeaderSize + infoSize) return std::nullopt;
  const InfoFields fields = ReadInfoFields(head + kFileHeaderSize, infoSize);
  if (!ReadablePixels(fields)) return std::nullopt;
  const std::int64_t rows = fields.height < 0 ? -fields.height : fields.height;
  if (fields.width < 1 || fields.width > kMaxSide || rows < 1 || rows > kMaxSide) return std::nullopt;
  // Coded pixels are stored bottom-up only.
  if (Coded(fields) && fields.height < 0) return std::nullopt;
  const std::uint32_t headerBytes = HeaderBytes(fields);
  const std::uint32_t pixelOffset = Read32(head + kOffBitsAt);
  if (headerBytes == 0 || arrived < kFileHeaderSize + headerBytes || pixelOffset < kFileHeaderSize + headerBytes)
    return std::nullopt;
  return PlacePixels(fields, pixelOffset, fileSize);
}

// The first bytes of a file: its headers and, for a sprite, all of it, so that one read does.
struct FileStart {
  std::uint8_t bytes[4096];
  std::uint32_t arrived = 0;
};
static_assert(sizeof FileStart::bytes >= kFileHeaderSize + kMaxHeaderBytes);

// Reads the start of a file just opened. A file smaller than the buffer is asked for by its size, so that one
// read brings all of it without a second read to find its end.
void ReadStart(HANDLE file, std::uint64_t fileSize, FileStart& start) {
  const auto wanted = static_cast<std::uint32_t>(std::min<std::uint64_t>(fileSize, sizeof start.bytes));
  start.arrived = FileRead(file, start.bytes, wanted);
}

// The pixel bytes handed to GDI, and the memory that holds them when it is their own.
struct PixelBytes {
  std::unique_ptr<std::uint8_t[]> owned;
  const std::uint8_t* bytes = nullptr;
};

// The pixel bytes the layout places, and no others; null when they cannot be allocated or read whole. What the
// first read brought is not read again: when the pixels follow it, the file pointer stands at the rest of them.
std::unique_ptr<std::uint8_t[]> ReadPixels(HANDLE file, const FileStart& start, const BitmapLayout& layout) {
  std::unique_ptr<std::uint8_t[]> pixels(new (std::nothrow) std::uint8_t[layout.bufferBytes]);
  if (!pixels) return nullptr;
  const std::uint32_t offset = layout.pixelOffset;
  const std::uint32_t have = offset < start.arrived ? std::min(start.arrived - offset, layout.pixelBytes) : 0;
  std::memcpy(pixels.get(), start.bytes + offset, have);
  const std::uint32_t rest = layout.pixelBytes - have;
  if (rest > 0) {
    const std::uint32_t read = offset + have == start.arrived ? FileRead(file, pixels.get() + have, rest)
                                                              : ReadAt(file, offset + have, pixels.get() + have, rest);
    if (read != rest) return nullptr;
  }
  std::memset(pixels.get() + layout.pixelBytes, 0, layout.bufferBytes - layout.pixelBytes);
  return pixels;
}

// The first read's own bytes when it brought every row with its padding, as it does for a sprite, so that they are
// neither allocated nor copied again; else the pixels read into memory of their own. Null bytes on failure.
PixelBytes TakePixels(HANDLE file, const FileStart& start, const BitmapLayout& layout) {
  if (layout.pixelOffset <= start.arrived && layout.bufferBytes <= start.arrived - layout.pixelOffset)
    return {.owned = nullptr, .bytes = start.bytes + layout.pixelOffset};
  PixelBytes pixels{.owned = ReadPixels(file, start, layout)};
  pixels.bytes = pixels.owned.get();
  return pixels;
}

// The info header, masks and colour table, as GDI reads them; a coded stream's size is what was read of it.
struct BitmapHeader {
  alignas(BITMAPINFO) std::uint8_t bytes[kMaxHeaderBytes];
};

void CopyHeader(BitmapHeader& header, const FileStart& start, const BitmapLayout& layout) {
  std::memcpy(header.bytes, start.bytes + kFileHeaderSize, layout.headerBytes);
  if (layout.coded) Put32(header.bytes + kImageBytesAt, layout.pixelBytes);
}

// A picture as GDI takes it: its size, the BITMAPINFO in `header`, and the pixels.
struct DibPicture {
  int width;
  int rows;
  PixelBytes pixels;
};

// A bitmap file's picture: the pixels its checked headers place, and its own header.
std::optional<DibPicture> ReadBmpPicture(HANDLE file, const FileStart& start, std::uint64_t fileSize,
                                         BitmapHeader& header) {
  const std::optional<BitmapLayout> layout = CheckHeaders(start.bytes, start.arrived, fileSize);
  if (!layout) return std::nullopt;
  PixelBytes pixels = TakePixels(file, start, *layout);
  if (pixels.bytes == nullptr) return std::nullopt;
  CopyHeader(header, start, *layout);
  return DibPicture{.width = layout->width, .rows = layout->rows, .pixels = std::move(pixels)};
}

// The whole file in memory of its own: the first read's bytes and the rest, which the file pointer stands at.
std::unique_ptr<std::uint8_t[]> ReadWholeFile(HANDLE file, const FileStart& start, std::uint32_t fileSize) {
  std::unique_ptr<std::uint8_t[]> whole(new (std::nothrow) std::uint8_t[fileSize]);
  if (!whole) return nullptr;
  std::memcpy(whole.get(), start.bytes, start.arrived);
  const std::uint32_t rest = fileSize - start.arrived;
  if (rest > 0 && FileRead(file, whole.get() + start.arrived, rest) != rest) return nullptr;
  return whole;
}

// The 40-byte info header of a top-down 32-bit picture.
void PutTopDown32Header(BitmapHeader& header, int width, int rows) {
  std::memset(header.bytes, 0, kInfoHeaderSize);
  Put32(header.bytes, kInfoHeaderSize);
  Put32(header.bytes + kWidthAt, static_cast<std::uint32_t>(width));
  Put32(header.bytes + kHeightAt, static_cast<std::uint32_t>(-rows));
  Put16(header.bytes + kPlanesAt, 1);
  Put16(header.bytes + kBitCountAt, 32);
}

// A PNG's picture, decoded into a 32-bit DIB. Its size is checked from its header before anything is allocated.
std::optional<DibPicture> ReadPngPicture(HANDLE file, const FileStart& start, std::uint64_t fileSize,
                                         BitmapHeader& header) {
  const std::optional<PngSize> size = ReadPngSize(start.bytes, start.arrived);
  if (!size || size->width < 1 || size->width > kMaxSide || size->height < 1 || size->height > kMaxSide ||
      fileSize > UINT32_MAX)
    return std::nullopt;
  const std::unique_ptr<std::uint8_t[]> whole = ReadWholeFile(file, start, static_cast<std::uint32_t>(fileSize));
  if (!whole) return std::nullopt;
  PixelBytes pixels{.owned = DecodePng(whole.get(), static_cast<std::size_t>(fileSize), *size)};
  if (!pixels.owned) return std::nullopt;
  pixels.bytes = pixels.owned.get();
  const auto width = static_cast<int>(size->width);
  const auto rows = static_cast<int>(size->height);
  PutTopDown32Header(header, width, rows);
  return DibPicture{.width = width, .rows = rows, .pixels = std::move(pixels)};
}

// Reads the picture of a file just opened, a PNG or a bitmap by its signature; nothing when it is malformed,
// too large, of a kind the loader does not read, or cannot be read whole.
std::optional<DibPicture> ReadPicture(HANDLE file, FileStart& start, BitmapHeader& header) {
  const std::optional<std::uint64_t> fileSize = FileSize(file);
  if (!fileSize) return std::nullopt;
  ReadStart(file, *fileSize, start);
  if (HasPngSignature(start.bytes, start.arrived)) return ReadPngPicture(file, start, *fileSize, header);
  return ReadBmpPicture(file, start, *fileSize, header);
}

// Hands the header and the pixels to GDI, which converts them into the surface's format; false when it cannot
// decode them.
bool DrawBitmap(IDirectDrawSurface7* surface, const DibPicture& picture, const BitmapHeader& header) {
  HDC dc = nullptr;
  if (surface->GetDC(&dc) != DD_OK) return false;
  const auto* info = reinterpret_cast<const BITMAPINFO*>(header.bytes);
  const int rows = StretchDIBits(dc, 0, 0, picture.width, picture.rows, 0, 0, picture.width, picture.rows,
                                 picture.pixels.bytes, info, DIB_RGB_COLORS, SRCCOPY);
  surface->ReleaseDC(dc);
  return rows > 0;
}

}  // namespace

IDirectDrawSurface7* LoadBitmapSurface(const char* fileName) {
  HANDLE file = OpenForReading(fileName);
  if (file == INVALID_HANDLE_VALUE) return nullptr;
  FileStart start;
  BitmapHeader header;
  const std::optional<DibPicture> picture = ReadPicture(file, start, header);
  CloseHandle(file);
  if (!picture) return nullptr;
  IDirectDrawSurface7* surface = CreateOffscreenSurface(picture->width, picture->rows);
  if (surface == nullptr) return nullptr;
  SetTransparentKey(surface);
  if (DrawBitmap(surface, *picture, header)) return surface;
  surface->Release();
  return nullptr;
}

bool ReadBitmapSize(int& width, int& height, const char* fileName) {
  HANDLE file = FileOpenRead(fileName);
  if (file == INVALID_HANDLE_VALUE) return false;
  std::uint8_t head[kFileHeaderSize + kHeightAt + 4];
  static_assert(sizeof head >= kPngSizeBytes);
  const DWORD arrived = FileRead(file, head, sizeof head);
  FileClose(file);
  if (const std::optional<PngSize> png = ReadPngSize(head, arrived)) {
    width = static_cast<int>(png->width);
    height = static_cast<int>(png->height);
    return true;
  }
  if (arrived < sizeof head) return false;
  const std::uint8_t* info = head + kFileHeaderSize;
  const bool core = Read32(head + kInfoSizeAt) == kCoreHeaderSize;
  width = core ? Read16(info + kCoreWidthAt) : ReadSigned32(info + kWidthAt);
  height = core ? Read16(info + kCoreHeightAt) : ReadSigned32(info + kHeightAt);
  return true;
}
