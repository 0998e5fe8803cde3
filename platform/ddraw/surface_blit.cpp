// Blits of a surface: colour fills, copies, keyed copies and scaled copies, refused whole on a bad rectangle.
// These run many times a frame: a few tests and the pixel kernel, no fault hook, no allocation.
#include "platform/ddraw/surface.h"

namespace ddraw {
namespace {

constexpr DWORD kBltFlags = DDBLT_COLORFILL | DDBLT_WAIT;
constexpr DWORD kBltFastFlags = DDBLTFAST_SRCCOLORKEY | DDBLTFAST_WAIT;

}  // namespace

HRESULT Surface::Blt(RECT* dstRect, IDirectDrawSurface7* source, RECT* srcRect, DWORD flags, DDBLTFX* fx) {
  // A one-pixel colour fill onto a surface other than the screen (every pixel of a line) is settled first, in
  // a few tests and one store with no call, so that the path saves no registers: that is most of its cost.
  // The caller's rectangle is read in place, field by field.
  if (flags == kBltFlags && dstRect != nullptr && fx != nullptr && fx->dwSize == DDBLTFX_SIZE &&
      unusable_ == DD_OK && role_ != SurfaceRole::Primary && OnePixelInside(*dstRect)) {
    StorePixel(BlockIn(*dstRect).first, bytesPerPixel_, fx->dwFillColor);
    unwrittenSinceFrameCopy_ = false;  // all that MarkWritten does off the screen
    return DD_OK;
  }
  return AnyBlt(dstRect, source, srcRect, flags, fx);
}

HRESULT Surface::AnyBlt(RECT* dstRect, IDirectDrawSurface7* source, RECT* srcRect, DWORD flags, DDBLTFX* fx) {
  if (unusable_ != DD_OK) return unusable_;
  if ((flags & ~kBltFlags) != 0) return DDERR_INVALIDPARAMS;
  if ((flags & DDBLT_COLORFILL) == 0) return ScaledCopy(dstRect, source, srcRect);
  if (fx == nullptr || fx->dwSize != DDBLTFX_SIZE) return DDERR_INVALIDPARAMS;
  if (dstRect == nullptr) return FillArea(Area(nullptr), fx->dwFillColor);
  if (!Inside(*dstRect)) return DDERR_INVALIDRECT;
  return FillArea(*dstRect, fx->dwFillColor);
}

HRESULT Surface::FillArea(RECT area, std::uint32_t value) {
  FillBlock(BlockIn(area), value);
  MarkWritten(area);
  return DD_OK;
}

HRESULT Surface::ScaledCopy(const RECT* dstRect, IDirectDrawSurface7* source, const RECT* srcRect) {
  if (source == nullptr) return DDERR_INVALIDPARAMS;
  const Surface& from = *static_cast<Surface*>(source);
  if (from.unusable_ != DD_OK) return from.unusable_;
  if (from.bitsPerPixel_ != bitsPerPixel_) return DDERR_INVALIDPIXELFORMAT;
  const RECT dstArea = Area(dstRect);
  const RECT srcArea = from.Area(srcRect);
  if (!Inside(dstArea) || !from.Inside(srcArea)) return DDERR_INVALIDRECT;
  const PixelBlock dst = BlockIn(dstArea);
  const PixelBlock src = from.BlockIn(srcArea);
  if (dst.width == src.width && dst.height == src.height)
    CopyBlock(dst, src);
  else
    StretchBlock(dst, src);
  MarkWritten(dstArea);
  return DD_OK;
}

HRESULT Surface::BltFast(DWORD x, DWORD y, IDirectDrawSurface7* source, RECT* srcRect, DWORD flags) {
  if (unusable_ != DD_OK) return unusable_;
  if ((flags & ~kBltFastFlags) != 0 || source == nullptr) return DDERR_INVALIDPARAMS;
  Surface& from = *static_cast<Surface*>(source);
  if (from.unusable_ != DD_OK) return from.unusable_;
  if (from.bitsPerPixel_ != bitsPerPixel_) return DDERR_INVALIDPIXELFORMAT;
  const RECT srcArea = from.Area(srcRect);
  if (!from.Inside(srcArea)) return DDERR_INVALIDRECT;
  // Callers pass signed positions: one left of or above the surface arrives as a huge value and is refused.
  // The far edges are summed in 64 bits so that no position wraps around onto the surface.
  const std::int64_t left = static_cast<LONG>(x);
  const std::int64_t top = static_cast<LONG>(y);
  if (left + (srcArea.right - srcArea.left) > width_ || top + (srcArea.bottom - srcArea.top) > height_)
    return DDERR_INVALIDRECT;
  const RECT dstArea = {static_cast<LONG>(left), static_cast<LONG>(top),
                        static_cast<LONG>(left + (srcArea.right - srcArea.left)),
                        static_cast<LONG>(top + (srcArea.bottom - srcArea.top))};
  if (!Inside(dstArea)) return DDERR_INVALIDRECT;
  const PixelBlock dst = BlockIn(dstArea);
  const PixelBlock src = from.BlockIn(srcArea);
  if ((flags & DDBLTFAST_SRCCOLORKEY) != 0) {
    if (!from.hasColorKey_) return DDERR_NOCOLORKEY;
    CopyBlockKeyed(dst, src, from.colorKey_);
  } else if (rowsChanged_ != nullptr && &from != this) {
    CopyFrameOntoScreen(from, dstArea, srcArea);
    return DD_OK;
  } else {
    CopyBlock(dst, src);
  }
  MarkWritten(dstArea);
  return DD_OK;
}

// The whole frame copied onto the screen each turn is mostly what it was: only the rows that differ are
// written and marked, so the host converts only those.
void Surface::CopyFrameOntoScreen(Surface& from, const RECT& dstArea, const RECT& srcArea) {
  const auto same = [](const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
  };
  const bool unchanged = lastCopy_.source == &from && from.unwrittenSinceFrameCopy_ && unwrittenSinceFrameCopy_ &&
                         same(lastCopy_.dstArea, dstArea) && same(lastCopy_.srcArea, srcArea);
  if (!unchanged) CopyBlockMarkingChanges(BlockIn(dstArea), from.BlockIn(srcArea), rowsChanged_ + dstArea.top);
  lastCopy_ = {.source = &from, .dstArea = dstArea, .srcArea = srcArea};
  from.unwrittenSinceFrameCopy_ = true;
  unwrittenSinceFrameCopy_ = true;
  // Shown even when nothing changed, as every loop turn that presents waits for the display there.
  MarkScreenWritten(*this);
}

}  // namespace ddraw
