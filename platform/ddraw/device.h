// The DirectDraw device object: cooperative level, display mode, and the surfaces and palettes it creates.
#pragma once

#include "platform/com/object.h"
#include "platform/ddraw/ddraw.h"

namespace ddraw {

class Surface;

class Device final : public com::Counted<IDirectDraw7> {
 public:
  Device() = default;
  Device(const Device&) = delete;
  Device& operator=(const Device&) = delete;
  ~Device() = default;

  HRESULT SetCooperativeLevel(HWND window, DWORD flags) override;
  HRESULT SetDisplayMode(DWORD width, DWORD height, DWORD bpp, DWORD refresh, DWORD flags) override;
  HRESULT CreateSurface(DDSURFACEDESC2* desc, IDirectDrawSurface7** surface, IUnknown* outer) override;
  HRESULT CreatePalette(DWORD flags, PALETTEENTRY* entries, IDirectDrawPalette** palette, IUnknown* outer) override;

  // The primary surface while it lives, or null.
  const Surface* Primary() const { return primary_; }
  // Called by the primary when its last reference goes.
  void ForgetPrimary(const Surface* surface);

 private:
  // Orphans the surfaces and palettes still alive, then goes.
  void LastReleased() override;
  HRESULT CreatePrimary(const DDSURFACEDESC2& desc, IDirectDrawSurface7** surface);
  HRESULT CreateOffscreen(const DDSURFACEDESC2& desc, IDirectDrawSurface7** surface);

  bool exclusive_ = false;
  // The display mode; until SetDisplayMode, the desktop's.
  int modeWidth_ = 640;
  int modeHeight_ = 480;
  int modeBitsPerPixel_ = 16;
  Surface* primary_ = nullptr;
};

}  // namespace ddraw
