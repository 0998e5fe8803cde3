// Compares a shot with its golden picture pixel by pixel. On a difference it names the first differing
// pixel and the count, and writes a diff picture: the golden one dimmed, every differing pixel red.
//   vantel-shot-compare <golden.png|golden.bmp> <shot.bmp> <diff.png>
// Or writes a shot as a golden PNG file:
//   vantel-shot-compare --to-png <shot.bmp> <golden.png>
// Exit status: 0 the same (or written), 1 different, 2 a file could not be read or written.
#include <cstdio>
#include <string_view>

#include "tools/image.h"

namespace {

constexpr std::uint32_t kRed = 0xFF0000;

// A quarter of each channel, so the red marks stand out on any picture.
std::uint32_t Dimmed(std::uint32_t rgb) { return (rgb >> 2) & 0x3F3F3F; }

// A golden file ending in .png is read as a PNG, anything else as a BMP.
bool Read(const char* path, shots::Image& image) {
  std::string error;
  const std::string_view name(path);
  const bool png = name.size() >= 4 && name.substr(name.size() - 4) == ".png";
  if (png ? shots::ReadPng(path, image, error) : shots::ReadBmp(path, image, error)) return true;
  std::fprintf(stderr, "%s: %s\n", path, error.c_str());
  return false;
}

int ToPng(const char* shotPath, const char* pngPath) {
  shots::Image shot;
  if (!Read(shotPath, shot)) return 2;
  if (shots::WritePng(pngPath, shot)) return 0;
  std::fprintf(stderr, "%s: cannot write it\n", pngPath);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::string_view(argv[1]) == "--to-png") return ToPng(argv[2], argv[3]);
  if (argc != 4) {
    std::fprintf(stderr,
                 "usage: vantel-shot-compare <golden.png|golden.bmp> <shot.bmp> <diff.png>\n"
                 "       vantel-shot-compare --to-png <shot.bmp> <golden.png>\n");
    return 2;
  }
  shots::Image golden;
  shots::Image shot;
  if (!Read(argv[1], golden) || !Read(argv[2], shot)) return 2;
  if (golden.width != shot.width || golden.height != shot.height) {
    std::fprintf(stderr, "%s: %d x %d, but the golden picture %s is %d x %d\n", argv[2], shot.width, shot.height,
                 argv[1], golden.width, golden.height);
    return 1;
  }
  shots::Image diff = golden;
  std::size_t count = 0;
  std::size_t first = 0;
  for (std::size_t i = 0; i < golden.pixels.size(); ++i) {
    const bool differs = golden.pixels[i] != shot.pixels[i];
    if (differs && count++ == 0) first = i;
    diff.pixels[i] = differs ? kRed : Dimmed(golden.pixels[i]);
  }
  if (count == 0) return 0;
  const auto x = static_cast<int>(first % static_cast<std::size_t>(golden.width));
  const auto y = static_cast<int>(first / static_cast<std::size_t>(golden.width));
  std::fprintf(stderr, "%s: %zu pixel%s differ%s from %s, the first at (%d, %d): #%06X where the golden has #%06X\n",
               argv[2], count, count == 1 ? "" : "s", count == 1 ? "s" : "", argv[1], x, y, shot.pixels[first],
               golden.pixels[first]);
  if (!shots::WritePng(argv[3], diff)) {
    std::fprintf(stderr, "%s: cannot write it\n", argv[3]);
    return 2;
  }
  std::fprintf(stderr, "the differences are marked in %s\n", argv[3]);
  return 1;
}
