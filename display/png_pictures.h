// PNG files: recognised by their signature, sized from their header, and decoded with libpng into DIB pixels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

// The signature and the header chunk's width and height: the bytes a PNG's size is read from.
constexpr std::size_t kPngSizeBytes = 24;

struct PngSize {
  std::uint32_t width;
  std::uint32_t height;
};

// Whether the bytes start with the PNG signature.
bool HasPngSignature(const std::uint8_t* bytes, std::size_t count);
// The width and height of the header chunk that must follow the signature; nothing when the first bytes are
// no PNG or end before them.
std::optional<PngSize> ReadPngSize(const std::uint8_t* bytes, std::size_t count);
// Decodes a whole PNG file of any colour type, depth and interlacing into width x height pixels of 4 bytes,
// blue, green, red, 0, top row first: the rows of a 32-bit DIB. 16-bit channels keep their high byte; gamma and
// colour profiles are not applied. A pixel whose alpha (from an alpha channel or tRNS) is below 128 is magenta,
// the framework's colour key. Null when the file is corrupt or cut short, when its header does not give `size`,
// or when memory runs out; libpng's errors end here and go no further.
std::unique_ptr<std::uint8_t[]> DecodePng(const std::uint8_t* file, std::size_t fileBytes, PngSize size);
