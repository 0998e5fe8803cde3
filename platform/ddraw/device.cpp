// The device object: DirectDrawCreateEx, cooperative level, display mode, surface and palette creation.
#include "platform/ddraw/device.h"

#include "platform/ddraw/armed_fault.h"
#include "platform/ddraw/palette.h"
#include "platform/ddraw/registry.h"
#include "platform/ddraw/surface.h"
#include "platform/host/host.h"
#include "platform/win32/window.h"

const GUID IID_IDirectDraw7 = {
    .Data1 = 0x56414E54, .Data2 = 0x4444, .Data3 = 0x0007, .Data4 = {'v', 'a', 'n', 't', 'e', 'l', 'd', 'd'}};

namespace ddraw {
namespace {

constexpr int kMaxSide = 16384;
constexpr DWORD kExclusiveFullScreen = DDSCL_FULLSCREEN | DDSCL_EXCLUSIVE;
constexpr DWORD kFlipChainCaps = DDSCAPS_FLIP | DDSCAPS_COMPLEX;

bool SideFits(DWORD side) { return side >= 1 && side <= kMaxSide; }

}  // namespace

void Device::LastReleased() {
  Objects().OrphanObjectsOf(*this);
  Objects().Discard(this);
}

void Device::ForgetPrimary(const Surface* surface) {
  if (primary_ == surface) primary_ = nullptr;
}

HRESULT Device::SetCooperativeLevel(HWND window, DWORD flags) {
  if (auto fault = ArmedFault(platform::Fault::SetCooperativeLevel)) return *fault;
  if (!IsWindow(window) || (flags & kExclusiveFullScreen) != kExclusiveFullScreen) return DDERR_INVALIDPARAMS;
  exclusive_ = true;
  return DD_OK;
}

HRESULT Device::SetDisplayMode(DWORD width, DWORD height, DWORD bpp, DWORD /*refresh*/, DWORD /*flags*/) {
  if (auto fault = ArmedFault(platform::Fault::SetDisplayMode)) return *fault;
  if (!exclusive_) return DDERR_NOEXCLUSIVEMODE;
  if (!SideFits(width) || !SideFits(height) || (bpp != 8 && bpp != 16 && bpp != 32)) return DDERR_INVALIDMODE;
  const int w = static_cast<int>(width);
  const int h = static_cast<int>(height);
  const int depth = static_cast<int>(bpp);
  if (!host::TheScreen().SetDisplayMode(w, h, depth)) return DDERR_GENERIC;
  modeWidth_ = w;
  modeHeight_ = h;
  modeBitsPerPixel_ = depth;
  return DD_OK;
}

HRESULT Device::CreateSurface(DDSURFACEDESC2* desc, IDirectDrawSurface7** surface, IUnknown* outer) {
  if (auto fault = ArmedFault(platform::Fault::CreateSurface, surface)) return *fault;
  if (surface == nullptr) return DDERR_INVALIDPARAMS;
  *surface = nullptr;
  if (desc == nullptr || desc->dwSize != DDSURFACEDESC2_SIZE || (desc->dwFlags & DDSD_CAPS) == 0 || outer != nullptr)
    return DDERR_INVALIDPARAMS;
  if ((desc->ddsCaps.dwCaps & DDSCAPS_PRIMARYSURFACE) != 0) return CreatePrimary(*desc, surface);
  if ((desc->ddsCaps.dwCaps & DDSCAPS_OFFSCREENPLAIN) != 0) return CreateOffscreen(*desc, surface);
  return DDERR_INVALIDPARAMS;
}

// The screen: display-mode sized, with one back buffer when asked for a flip chain. Neither counts against
// the video-memory budget.
HRESULT Device::CreatePrimary(const DDSURFACEDESC2& desc, IDirectDrawSurface7** surface) {
  if (!exclusive_) return DDERR_NOEXCLUSIVEMODE;
  if (primary_ != nullptr) return DDERR_PRIMARYEXISTS;
  const bool chain = (desc.ddsCaps.dwCaps & kFlipChainCaps) == kFlipChainCaps &&
                     (desc.dwFlags & DDSD_BACKBUFFERCOUNT) != 0 && desc.dwBackBufferCount == 1;
  const bool single = (desc.ddsCaps.dwCaps & kFlipChainCaps) == 0 && (desc.dwFlags & DDSD_BACKBUFFERCOUNT) == 0;
  if (!chain && !single) return DDERR_INVALIDPARAMS;
  SurfaceShape shape = {.width = modeWidth_,
                        .height = modeHeight_,
                        .bitsPerPixel = modeBitsPerPixel_,
                        .role = SurfaceRole::Primary,
                        .videoMemory = false};
  auto front = Surface::Make(this, shape);
  if (!front) return DDERR_OUTOFMEMORY;
  if (chain) {
    shape.role = SurfaceRole::BackBuffer;
    auto back = Surface::Make(this, shape);
    if (!back) return DDERR_OUTOFMEMORY;
    front->AttachBackBuffer(Objects().Keep(std::move(back)));
  }
  primary_ = Objects().Keep(std::move(front));
  *surface = primary_;
  return DD_OK;
}

// An offscreen plain surface at the display depth: in video memory while the budget allows (always, when
// video memory is asked for explicitly; first, when no placement is named), otherwise in system memory.
HRESULT Device::CreateOffscreen(const DDSURFACEDESC2& desc, IDirectDrawSurface7** surface) {
  const DWORD placement = desc.ddsCaps.dwCaps & (DDSCAPS_SYSTEMMEMORY | DDSCAPS_VIDEOMEMORY);
  if ((desc.dwFlags & (DDSD_WIDTH | DDSD_HEIGHT)) != (DDSD_WIDTH | DDSD_HEIGHT) || !SideFits(desc.dwWidth) ||
      !SideFits(desc.dwHeight) || placement == (DDSCAPS_SYSTEMMEMORY | DDSCAPS_VIDEOMEMORY))
    return DDERR_INVALIDPARAMS;
  SurfaceShape shape = {.width = static_cast<int>(desc.dwWidth),
                        .height = static_cast<int>(desc.dwHeight),
                        .bitsPerPixel = modeBitsPerPixel_,
                        .role = SurfaceRole::Offscreen,
                        .videoMemory = false};
  const std::size_t bytes = Surface::BytesFor(shape.width, shape.height, shape.bitsPerPixel);
  if (placement != DDSCAPS_SYSTEMMEMORY) {
    shape.videoMemory = ReserveVideoMemory(bytes);
    if (!shape.videoMemory && placement == DDSCAPS_VIDEOMEMORY) return DDERR_OUTOFVIDEOMEMORY;
  }
  auto made = Surface::Make(this, shape);
  if (!made) {
    if (shape.videoMemory) ReturnVideoMemory(bytes);
    return DDERR_OUTOFMEMORY;
  }
  *surface = Objects().Keep(std::move(made));
  return DD_OK;
}

HRESULT Device::CreatePalette(DWORD flags, PALETTEENTRY* entries, IDirectDrawPalette** palette, IUnknown* outer) {
  if (auto fault = ArmedFault(platform::Fault::CreatePalette, palette)) return *fault;
  if (palette == nullptr) return DDERR_INVALIDPARAMS;
  *palette = nullptr;
  if ((flags & DDPCAPS_8BIT) == 0 || entries == nullptr || outer != nullptr) return DDERR_INVALIDPARAMS;
  *palette = Objects().Keep(std::make_unique<Palette>(this, entries));
  return DD_OK;
}

}  // namespace ddraw

HRESULT DirectDrawCreateEx(GUID* driver, void** object, REFIID iid, IUnknown* outer) {
  if (auto fault = ddraw::ArmedFault(platform::Fault::DirectDrawCreateEx, object)) return *fault;
  if (object == nullptr) return DDERR_INVALIDPARAMS;
  *object = nullptr;
  if (driver != nullptr || outer != nullptr) return DDERR_INVALIDPARAMS;
  if (!(iid == IID_IDirectDraw7)) return DDERR_NOINTERFACE;
  IDirectDraw7* device = ddraw::Objects().Keep(std::make_unique<ddraw::Device>());
  *object = device;
  return DD_OK;
}
