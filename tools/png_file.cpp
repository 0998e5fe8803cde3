// PNG files through libpng: the diff pictures and golden files written as 8-bit RGB, compressed and filtered
// as libpng chooses, and golden files read back as RGB whatever their own format.
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <memory>

#include "tools/image.h"
#include "tools/input_file.h"

namespace shots {
namespace {

// libpng reports a failure here; returning sends it back to the setjmp in WriteRows. Warnings are not shown.
void OnPngError(png_structp, png_const_charp) {}
void OnPngWarning(png_structp, png_const_charp) {}

// Every libpng call, in a function that holds nothing with a destructor, so that libpng's jump back from a
// failure crosses no C++ frame. False when libpng gave up.
bool WriteRows(std::FILE* file, png_uint_32 width, png_uint_32 height, png_bytepp rows) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, OnPngError, OnPngWarning);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr || setjmp(png_jmpbuf(png)) != 0) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_write_image(png, rows);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool WritePng(const std::string& path, const Image& image) {
  const auto width = static_cast<std::size_t>(image.width);
  const auto height = static_cast<std::size_t>(image.height);
  std::vector<png_byte> bytes(3 * width * height);
  for (std::size_t i = 0; i < width * height; ++i) {
    bytes[3 * i] = static_cast<png_byte>(image.pixels[i] >> 16);
    bytes[3 * i + 1] = static_cast<png_byte>(image.pixels[i] >> 8);
    bytes[3 * i + 2] = static_cast<png_byte>(image.pixels[i]);
  }
  std::vector<png_bytep> rows(height);
  for (std::size_t y = 0; y < height; ++y) rows[y] = bytes.data() + 3 * width * y;
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  const bool written = WriteRows(file, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), rows.data());
  return std::fclose(file) == 0 && written;
}

bool ReadPng(const std::string& path, Image& image, std::string& error) {
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(OpenPicture(path, error), &std::fclose);
  if (!file) return false;
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_stdio(&png, file.get()) == 0) {
    error = std::string("not a PNG file: ") + png.message;
    return false;
  }
  png.format = PNG_FORMAT_RGB;
  std::vector<png_byte> bytes(PNG_IMAGE_SIZE(png));
  if (png_image_finish_read(&png, nullptr, bytes.data(), 0, nullptr) == 0) {
    error = std::string("cannot read its pixels: ") + png.message;
    png_image_free(&png);
    return false;
  }
  image.width = static_cast<int>(png.width);
  image.height = static_cast<int>(png.height);
  image.pixels.resize(static_cast<std::size_t>(png.width) * png.height);
  for (std::size_t i = 0; i < image.pixels.size(); ++i)
    image.pixels[i] = (std::uint32_t{bytes[3 * i]} << 16) | (std::uint32_t{bytes[3 * i + 1]} << 8) | bytes[3 * i + 2];
  return true;
}

}  // namespace shots
