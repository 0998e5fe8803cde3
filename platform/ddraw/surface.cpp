// Surfaces: creation and lifetime, locks, device contexts, loss, colour keys, palettes and the screen.
#include "platform/ddraw/surface.h"

#include <cstdlib>
#include <cstring>

#include "platform/ddraw/armed_fault.h"
#include "platform/ddraw/device.h"
#include "platform/ddraw/palette.h"
#include "platform/ddraw/registry.h"
#include "platform/host/host.h"

namespace ddraw {
namespace {

std::uint32_t PixelMask(int bitsPerPixel) {
  return bitsPerPixel == 32 ? 0xFFFFFFFFu : (1u << bitsPerPixel) - 1;
}

// The screen and its back buffer sit in video memory without counting against the budget.
DWORD CapsFor(SurfaceRole role, bool videoMemory) {
  switch (role) {
    case SurfaceRole::Primary:
      return DDSCAPS_PRIMARYSURFACE | DDSCAPS_VIDEOMEMORY;
    case SurfaceRole::BackBuffer:
      return DDSCAPS_BACKBUFFER | DDSCAPS_FLIP | DDSCAPS_COMPLEX | DDSCAPS_VIDEOMEMORY;
    default:
      return DDSCAPS_OFFSCREENPLAIN | (videoMemory ? DDSCAPS_VIDEOMEMORY : DDSCAPS_SYSTEMMEMORY);
  }
}

DDPIXELFORMAT PixelFormatFor(int bitsPerPixel) {
  DDPIXELFORMAT format = {};
  format.dwSize = sizeof(DDPIXELFORMAT);
  format.dwRGBBitCount = static_cast<DWORD>(bitsPerPixel);
  if (bitsPerPixel == 8) {
    format.dwFlags = DDPF_RGB | DDPF_PALETTEINDEXED8;
  } else if (bitsPerPixel == 16) {
    format.dwFlags = DDPF_RGB;
    format.dwRBitMask = 0xF800;
    format.dwGBitMask = 0x07E0;
    format.dwBBitMask = 0x001F;
  } else {
    format.dwFlags = DDPF_RGB;
    format.dwRBitMask = 0xFF0000;
    format.dwGBitMask = 0x00FF00;
    format.dwBBitMask = 0x0000FF;
  }
  return format;
}

int PitchFor(int width, int bitsPerPixel) { return (width * (bitsPerPixel / 8) + 3) & ~3; }

}  // namespace

std::size_t Surface::BytesFor(int width, int height, int bitsPerPixel) {
  return static_cast<std::size_t>(PitchFor(width, bitsPerPixel)) * static_cast<std::size_t>(height);
}

std::unique_ptr<Surface> Surface::Make(Device* device, const SurfaceShape& shape) {
  // calloc's alignment keeps every row 4-byte aligned, which the wide fills rely on.
  auto* pixels = static_cast<std::uint8_t*>(std::calloc(BytesFor(shape.width, shape.height, shape.bitsPerPixel), 1));
  if (pixels == nullptr) return nullptr;
  // The screen's first showing is of every row.
  std::uint8_t* rowsChanged = nullptr;
  if (shape.role == SurfaceRole::Primary) {
    rowsChanged = static_cast<std::uint8_t*>(std::malloc(static_cast<std::size_t>(shape.height)));
    if (rowsChanged == nullptr) {
      std::free(pixels);
      return nullptr;
    }
    std::memset(rowsChanged, 1, static_cast<std::size_t>(shape.height));
  }
  return std::unique_ptr<Surface>(new Surface(device, shape, pixels, rowsChanged));
}

Surface::Surface(Device* device, const SurfaceShape& shape, std::uint8_t* pixels, std::uint8_t* rowsChanged)
    : device_(device),
      pixels_(pixels),
      rowsChanged_(rowsChanged),
      width_(shape.width),
      height_(shape.height),
      pitch_(PitchFor(shape.width, shape.bitsPerPixel)),
      bitsPerPixel_(shape.bitsPerPixel),
      bytesPerPixel_(shape.bitsPerPixel / 8),
      role_(shape.role),
      videoMemory_(shape.videoMemory) {}

Surface::~Surface() {
  ForgetScreen(*this);
  ReleasePixels();
}

void Surface::ReleasePixels() {
  std::free(rowsChanged_);
  rowsChanged_ = nullptr;
  if (pixels_ == nullptr) return;
  std::free(pixels_);
  pixels_ = nullptr;
  if (videoMemory_) ReturnVideoMemory(BytesFor(width_, height_, bitsPerPixel_));
}

void Surface::LastReleased() {
  if (!orphan_) ReleaseLinks();
  Objects().Discard(this);
}

bool Surface::MadeBy(const com::Object& device) const { return device_ == &device; }

void Surface::ReleaseLinks() {
  if (palette_ != nullptr) palette_->Release();
  if (backBuffer_ != nullptr) backBuffer_->Release();
  palette_ = nullptr;
  backBuffer_ = nullptr;
  if (device_ != nullptr) device_->ForgetPrimary(this);
}

void Surface::AttachBackBuffer(Surface* back) { backBuffer_ = back; }

void Surface::Orphan() {
  if (palette_ != nullptr) palette_->ForgetReference();
  if (backBuffer_ != nullptr) backBuffer_->ForgetReference();
  palette_ = nullptr;
  backBuffer_ = nullptr;
  gdi::CloseContext(dc_);
  ForgetScreen(*this);
  ReleasePixels();
  device_ = nullptr;
  orphan_ = true;
  locked_ = false;
  UpdateUsability();
}

void Surface::MarkLost() {
  if (orphan_) return;
  lost_ = true;
  UpdateUsability();
}

void Surface::UpdateUsability() {
  if (lost_ || orphan_)
    unusable_ = DDERR_SURFACELOST;
  else if (locked_ || dc_.open)
    unusable_ = DDERR_SURFACEBUSY;
  else
    unusable_ = DD_OK;
}

const std::uint32_t* Surface::PaletteColors() const {
  if (palette_ != nullptr) return palette_->Colors();
  const Surface* primary = device_ != nullptr ? device_->Primary() : nullptr;
  if (primary != nullptr && primary->palette_ != nullptr) return primary->palette_->Colors();
  return DefaultPaletteColors();
}

void Surface::Show() {
  if (lost_ || orphan_) return;
  host::TheScreen().Present({.pixels = pixels_,
                             .width = width_,
                             .height = height_,
                             .pitch = pitch_,
                             .bitsPerPixel = bitsPerPixel_,
                             .palette = bitsPerPixel_ == 8 ? PaletteColors() : nullptr,
                             .rowsChanged = rowsChanged_});
  if (rowsChanged_ != nullptr) std::memset(rowsChanged_, 0, static_cast<std::size_t>(height_));
}

void Surface::Describe(DDSURFACEDESC2& desc) const {
  desc = {};
  desc.dwSize = DDSURFACEDESC2_SIZE;
  desc.dwFlags = DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH | DDSD_PITCH | DDSD_PIXELFORMAT;
  desc.dwWidth = static_cast<DWORD>(width_);
  desc.dwHeight = static_cast<DWORD>(height_);
  desc.lPitch = pitch_;
  desc.ddpfPixelFormat = PixelFormatFor(bitsPerPixel_);
  desc.ddsCaps.dwCaps = CapsFor(role_, videoMemory_);
  if (backBuffer_ != nullptr) {
    desc.dwFlags |= DDSD_BACKBUFFERCOUNT;
    desc.dwBackBufferCount = 1;
    desc.ddsCaps.dwCaps |= DDSCAPS_FLIP | DDSCAPS_COMPLEX;
  }
}

HRESULT Surface::GetSurfaceDesc(DDSURFACEDESC2* desc) {
  if (desc == nullptr || desc->dwSize != DDSURFACEDESC2_SIZE) return DDERR_INVALIDPARAMS;
  if (orphan_) return DDERR_SURFACELOST;
  Describe(*desc);
  return DD_OK;
}

HRESULT Surface::Lock(RECT* rect, DDSURFACEDESC2* desc, DWORD /*flags*/, HANDLE /*event*/) {
  if (auto fault = ArmedFault(platform::Fault::Lock)) return *fault;
  if (desc == nullptr || desc->dwSize != DDSURFACEDESC2_SIZE) return DDERR_INVALIDPARAMS;
  if (unusable_ != DD_OK) return unusable_;
  const RECT area = Area(rect);
  if (!Inside(area)) return DDERR_INVALIDRECT;
  Describe(*desc);
  desc->dwFlags |= DDSD_LPSURFACE;
  desc->lpSurface = BlockIn(area).first;
  lockedArea_ = area;
  locked_ = true;
  UpdateUsability();
  return DD_OK;
}

HRESULT Surface::Unlock(RECT* /*rect*/) {
  if (!locked_) return DDERR_NOTLOCKED;
  locked_ = false;
  UpdateUsability();
  MarkWritten(lockedArea_);
  return DD_OK;
}

HRESULT Surface::GetDC(HDC* dc) {
  if (auto fault = ArmedFault(platform::Fault::GetDC, dc)) return *fault;
  if (dc == nullptr) return DDERR_INVALIDPARAMS;
  *dc = nullptr;
  if (unusable_ != DD_OK) return unusable_;
  gdi::OpenContext(dc_, {.pixels = pixels_,
                         .width = width_,
                         .height = height_,
                         .pitch = pitch_,
                         .bitsPerPixel = bitsPerPixel_,
                         .palette = bitsPerPixel_ == 8 ? PaletteColors() : nullptr});
  UpdateUsability();
  *dc = &dc_;
  return DD_OK;
}

HRESULT Surface::ReleaseDC(HDC dc) {
  if (!dc_.open || dc != &dc_) return DDERR_INVALIDPARAMS;
  gdi::CloseContext(dc_);
  UpdateUsability();
  MarkAllWritten();
  return DD_OK;
}

HRESULT Surface::IsLost() { return lost_ || orphan_ ? DDERR_SURFACELOST : DD_OK; }

HRESULT Surface::Restore() {
  // An orphan's memory is gone with its device; nothing can bring it back.
  if (orphan_) return DDERR_GENERIC;
  lost_ = false;
  UpdateUsability();
  // What the screen showed before the loss cannot be trusted to be what the pixels hold.
  unwrittenSinceFrameCopy_ = false;
  if (rowsChanged_ != nullptr) std::memset(rowsChanged_, 1, static_cast<std::size_t>(height_));
  return DD_OK;
}

HRESULT Surface::SetColorKey(DWORD flags, DDCOLORKEY* key) {
  if (auto fault = ArmedFault(platform::Fault::SetColorKey)) return *fault;
  if (orphan_) return DDERR_SURFACELOST;
  if (flags != DDCKEY_SRCBLT) return DDERR_INVALIDPARAMS;
  // A null key removes the source colour key.
  hasColorKey_ = key != nullptr;
  colorKey_ = key != nullptr ? key->dwColorSpaceLowValue & PixelMask(bitsPerPixel_) : 0;
  return DD_OK;
}

HRESULT Surface::SetPalette(IDirectDrawPalette* palette) {
  if (orphan_) return DDERR_SURFACELOST;
  if (bitsPerPixel_ != 8) return DDERR_INVALIDPIXELFORMAT;
  auto* attached = static_cast<Palette*>(palette);
  if (attached != nullptr && attached->Owner() != device_) return DDERR_INVALIDPARAMS;
  if (attached != nullptr) attached->AddRef();
  if (palette_ != nullptr) palette_->Release();
  palette_ = attached;
  return DD_OK;
}

HRESULT Surface::GetAttachedSurface(DDSCAPS2* caps, IDirectDrawSurface7** attached) {
  if (auto fault = ArmedFault(platform::Fault::GetAttachedSurface, attached)) return *fault;
  if (caps == nullptr || attached == nullptr) return DDERR_INVALIDPARAMS;
  *attached = nullptr;
  if (orphan_) return DDERR_SURFACELOST;
  if ((caps->dwCaps & DDSCAPS_BACKBUFFER) == 0 || backBuffer_ == nullptr) return DDERR_NOTFOUND;
  backBuffer_->AddRef();
  *attached = backBuffer_;
  return DD_OK;
}

}  // namespace ddraw
