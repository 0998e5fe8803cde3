// A DirectDraw surface: pixel memory at the display depth, its lock, device context, colour key and palette.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "platform/com/object.h"
#include "platform/ddraw/ddraw.h"
#include "platform/ddraw/pixel_rows.h"
#include "platform/ddraw/screen.h"
#include "platform/gdi/device_context.h"

namespace ddraw {

class Device;
class Palette;

enum class SurfaceRole { Primary, BackBuffer, Offscreen };

struct SurfaceShape {
  int width;
  int height;
  int bitsPerPixel;  // 8, 16 or 32
  SurfaceRole role;
  bool videoMemory;  // counted against the video-memory budget, which the creator has already reserved
};

class Surface final : public com::Counted<IDirectDrawSurface7> {
 public:
  // A surface of zeroed pixels holding one reference; null when its memory cannot be allocated.
  static std::unique_ptr<Surface> Make(Device* device, const SurfaceShape& shape);
  // The bytes of pixel memory a surface of this shape takes: pitch (row bytes rounded up to 4) times height.
  static std::size_t BytesFor(int width, int height, int bitsPerPixel);
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;
  ~Surface();

  HRESULT Blt(RECT* dst, IDirectDrawSurface7* src, RECT* srcRect, DWORD flags, DDBLTFX* fx) override;
  HRESULT BltFast(DWORD x, DWORD y, IDirectDrawSurface7* src, RECT* srcRect, DWORD flags) override;
  HRESULT GetAttachedSurface(DDSCAPS2* caps, IDirectDrawSurface7** attached) override;
  HRESULT GetDC(HDC* dc) override;
  HRESULT ReleaseDC(HDC dc) override;
  HRESULT GetSurfaceDesc(DDSURFACEDESC2* desc) override;
  HRESULT IsLost() override;
  HRESULT Lock(RECT* rect, DDSURFACEDESC2* desc, DWORD flags, HANDLE event) override;
  HRESULT Unlock(RECT* rect) override;
  HRESULT Restore() override;
  HRESULT SetColorKey(DWORD flags, DDCOLORKEY* key) override;
  HRESULT SetPalette(IDirectDrawPalette* palette) override;

  // Makes the surface the front of a flip chain, taking over the reference `back` was created with.
  void AttachBackBuffer(Surface* back);
  // Every pixel call fails with DDERR_SURFACELOST until Restore.
  void MarkLost();
  // The 256 colours, 0x00RRGGBB, that an 8-bit surface shows with and matches colours against.
  const std::uint32_t* PaletteColors() const;
  // Hands the pixels to the host as the screen's picture (nothing while lost); only ShowScreen calls it.
  void Show();

 private:
  Surface(Device* device, const SurfaceShape& shape, std::uint8_t* pixels, std::uint8_t* rowsChanged);
  // Gives up the palette and back buffer unless orphaned, then goes.
  void LastReleased() override;
  bool MadeBy(const com::Object& device) const override;
  // Frees the pixels and gives up every reference the surface holds, without deleting what they point at.
  // From then on every call fails as on a lost surface and only the reference count is kept.
  void Orphan() override;
  bool Orphaned() const override { return orphan_; }
  // Every Blt but the one-pixel fill onto a surface other than the screen.
  HRESULT AnyBlt(RECT* dstRect, IDirectDrawSurface7* source, RECT* srcRect, DWORD flags, DDBLTFX* fx);
  // The copy Blt makes when it is not a colour fill; marks the screen when it wrote onto it.
  HRESULT ScaledCopy(const RECT* dstRect, IDirectDrawSurface7* source, const RECT* srcRect);
  // Fills an area that lies Inside and marks the screen when it wrote onto it.
  HRESULT FillArea(RECT area, std::uint32_t value);
  // The rectangle a call names: the given one, or all of the surface for null.
  RECT Area(const RECT* rect) const { return rect != nullptr ? *rect : RECT{0, 0, width_, height_}; }
  // True when the rectangle is not empty and lies wholly on the surface.
  // As unsigned numbers, left < right <= width holds exactly when 0 <= left < right <= width.
  bool Inside(const RECT& area) const {
    return static_cast<std::uint32_t>(area.left) < static_cast<std::uint32_t>(area.right) &&
           static_cast<std::uint32_t>(area.right) <= static_cast<std::uint32_t>(width_) &&
           static_cast<std::uint32_t>(area.top) < static_cast<std::uint32_t>(area.bottom) &&
           static_cast<std::uint32_t>(area.bottom) <= static_cast<std::uint32_t>(height_);
  }
  // True when the rectangle is one pixel on the surface. With left below the width (at most 16384), left + 1
  // cannot overflow.
  bool OnePixelInside(const RECT& area) const {
    return static_cast<std::uint32_t>(area.left) < static_cast<std::uint32_t>(width_) &&
           static_cast<std::uint32_t>(area.top) < static_cast<std::uint32_t>(height_) &&
           area.right == area.left + 1 && area.bottom == area.top + 1;
  }
  // The pixels of a rectangle that lies Inside.
  PixelBlock BlockIn(const RECT& area) const {
    return {.first = pixels_ + area.top * pitch_ + area.left * bytesPerPixel_,
            .pitch = pitch_,
            .width = area.right - area.left,
            .height = area.bottom - area.top,
            .bytesPerPixel = bytesPerPixel_};
  }
  // Counts a write onto an area that lies Inside, or onto all of the surface; on the primary the area's rows
  // are marked as changed since the screen was last shown, and the screen as written. Called after every write.
  void MarkWritten(const RECT& area) {
    unwrittenSinceFrameCopy_ = false;
    if (role_ != SurfaceRole::Primary) return;
    if (rowsChanged_ != nullptr) std::memset(rowsChanged_ + area.top, 1, static_cast<std::size_t>(area.bottom - area.top));
    MarkScreenWritten(*this);
  }
  void MarkAllWritten() { MarkWritten(Area(nullptr)); }
  // Copies a frame from another surface onto the primary, writing and marking only the rows that differ, and
  // nothing when the same frame was copied to the same place last and neither surface was written since.
  void CopyFrameOntoScreen(Surface& from, const RECT& dstArea, const RECT& srcArea);
  void Describe(DDSURFACEDESC2& desc) const;
  void UpdateUsability();
  void ReleasePixels();
  void ReleaseLinks();

  Device* device_;
  std::uint8_t* pixels_;
  // The primary's flag a row: written since the screen was last shown. Null on other surfaces.
  std::uint8_t* rowsChanged_;
  // The area the lock hands out, marked on the primary as it is unlocked.
  RECT lockedArea_ = {};
  // Nothing was written onto the surface since the last frame copy onto the screen, from it or (on the
  // primary) onto it. A new surface, even one at the address of a surface gone, starts written.
  bool unwrittenSinceFrameCopy_ = false;
  // On the primary, the last frame copy onto it: the source surface and both areas.
  struct FrameCopy {
    const Surface* source = nullptr;
    RECT dstArea = {};
    RECT srcArea = {};
  };
  FrameCopy lastCopy_;
  int width_;
  int height_;
  int pitch_;
  int bitsPerPixel_;
  int bytesPerPixel_;
  SurfaceRole role_;
  bool videoMemory_;
  // What a pixel call fails with now: DDERR_SURFACELOST, DDERR_SURFACEBUSY, or DD_OK. One test on the blit path.
  HRESULT unusable_ = DD_OK;
  bool lost_ = false;
  bool locked_ = false;
  bool orphan_ = false;
  bool hasColorKey_ = false;
  std::uint32_t colorKey_ = 0;
  Palette* palette_ = nullptr;
  Surface* backBuffer_ = nullptr;
  gdi::DeviceContext dc_;
};

}  // namespace ddraw
