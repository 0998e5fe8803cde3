// A picture as 0xRRGGBB pixels, top row first, and the files the comparer reads and writes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace shots {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
};

// Reads an uncompressed 24- or 32-bit BMP file, bottom-up or top-down, only a regular file and only as far as
// its headers place the pixels; false with the reason in `error`.
bool ReadBmp(const std::string& path, Image& image, std::string& error);
// Reads a PNG file of any format as RGB; false with the reason in `error`.
bool ReadPng(const std::string& path, Image& image, std::string& error);
// Writes the picture as an 8-bit RGB PNG; false when the file cannot be written.
bool WritePng(const std::string& path, const Image& image);

}  // namespace shots
