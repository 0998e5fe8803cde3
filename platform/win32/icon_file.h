// Reading ICO files: the 16-colour icon images the build embeds as resources.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace win32 {

struct IconImage {
  int width;
  int height;
  // 0xAARRGGBB, top row first; alpha 0 where the mask makes the icon transparent, else 0xFF.
  std::vector<std::uint32_t> argb;
};

// The first image of an ICO file; nullopt unless it is a whole, uncompressed 4-bit image with its mask.
std::optional<IconImage> ReadIcoFile(std::span<const std::uint8_t> file);

}  // namespace win32
