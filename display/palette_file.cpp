// The 8-bit palette file: 256 colours at offset 54 become the display palette and PaletteEntries.
#include <cstdint>
#include <cstring>

#include "display/bitmap_files.h"
#include "display/display.h"
#include "util/file_reading.h"

PALETTEENTRY PaletteEntries[256] = {};

namespace {

constexpr std::uint32_t kPaletteOffset = 54;
constexpr std::uint32_t kPaletteBytes = 1024;

}  // namespace

IDirectDrawPalette* CreateDirectDrawPalette(IDirectDraw7* device, const char* fileName) {
  if (pPalette != nullptr) {
    pPalette->Release();
    pPalette = nullptr;
  }
  HANDLE file = OpenForReading(fileName);
  if (file == INVALID_HANDLE_VALUE) return nullptr;
  std::uint8_t colors[kPaletteBytes] = {};
  const std::uint32_t arrived = ReadAt(file, kPaletteOffset, colors, kPaletteBytes);
  CloseHandle(file);
  // A colour the file does not hold whole stays black.
  const std::uint32_t whole = arrived / 4 * 4;
  std::memset(colors + whole, 0, kPaletteBytes - whole);
  for (int i = 0; i < 256; ++i)
    PaletteEntries[i] = {
        .peRed = colors[4 * i + 2], .peGreen = colors[4 * i + 1], .peBlue = colors[4 * i], .peFlags = 0};
  IDirectDrawPalette* palette = nullptr;
  if (device->CreatePalette(DDPCAPS_8BIT | DDPCAPS_ALLOW256, PaletteEntries, &palette, nullptr) != DD_OK)
    return nullptr;
  return palette;
}
