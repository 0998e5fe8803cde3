// PNG files decoded with libpng, whose errors are caught in one small frame and never travel further.
#include "display/png_pictures.h"

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <new>

namespace {

constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::uint32_t kHeaderChunkLength = 13;
constexpr std::size_t kChunkTagAt = 12;
constexpr std::size_t kWidthAt = 16;
constexpr std::size_t kHeightAt = 20;
constexpr std::uint32_t kPixelBytes = 4;
// Pixels at least this opaque keep their colour; the rest become the colour key.
constexpr std::uint8_t kLeastOpaque = 128;

std::uint32_t ReadBig32(const std::uint8_t* bytes) {
  return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) | (std::uint32_t{bytes[2]} << 8) | bytes[3];
}

// The part of the file libpng has yet to read.
struct MemorySource {
  const std::uint8_t* next;
  std::size_t left;
};

// libpng's read callback; a file that ends early is an error like any other.
void ReadFromMemory(png_structp png, png_bytep into, png_size_t count) {
  auto* source = static_cast<MemorySource*>(png_get_io_ptr(png));
  if (count > source->left) png_error(png, "file cut short");
  std::memcpy(into, source->next, count);
  source->next += count;
  source->left -= count;
}

// libpng's error callback: no message, straight back to the setjmp of ReadPicture.
[[noreturn]] void JumpBack(png_structp png, png_const_charp /*message*/) { png_longjmp(png, 1); }

void IgnoreWarning(png_structp /*png*/, png_const_charp /*message*/) {}

// Every colour type and depth read as 8-bit blue, green, red and alpha: palettes and small greys expanded, tRNS
// turned into alpha, 16-bit channels cut to their high byte, grey made colour, and full alpha added where the
// file has none. No gamma is asked for, so libpng applies none.
void AskForBgra(png_structp png) {
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  png_set_bgr(png);
  png_set_interlace_handling(png);
}

// Reads the picture into the rows. libpng's errors longjmp to the setjmp here, through libpng's own frames and
// the callbacks above only; this frame holds nothing with a destructor, so the jump leaves nothing undone.
bool ReadPicture(png_structp png, png_infop info, PngSize size, png_bytep* rows) {
  if (setjmp(png_jmpbuf(png)) != 0) return false;
  png_read_info(png, info);
  if (png_get_image_width(png, info) != size.width || png_get_image_height(png, info) != size.height) return false;
  AskForBgra(png);
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) != png_size_t{size.width} * kPixelBytes) return false;
  png_read_image(png, rows);
  png_read_end(png, nullptr);
  return true;
}

// Turns alpha into the colour key: a pixel below half opaque becomes magenta, and every reserved byte is 0.
void KeyClearPixels(std::uint8_t* pixels, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i, pixels += kPixelBytes) {
    if (pixels[3] < kLeastOpaque) {
      pixels[0] = 0xFF;
      pixels[1] = 0;
      pixels[2] = 0xFF;
    }
    pixels[3] = 0;
  }
}

}  // namespace

bool HasPngSignature(const std::uint8_t* bytes, std::size_t count) {
  return count >= sizeof kSignature && std::memcmp(bytes, kSignature, sizeof kSignature) == 0;
}

std::optional<PngSize> ReadPngSize(const std::uint8_t* bytes, std::size_t count) {
  if (count < kPngSizeBytes || !HasPngSignature(bytes, count)) return std::nullopt;
  if (ReadBig32(bytes + sizeof kSignature) != kHeaderChunkLength || std::memcmp(bytes + kChunkTagAt, "IHDR", 4) != 0)
    return std::nullopt;
  return PngSize{.width = ReadBig32(bytes + kWidthAt), .height = ReadBig32(bytes + kHeightAt)};
}

std::unique_ptr<std::uint8_t[]> DecodePng(const std::uint8_t* file, std::size_t fileBytes, PngSize size) {
  const std::size_t rowBytes = std::size_t{size.width} * kPixelBytes;
  std::unique_ptr<std::uint8_t[]> pixels(new (std::nothrow) std::uint8_t[rowBytes * size.height]);
  std::unique_ptr<png_bytep[]> rows(new (std::nothrow) png_bytep[size.height]);
  if (!pixels || !rows) return nullptr;
  for (std::size_t y = 0; y < size.height; ++y) rows[y] = pixels.get() + y * rowBytes;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, JumpBack, IgnoreWarning);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  MemorySource source = {.next = file, .left = fileBytes};
  bool read = false;
  if (info != nullptr) {
    png_set_read_fn(png, &source, ReadFromMemory);
    read = ReadPicture(png, info, size, rows.get());
  }
  png_destroy_read_struct(&png, &info, nullptr);
  if (!read) return nullptr;
  KeyClearPixels(pixels.get(), std::size_t{size.width} * size.height);
  return pixels;
}
