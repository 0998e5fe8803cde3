// DirectDraw 7: the device object, surfaces in memory at 8, 16 or 32 bits, palettes, blits and locks.
#pragma once

#include "platform/win32/win32_types.h"

// Results of the DirectDraw calls.
constexpr HRESULT DD_OK = 0;
constexpr HRESULT DDERR_GENERIC = MakeHresult(0x80004005);
constexpr HRESULT DDERR_INVALIDPARAMS = MakeHresult(0x80070057);
constexpr HRESULT DDERR_OUTOFMEMORY = MakeHresult(0x8007000E);
constexpr HRESULT DDERR_INVALIDRECT = MakeHresult(0x88760096);
constexpr HRESULT DDERR_OUTOFVIDEOMEMORY = MakeHresult(0x8876017C);
constexpr HRESULT DDERR_SURFACEBUSY = MakeHresult(0x887601AE);
constexpr HRESULT DDERR_SURFACELOST = MakeHresult(0x887601C2);
// Codes of our own for conditions the documented set does not name.
constexpr HRESULT DDERR_NOTLOCKED = MakeHresult(0x88760230);
constexpr HRESULT DDERR_NOCOLORKEY = MakeHresult(0x88760231);
constexpr HRESULT DDERR_NOTFOUND = MakeHresult(0x88760232);
constexpr HRESULT DDERR_NOEXCLUSIVEMODE = MakeHresult(0x88760233);
constexpr HRESULT DDERR_INVALIDMODE = MakeHresult(0x88760234);
constexpr HRESULT DDERR_CANTCREATEDC = MakeHresult(0x88760235);
constexpr HRESULT DDERR_NOINTERFACE = MakeHresult(0x88760236);
constexpr HRESULT DDERR_INVALIDPIXELFORMAT = MakeHresult(0x88760237);
constexpr HRESULT DDERR_PRIMARYEXISTS = MakeHresult(0x88760238);

// SetCooperativeLevel: full screen, exclusive.
constexpr DWORD DDSCL_FULLSCREEN = 0x1;
constexpr DWORD DDSCL_EXCLUSIVE = 0x10;

// DDSURFACEDESC2::dwFlags: which fields of the description are meaningful.
constexpr DWORD DDSD_CAPS = 0x1;
constexpr DWORD DDSD_HEIGHT = 0x2;
constexpr DWORD DDSD_WIDTH = 0x4;
constexpr DWORD DDSD_PITCH = 0x8;
constexpr DWORD DDSD_BACKBUFFERCOUNT = 0x20;
constexpr DWORD DDSD_LPSURFACE = 0x800;
constexpr DWORD DDSD_PIXELFORMAT = 0x1000;

// DDSCAPS2::dwCaps: what a surface is and where its memory lies.
constexpr DWORD DDSCAPS_BACKBUFFER = 0x4;
constexpr DWORD DDSCAPS_COMPLEX = 0x8;
constexpr DWORD DDSCAPS_FLIP = 0x10;
constexpr DWORD DDSCAPS_OFFSCREENPLAIN = 0x40;
constexpr DWORD DDSCAPS_PRIMARYSURFACE = 0x200;
constexpr DWORD DDSCAPS_SYSTEMMEMORY = 0x800;
constexpr DWORD DDSCAPS_VIDEOMEMORY = 0x4000;

// DDPIXELFORMAT::dwFlags: palette indices or RGB bit masks.
constexpr DWORD DDPF_PALETTEINDEXED8 = 0x20;
constexpr DWORD DDPF_RGB = 0x40;

// Flags of Blt, BltFast, Lock, SetColorKey and CreatePalette.
constexpr DWORD DDBLT_COLORFILL = 0x400;
constexpr DWORD DDBLT_WAIT = 0x1000000;
constexpr DWORD DDBLTFAST_NOCOLORKEY = 0x0;
constexpr DWORD DDBLTFAST_SRCCOLORKEY = 0x1;
constexpr DWORD DDBLTFAST_WAIT = 0x10;
constexpr DWORD DDLOCK_WAIT = 0x1;
constexpr DWORD DDCKEY_SRCBLT = 0x8;
constexpr DWORD DDPCAPS_8BIT = 0x4;
constexpr DWORD DDPCAPS_ALLOW256 = 0x40;

// The dwSize values DDSURFACEDESC2 and DDBLTFX must carry, their documented sizes.
constexpr DWORD DDSURFACEDESC2_SIZE = 124;
constexpr DWORD DDBLTFX_SIZE = 100;

// A colour key: the pixel value in dwColorSpaceLowValue; the high value is not read.
struct DDCOLORKEY {
  DWORD dwColorSpaceLowValue;
  DWORD dwColorSpaceHighValue;
};

// A surface's capabilities, DDSCAPS_* in dwCaps.
struct DDSCAPS2 {
  DWORD dwCaps;
  DWORD dwCaps2;
  DWORD dwCaps3;
  DWORD dwCaps4;
};

// A pixel format: palette-indexed, or RGB with its depth and bit masks.
struct DDPIXELFORMAT {
  DWORD dwSize;
  DWORD dwFlags;
  DWORD dwFourCC;
  DWORD dwRGBBitCount;
  DWORD dwRBitMask;
  DWORD dwGBitMask;
  DWORD dwBBitMask;
  DWORD dwRGBAlphaBitMask;
};

// A surface's description: what CreateSurface is asked for, and what GetSurfaceDesc and Lock report.
struct DDSURFACEDESC2 {
  DWORD dwSize;
  DWORD dwFlags;
  DWORD dwHeight;
  DWORD dwWidth;
  LONG lPitch;
  DWORD dwBackBufferCount;
  DWORD dwMipMapCount;
  DWORD dwAlphaBitDepth;
  DWORD dwReserved;
  LPVOID lpSurface;
  DDCOLORKEY ddckCKDestOverlay;
  DDCOLORKEY ddckCKDestBlt;
  DDCOLORKEY ddckCKSrcOverlay;
  DDCOLORKEY ddckCKSrcBlt;
  DDPIXELFORMAT ddpfPixelFormat;
  DDSCAPS2 ddsCaps;
  DWORD dwTextureStage;
};

// Blt's parameters: a colour fill reads dwSize and dwFillColor.
struct DDBLTFX {
  DWORD dwSize;
  DWORD dwDDFX;
  DWORD dwROP;
  DWORD dwDDROP;
  DWORD dwRotationAngle;
  DWORD dwZBufferOpCode;
  DWORD dwZBufferLow;
  DWORD dwZBufferHigh;
  DWORD dwZBufferBaseDest;
  DWORD dwZDestConstBitDepth;
  DWORD dwZDestConst;
  DWORD dwZSrcConstBitDepth;
  DWORD dwZSrcConst;
  DWORD dwAlphaEdgeBlendBitDepth;
  DWORD dwAlphaEdgeBlend;
  DWORD dwReserved;
  DWORD dwAlphaDestConstBitDepth;
  DWORD dwAlphaDestConst;
  DWORD dwAlphaSrcConstBitDepth;
  DWORD dwAlphaSrcConst;
  DWORD dwFillColor;
  DDCOLORKEY ddckDestColorkey;
  DDCOLORKEY ddckSrcColorkey;
};

// One palette colour; peFlags is not used.
struct PALETTEENTRY {
  BYTE peRed;
  BYTE peGreen;
  BYTE peBlue;
  BYTE peFlags;
};

// The 256 colours of an 8-bit display.
struct IDirectDrawPalette {
  // Reference counting; a palette set on a surface is held by it.
  virtual ULONG AddRef() = 0;
  virtual ULONG Release() = 0;
  // Entries start to start + count - 1 of the 256; flags are ignored.
  virtual HRESULT GetEntries(DWORD flags, DWORD start, DWORD count, PALETTEENTRY* entries) = 0;
  virtual HRESULT SetEntries(DWORD flags, DWORD start, DWORD count, const PALETTEENTRY* entries) = 0;

 protected:
  ~IDirectDrawPalette() = default;
};

// A surface: pixels in memory with a size, a pitch, a depth and optionally a colour key and a palette.
struct IDirectDrawSurface7 {
  // Reference counting; the last Release frees the surface.
  virtual ULONG AddRef() = 0;
  virtual ULONG Release() = 0;
  // A colour fill (DDBLT_COLORFILL: dwFillColor's low bits as they are) or a copy scaled by nearest pixel.
  // A null rectangle is the whole surface; one that is empty or not wholly inside is refused with
  // DDERR_INVALIDRECT and nothing is drawn. Writes onto the primary are shown at the next
  // message-pump turn.
  virtual HRESULT Blt(RECT* dst, IDirectDrawSurface7* src, RECT* srcRect, DWORD flags, DDBLTFX* fx) = 0;
  // An unscaled copy to (x, y), skipping pixels equal to the source's colour key with DDBLTFAST_SRCCOLORKEY;
  // refused whole as Blt is.
  virtual HRESULT BltFast(DWORD x, DWORD y, IDirectDrawSurface7* src, RECT* srcRect, DWORD flags) = 0;
  // The primary's back buffer (DDSCAPS_BACKBUFFER), with a reference taken; DDERR_NOTFOUND otherwise.
  virtual HRESULT GetAttachedSurface(DDSCAPS2* caps, IDirectDrawSurface7** attached) = 0;
  // A GDI device context over the pixels; the surface is busy until ReleaseDC.
  virtual HRESULT GetDC(HDC* dc) = 0;
  virtual HRESULT ReleaseDC(HDC dc) = 0;
  // The surface's size, pitch, pixel format and capabilities; DDERR_SURFACELOST once its device is gone.
  virtual HRESULT GetSurfaceDesc(DDSURFACEDESC2* desc) = 0;
  // DDERR_SURFACELOST while the surface is lost; DD_OK otherwise.
  virtual HRESULT IsLost() = 0;
  // The pixel address, pitch, size and format; the address stays valid after Unlock while the surface lives.
  virtual HRESULT Lock(RECT* rect, DDSURFACEDESC2* desc, DWORD flags, HANDLE event) = 0;
  // Ends the lock, DDERR_NOTLOCKED without one; unlocking the primary marks it to be shown.
  virtual HRESULT Unlock(RECT* rect) = 0;
  // Ends the surface's loss; DDERR_GENERIC once its device is gone, which nothing brings back.
  virtual HRESULT Restore() = 0;
  // DDCKEY_SRCBLT only, its low value masked to the depth; a null key removes it.
  virtual HRESULT SetColorKey(DWORD flags, DDCOLORKEY* key) = 0;
  // 8-bit surfaces only; the surface holds a reference on the palette.
  virtual HRESULT SetPalette(IDirectDrawPalette* palette) = 0;

 protected:
  ~IDirectDrawSurface7() = default;
};

struct IUnknown;

// The device object: the display mode and the surfaces and palettes made for it.
struct IDirectDraw7 {
  // Reference counting.
  virtual ULONG AddRef() = 0;
  // Releasing the last reference also releases every surface and palette still alive: their later calls
  // fail as on a lost surface, and their own last Release is harmless.
  virtual ULONG Release() = 0;
  // A live window and DDSCL_FULLSCREEN | DDSCL_EXCLUSIVE.
  virtual HRESULT SetCooperativeLevel(HWND window, DWORD flags) = 0;
  // 8, 16 or 32 bits per pixel, after the cooperative level; surfaces made later have this depth (16 before).
  virtual HRESULT SetDisplayMode(DWORD width, DWORD height, DWORD bpp, DWORD refresh, DWORD flags) = 0;
  // The primary (display-mode sized, optionally with one back buffer) or an offscreen plain surface of
  // 1 to 16384 pixels a side, in video memory while the budget allows or in system memory.
  virtual HRESULT CreateSurface(DDSURFACEDESC2* desc, IDirectDrawSurface7** surface, IUnknown* outer) = 0;
  // DDPCAPS_8BIT with 256 entries.
  virtual HRESULT CreatePalette(DWORD flags, PALETTEENTRY* entries, IDirectDrawPalette** palette,
                                IUnknown* outer) = 0;

 protected:
  ~IDirectDraw7() = default;
};

// The interface DirectDrawCreateEx creates.
extern const GUID IID_IDirectDraw7;

// The device object, for the default driver (null) and IID_IDirectDraw7 only (DDERR_NOINTERFACE otherwise).
HRESULT DirectDrawCreateEx(GUID* driver, void** object, REFIID iid, IUnknown* outer);
