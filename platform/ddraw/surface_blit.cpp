// Blits of a surface: colour fills, copies, keyed copies and scaled copies, refused whole on a bad rectangle.
// These run many times a frame: a few tests and the pixel kernel, no fault hook, no allocation.
#include "platform/ddraw/surface.h"

namespace ddraw {
namespace {

constexpr DWORD kBltFlags = DDBLT_COLORFILL | DDBLT_WAIT;
constexpr DWORD kBltFastFlags = DDBLTFAST_SRCCOLORKEY | DDBLTFAST_WAIT;

}  // namespace

bool Surface::BlockAt(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom,
                      PixelBlock& block) const {
  if (left < 0 || top < 0 || left >= right || top >= bottom || right > width_ || bottom > height_) return false;
  block = {.first = pixels_ + top * pitch_ + left * bytesPerPixel_,
           .pitch = pitch_,
           .width = static_cast<int>(right - left),
           .height = static_cast<int>(bottom - top),
           .bytesPerPixel = bytesPerPixel_};
  return true;
}

bool Surface::BlockOf(const RECT* rect, PixelBlock& block) const {
  if (rect == nullptr) return BlockAt(0, 0, width_, height_, block);
  return BlockAt(rect->left, rect->top, rect->right, rect->bottom, block);
}

HRESULT Surface::Blt(RECT* dstRect, IDirectDrawSurface7* source, RECT* srcRect, DWORD flags, DDBLTFX* fx) {
  if (unusable_ != DD_OK) return unusable_;
  if ((flags & ~kBltFlags) != 0) return DDERR_INVALIDPARAMS;
  const HRESULT result =
      (flags & DDBLT_COLORFILL) != 0 ? ColorFill(dstRect, fx) : ScaledCopy(dstRect, source, srcRect);
  if (result == DD_OK) ShowIfPrimary();
  return result;
}

HRESULT Surface::ColorFill(const RECT* dstRect, const DDBLTFX* fx) {
  if (fx == nullptr || fx->dwSize != DDBLTFX_SIZE) return DDERR_INVALIDPARAMS;
  PixelBlock block;
  if (!BlockOf(dstRect, block)) return DDERR_INVALIDRECT;
  FillBlock(block, fx->dwFillColor);
  return DD_OK;
}

HRESULT Surface::ScaledCopy(const RECT* dstRect, IDirectDrawSurface7* source, const RECT* srcRect) {
  if (source == nullptr) return DDERR_INVALIDPARAMS;
  const Surface& from = *static_cast<Surface*>(source);
  if (from.unusable_ != DD_OK) return from.unusable_;
  if (from.bitsPerPixel_ != bitsPerPixel_) return DDERR_INVALIDPIXELFORMAT;
  PixelBlock dst;
  PixelBlock src;
  if (!BlockOf(dstRect, dst) || !from.BlockOf(srcRect, src)) return DDERR_INVALIDRECT;
  if (dst.width == src.width && dst.height == src.height)
    CopyBlock(dst, src);
  else
    StretchBlock(dst, src);
  return DD_OK;
}

HRESULT Surface::BltFast(DWORD x, DWORD y, IDirectDrawSurface7* source, RECT* srcRect, DWORD flags) {
  if (unusable_ != DD_OK) return unusable_;
  if ((flags & ~kBltFastFlags) != 0 || source == nullptr) return DDERR_INVALIDPARAMS;
  const Surface& from = *static_cast<Surface*>(source);
  if (from.unusable_ != DD_OK) return from.unusable_;
  if (from.bitsPerPixel_ != bitsPerPixel_) return DDERR_INVALIDPIXELFORMAT;
  PixelBlock src;
  if (!from.BlockOf(srcRect, src)) return DDERR_INVALIDRECT;
  // Callers pass signed positions; one left of or above the surface arrives as a huge value and is refused.
  const std::int64_t left = static_cast<LONG>(x);
  const std::int64_t top = static_cast<LONG>(y);
  PixelBlock dst;
  if (!BlockAt(left, top, left + src.width, top + src.height, dst)) return DDERR_INVALIDRECT;
  if ((flags & DDBLTFAST_SRCCOLORKEY) != 0) {
    if (!from.hasColorKey_) return DDERR_NOCOLORKEY;
    CopyBlockKeyed(dst, src, from.colorKey_);
  } else {
    CopyBlock(dst, src);
  }
  ShowIfPrimary();
  return DD_OK;
}

}  // namespace ddraw
