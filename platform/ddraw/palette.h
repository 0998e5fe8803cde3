// A DirectDraw palette: 256 entries, kept also as 0x00RRGGBB colours for the screen and for colour matching.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/ddraw/ddraw.h"

namespace ddraw {

class Device;

constexpr int kPaletteSize = 256;

class Palette final : public IDirectDrawPalette {
 public:
  // A palette holding one reference, from 256 entries.
  Palette(Device* owner, const PALETTEENTRY* entries);
  Palette(const Palette&) = delete;
  Palette& operator=(const Palette&) = delete;
  ~Palette() = default;

  ULONG AddRef() override;
  ULONG Release() override;
  HRESULT GetEntries(DWORD flags, DWORD start, DWORD count, PALETTEENTRY* entries) override;
  HRESULT SetEntries(DWORD flags, DWORD start, DWORD count, const PALETTEENTRY* entries) override;

  // Cuts the palette from its device: later calls fail; only the reference count is kept.
  void Orphan() { owner_ = nullptr; }
  void ForgetReference() { --refs_; }
  bool Discardable() const { return owner_ == nullptr && refs_ == 0; }
  const Device* Owner() const { return owner_; }
  const std::uint32_t* Colours() const { return colours_; }

 private:
  Device* owner_;
  ULONG refs_ = 1;
  PALETTEENTRY entries_[kPaletteSize];
  std::uint32_t colours_[kPaletteSize];
};

// The colours an 8-bit surface shows with when neither it nor the primary has a palette: 3-3-2 levels of red,
// green and blue, index bits RRRGGGBB.
const std::uint32_t* DefaultPaletteColours();

}  // namespace ddraw
