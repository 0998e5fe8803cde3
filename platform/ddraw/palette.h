// A DirectDraw palette: 256 entries, kept also as 0x00RRGGBB colours for the screen and for colour matching.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/com/object.h"
#include "platform/ddraw/ddraw.h"

namespace ddraw {

class Device;

constexpr int kPaletteSize = 256;

class Palette final : public com::Counted<IDirectDrawPalette> {
 public:
  // A palette holding one reference, from 256 entries.
  Palette(Device* owner, const PALETTEENTRY* entries);
  Palette(const Palette&) = delete;
  Palette& operator=(const Palette&) = delete;
  ~Palette() = default;

  HRESULT GetEntries(DWORD flags, DWORD start, DWORD count, PALETTEENTRY* entries) override;
  HRESULT SetEntries(DWORD flags, DWORD start, DWORD count, const PALETTEENTRY* entries) override;

  // The device that made the palette, or null once it is gone.
  const Device* Owner() const { return owner_; }
  const std::uint32_t* Colors() const { return colors_; }

 private:
  void LastReleased() override;
  bool MadeBy(const com::Object& device) const override;
  // Cuts the palette from its device: later calls fail; only the reference count is kept.
  void Orphan() override { owner_ = nullptr; }
  bool Orphaned() const override { return owner_ == nullptr; }

  Device* owner_;
  PALETTEENTRY entries_[kPaletteSize];
  std::uint32_t colors_[kPaletteSize];
};

// The colours an 8-bit surface shows with when neither it nor the primary has a palette: 3-3-2 levels of red,
// green and blue, index bits RRRGGGBB.
const std::uint32_t* DefaultPaletteColors();

}  // namespace ddraw
