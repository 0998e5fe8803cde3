// Screenshots: a rectangle of a surface written as a bitmap file at the display's depth, through a temporary
// file that takes the file's name only once it is whole.
#include <cstdint>
#include <cstring>
#include <string>

#include "display/bitmap_files.h"
#include "display/file_wrappers.h"
#include "display/surfaces.h"
#include "platform/gdi/gdi.h"
#include "util/little_endian.h"

namespace {

constexpr std::uint32_t kHeadersSize = 54;
constexpr std::uint32_t kPaletteBytes = 1024;
// 16-bit pixels are the display's 5-6-5 words, which a plain 16-bit bitmap would claim are 5-5-5.
constexpr std::uint32_t kMasks565[] = {0xF800, 0x07E0, 0x001F};
constexpr std::uint32_t kMaskBytes = sizeof kMasks565;

// The pixels of a screenshot's rectangle as the surface holds them.
struct ScreenshotSource {
  const std::uint8_t* firstRow;
  std::int64_t pitch;
  int rows;
  std::uint32_t rowBytes;
  std::uint32_t paddedRowBytes;
};

// Collects the file's bytes and writes them in large pieces; remembers whether every write was whole.
class FileBuffer {
 public:
  explicit FileBuffer(HANDLE file) : file_(file) {}

  void Put(const void* bytes, std::uint32_t count) {
    if (used_ + count > sizeof storage_) Flush();
    if (count > sizeof storage_) return WriteOut(bytes, count);
    std::memcpy(storage_ + used_, bytes, count);
    used_ += count;
  }

  void PutZeros(std::uint32_t count) {
    static constexpr std::uint8_t kZeros[4] = {};
    Put(kZeros, count);
  }

  // Writes what is left; true when every byte was written.
  bool Finish() {
    Flush();
    return ok_;
  }

 private:
  void Flush() {
    WriteOut(storage_, used_);
    used_ = 0;
  }

  void WriteOut(const void* bytes, std::uint32_t count) {
    if (count > 0 && FileWrite(file_, bytes, count) != count) ok_ = false;
  }

  HANDLE file_;
  std::uint32_t used_ = 0;
  bool ok_ = true;
  // Static so that a screenshot on every frame allocates nothing; there is one thread.
  static std::uint8_t storage_[1 << 16];
};

std::uint8_t FileBuffer::storage_[1 << 16];

int BytesPerPixel(int bpp) { return bpp == 8 || bpp == 16 || bpp == 32 ? bpp / 8 : 0; }

// What lies between the headers and the pixels at the display's depth: the palette, the masks, or nothing.
std::uint32_t ExtraBeforePixels() { return ScreenBpp == 8 ? kPaletteBytes : ScreenBpp == 16 ? kMaskBytes : 0; }

// Checks that the rectangle lies wholly on the surface and that its pixels can be reached.
bool ReachRectangle(int x, int y, int width, int height, IDirectDrawSurface7* surface, ScreenshotSource& source) {
  const int pixelBytes = BytesPerPixel(ScreenBpp);
  DDSURFACEDESC2 desc = {};
  desc.dwSize = DDSURFACEDESC2_SIZE;
  if (surface == nullptr || pixelBytes == 0 || width < 1 || height < 1 || x < 0 || y < 0) return false;
  if (surface->GetSurfaceDesc(&desc) != DD_OK) return false;
  if (std::int64_t{x} + width > desc.dwWidth || std::int64_t{y} + height > desc.dwHeight) return false;
  const std::uint64_t rowBytes = std::uint64_t{static_cast<std::uint32_t>(width)} * pixelBytes;
  const std::uint64_t paddedRowBytes = (rowBytes + 3) / 4 * 4;
  // The file's size must fit its 32-bit size field.
  if (kHeadersSize + kPaletteBytes + paddedRowBytes * static_cast<std::uint32_t>(height) > UINT32_MAX) return false;
  const auto* pixels = static_cast<const std::uint8_t*>(GetSurfacePointer(surface));
  int pitch = 0;
  int rows = 0;
  if (pixels == nullptr || !GetSurfaceLayout(pitch, rows, surface) || y + height > rows) return false;
  source = {.firstRow = pixels + std::int64_t{y} * pitch + std::int64_t{x} * pixelBytes,
            .pitch = pitch,
            .rows = height,
            .rowBytes = static_cast<std::uint32_t>(rowBytes),
            .paddedRowBytes = static_cast<std::uint32_t>(paddedRowBytes)};
  return true;
}

void PutHeaders(FileBuffer& out, int width, int height, const ScreenshotSource& source) {
  const std::uint32_t imageBytes = source.paddedRowBytes * static_cast<std::uint32_t>(height);
  const std::uint32_t pixelOffset = kHeadersSize + ExtraBeforePixels();
  std::uint8_t headers[kHeadersSize] = {'B', 'M'};
  Put32(headers + 2, pixelOffset + imageBytes);
  Put32(headers + 10, pixelOffset);
  Put32(headers + 14, 40);
  Put32(headers + 18, static_cast<std::uint32_t>(width));
  Put32(headers + 22, static_cast<std::uint32_t>(height));
  Put16(headers + 26, 1);
  Put16(headers + 28, ScreenBpp);
  Put32(headers + 30, ScreenBpp == 16 ? BI_BITFIELDS : BI_RGB);
  Put32(headers + 34, imageBytes);
  out.Put(headers, sizeof headers);
}

void PutColorsOrMasks(FileBuffer& out) {
  if (ScreenBpp == 8) {
    for (const PALETTEENTRY& entry : PaletteEntries) {
      const std::uint8_t quad[4] = {entry.peBlue, entry.peGreen, entry.peRed, 0};
      out.Put(quad, sizeof quad);
    }
  } else if (ScreenBpp == 16) {
    std::uint8_t masks[kMaskBytes];
    for (std::uint32_t i = 0; i < 3; ++i) Put32(masks + 4 * i, kMasks565[i]);
    out.Put(masks, sizeof masks);
  }
}

// The bottom row of the rectangle first, each row padded with zeros to a multiple of 4 bytes.
void PutRows(FileBuffer& out, const ScreenshotSource& source) {
  for (int r = source.rows - 1; r >= 0; --r) {
    out.Put(source.firstRow + r * source.pitch, source.rowBytes);
    out.PutZeros(source.paddedRowBytes - source.rowBytes);
  }
}

// In the same folder as the file, so that the rename stays on one file system; named after the process, so that
// two games saving the same file never write into one temporary.
std::string TemporaryName(const char* fileName) {
  return std::string(fileName) + "." + std::to_string(GetCurrentProcessId()) + ".tmp";
}

HANDLE CreateNewFile(const std::string& name) {
  return CreateFileA(name.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW, 0, nullptr);
}

// Creates the temporary file afresh: CREATE_NEW never follows a link or writes into a file already there. One of
// that name can only be left by a process of the same id that was killed before its rename, and is removed.
HANDLE CreateTemporary(const std::string& name) {
  HANDLE file = CreateNewFile(name);
  if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS || !DeleteFileA(name.c_str())) return file;
  return CreateNewFile(name);
}

}  // namespace

bool SaveScreenshot(int x, int y, int width, int height, IDirectDrawSurface7* surface, const char* fileName) {
  ScreenshotSource source;
  // Everything is checked before the file is created, so a refused screenshot leaves any old file alone.
  if (!ReachRectangle(x, y, width, height, surface, source)) return false;
  const std::string temporary = TemporaryName(fileName);
  HANDLE file = CreateTemporary(temporary);
  if (file == INVALID_HANDLE_VALUE) return false;
  FileBuffer out(file);
  PutHeaders(out, width, height, source);
  PutColorsOrMasks(out);
  PutRows(out, source);
  const bool written = out.Finish();
  const bool closed = FileClose(file) != 0;
  // The old file stays whole until the new one replaces it in one step; a failed one leaves nothing behind.
  if (written && closed && MoveFileExA(temporary.c_str(), fileName, MOVEFILE_REPLACE_EXISTING)) return true;
  DeleteFileA(temporary.c_str());
  return false;
}
