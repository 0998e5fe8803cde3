// Reading the shots: uncompressed 24- and 32-bit BMP files, as the host writes them, taking in only the bytes
// the headers place.
#include <cstdio>
#include <memory>

#include "tools/image.h"
#include "tools/input_file.h"

namespace shots {
namespace {

std::uint32_t Read32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return bytes[at] | (bytes[at + 1] << 8) | (bytes[at + 2] << 16) | (std::uint32_t{bytes[at + 3]} << 24);
}

}  // namespace

bool ReadBmp(const std::string& path, Image& image, std::string& error) {
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(OpenPicture(path, error), &std::fclose);
  if (!file) return false;
  std::vector<std::uint8_t> bytes(54);
  if (std::fread(bytes.data(), 1, bytes.size(), file.get()) != bytes.size() || bytes[0] != 'B' || bytes[1] != 'M') {
    error = "not a BMP file";
    return false;
  }
  const std::uint32_t offset = Read32(bytes, 10);
  // The pixels come after the file header and the information header, never inside them.
  if (offset < 14 + std::uint64_t{Read32(bytes, 14)} || Read32(bytes, 14) < 40) {
    error = "its pixels would start inside its headers";
    return false;
  }
  const auto width = static_cast<std::int32_t>(Read32(bytes, 18));
  const auto height = static_cast<std::int32_t>(Read32(bytes, 22));
  const int bits = bytes[28] | (bytes[29] << 8);
  const std::uint32_t compression = Read32(bytes, 30);
  if ((bits != 24 && bits != 32) || compression != 0 || width <= 0 || height == 0 || width > 65536 || height > 65536 ||
      height < -65536) {
    error = "not an uncompressed 24- or 32-bit BMP file";
    return false;
  }
  const int rows = height < 0 ? -height : height;
  const std::size_t rowBytes =
      (static_cast<std::size_t>(width) * static_cast<std::size_t>(bits) / 8 + 3) & ~std::size_t{3};
  const std::size_t end = offset + rowBytes * static_cast<std::size_t>(rows);
  const bool sized = std::fseek(file.get(), 0, SEEK_END) == 0;
  const long size = std::ftell(file.get());
  if (!sized || size < 0 || static_cast<std::size_t>(size) < end || std::fseek(file.get(), 54, SEEK_SET) != 0) {
    error = "the file ends inside its pixels";
    return false;
  }
  bytes.resize(end);
  if (std::fread(bytes.data() + 54, 1, end - 54, file.get()) != end - 54) {
    error = "the file ends inside its pixels";
    return false;
  }
  image.width = width;
  image.height = rows;
  image.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(rows));
  for (int y = 0; y < rows; ++y) {
    const std::size_t row = height > 0 ? static_cast<std::size_t>(rows - 1 - y) : static_cast<std::size_t>(y);
    const std::uint8_t* p = bytes.data() + offset + row * rowBytes;
    for (int x = 0; x < width; ++x, p += bits / 8)
      image.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] =
          (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[1]} << 8) | p[0];
  }
  return true;
}

}  // namespace shots
