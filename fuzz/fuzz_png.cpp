// Fuzz target: arbitrary bytes decoded as a PNG file. Whatever the chunks hold, the decoder must read nothing
// outside the input, return every error to its caller, and hand out only pixels with a zero reserved byte.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>

#include "display/png_pictures.h"

namespace {

// Pictures larger than this are valid but slow the search down without reaching other code.
constexpr std::uint64_t kMaxPixels = 1 << 20;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::optional<PngSize> header = ReadPngSize(data, size);
  if (!header || header->width == 0 || header->height == 0 ||
      std::uint64_t{header->width} * header->height > kMaxPixels)
    return 0;
  const std::unique_ptr<std::uint8_t[]> pixels = DecodePng(data, size, *header);
  if (!pixels) return 0;
  const std::uint64_t count = std::uint64_t{header->width} * header->height;
  for (std::uint64_t i = 0; i < count; ++i)
    if (pixels[4 * i + 3] != 0) std::abort();
  return 0;
}
