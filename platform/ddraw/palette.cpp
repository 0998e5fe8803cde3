// Palettes: their entries and colours, reference counts, and the default colours of 8-bit surfaces.
#include "platform/ddraw/palette.h"

#include "platform/ddraw/device.h"
#include "platform/ddraw/registry.h"

namespace ddraw {
namespace {

std::uint32_t ColorOf(const PALETTEENTRY& entry) {
  return (static_cast<std::uint32_t>(entry.peRed) << 16) | (static_cast<std::uint32_t>(entry.peGreen) << 8) |
         entry.peBlue;
}

bool RangeFits(DWORD start, DWORD count) {
  return static_cast<std::uint64_t>(start) + count <= static_cast<std::uint64_t>(kPaletteSize);
}

// A level of `bits` bits spread over 0..255.
std::uint32_t Level(int value, int bits) { return static_cast<std::uint32_t>(value * 255 / ((1 << bits) - 1)); }

struct DefaultColors {
  std::uint32_t colors[kPaletteSize];
  DefaultColors() {
    for (int i = 0; i < kPaletteSize; ++i)
      colors[i] = (Level(i >> 5, 3) << 16) | (Level((i >> 2) & 7, 3) << 8) | Level(i & 3, 2);
  }
};

}  // namespace

Palette::Palette(Device* owner, const PALETTEENTRY* entries) : owner_(owner) {
  SetEntries(0, 0, kPaletteSize, entries);
}

void Palette::LastReleased() { Objects().Discard(this); }

bool Palette::MadeBy(const com::Object& device) const { return owner_ == &device; }

HRESULT Palette::GetEntries(DWORD /*flags*/, DWORD start, DWORD count, PALETTEENTRY* entries) {
  if (owner_ == nullptr) return DDERR_GENERIC;
  if (entries == nullptr || !RangeFits(start, count)) return DDERR_INVALIDPARAMS;
  for (DWORD i = 0; i < count; ++i) entries[i] = entries_[start + i];
  return DD_OK;
}

HRESULT Palette::SetEntries(DWORD /*flags*/, DWORD start, DWORD count, const PALETTEENTRY* entries) {
  if (owner_ == nullptr) return DDERR_GENERIC;
  if (entries == nullptr || !RangeFits(start, count)) return DDERR_INVALIDPARAMS;
  for (DWORD i = 0; i < count; ++i) {
    entries_[start + i] = entries[i];
    colors_[start + i] = ColorOf(entries[i]);
  }
  return DD_OK;
}

const std::uint32_t* DefaultPaletteColors() {
  static const DefaultColors table;
  return table.colors;
}

}  // namespace ddraw
