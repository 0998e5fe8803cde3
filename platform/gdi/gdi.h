// GDI on surface device contexts: colours, background modes, fonts, text and DIB copies.
#pragma once

#include "platform/win32/win32_types.h"

// Background modes: TextOutA leaves the cell as it is, or paints it in the background colour first.
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;
// Stock objects.
constexpr int WHITE_BRUSH = 0;
constexpr int LTGRAY_BRUSH = 1;
constexpr int GRAY_BRUSH = 2;
constexpr int DKGRAY_BRUSH = 3;
constexpr int BLACK_BRUSH = 4;
constexpr int NULL_BRUSH = 5;
constexpr int WHITE_PEN = 6;
constexpr int BLACK_PEN = 7;
constexpr int NULL_PEN = 8;
constexpr int SYSTEM_FONT = 13;
// CreateFontA's character sets, precisions, quality, pitch and family, and weights.
constexpr DWORD ANSI_CHARSET = 0;
constexpr DWORD DEFAULT_CHARSET = 1;
constexpr DWORD RUSSIAN_CHARSET = 204;
constexpr DWORD OUT_DEFAULT_PRECIS = 0;
constexpr DWORD CLIP_DEFAULT_PRECIS = 0;
constexpr DWORD DEFAULT_QUALITY = 0;
constexpr DWORD VARIABLE_PITCH = 2;
constexpr DWORD FF_DONTCARE = 0;
constexpr int FW_NORMAL = 400;
constexpr int FW_BOLD = 700;
// DIB compressions and colour use, the copying raster operation, and the failure results.
constexpr DWORD BI_RGB = 0;
constexpr DWORD BI_RLE8 = 1;
constexpr DWORD BI_RLE4 = 2;
constexpr DWORD BI_BITFIELDS = 3;
constexpr UINT DIB_RGB_COLORS = 0;
constexpr DWORD SRCCOPY = 0x00CC0020;
constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;
constexpr DWORD GDI_ERROR = 0xFFFFFFFF;

// The 40-byte info header of a device-independent bitmap; the 52- to 124-byte ones begin with it.
struct BITMAPINFOHEADER {
  DWORD biSize;
  LONG biWidth;
  LONG biHeight;
  WORD biPlanes;
  WORD biBitCount;
  DWORD biCompression;
  DWORD biSizeImage;
  LONG biXPelsPerMeter;
  LONG biYPelsPerMeter;
  DWORD biClrUsed;
  DWORD biClrImportant;
};
static_assert(sizeof(BITMAPINFOHEADER) == 40);

// A colour-table entry of a DIB.
struct RGBQUAD {
  BYTE rgbBlue;
  BYTE rgbGreen;
  BYTE rgbRed;
  BYTE rgbReserved;
};

// An info header followed by the colour table (or, after a 40-byte header, the bitfield masks).
struct BITMAPINFO {
  BITMAPINFOHEADER bmiHeader;
  RGBQUAD bmiColors[1];
};

// A stock brush or pen (WHITE_BRUSH to NULL_PEN) or SYSTEM_FONT, the default face of a new context: a distinct
// handle each, the same on every call; null otherwise.
HGDIOBJ GetStockObject(int object);
// Selects a font, or a stock brush, pen or font, into an open context and returns the object of its kind that
// it replaces (the stock default when none was selected); null for a closed context or an unknown or deleted
// object.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
// Deletes a font made by CreateFontA; stock objects stay (TRUE, nothing done). FALSE for anything else. A
// context that still holds a deleted font draws with the default face.
BOOL DeleteObject(HGDIOBJ object);
// Each returns the previous value: CLR_INVALID (colours) or 0 (mode) when the context is not open.
COLORREF SetBkColor(HDC dc, COLORREF color);
COLORREF SetTextColor(HDC dc, COLORREF color);
// TRANSPARENT or OPAQUE; any other mode is refused with 0.
int SetBkMode(HDC dc, int mode);
// Draws Windows-1251 text in the selected font with (x, y) the top-left of its cell and the baseline at y plus
// the ascent. Glyphs are blended by their coverage in the text colour at 16 and 32 bits and drawn solid where at
// least half covered at 8; OPAQUE first paints the cell box (the advances' total by the cell height) in the
// background colour. Everything is clipped to the surface. FALSE for a closed context or bad text arguments.
BOOL TextOutA(HDC dc, int x, int y, LPCSTR text, int length);
// Makes a font of a face name at a height (> 0 the cell height, ascent plus descent; < 0 the em size; 0 the
// default 16-pixel cell), weight (FW_BOLD and so on, 0 normal), italic flag and character set. The name goes
// through the font-substitutes table ("Arial Cyr" is "Arial") and then fontconfig; the match and the face at
// that size are made once per process, so a font made and deleted every frame costs a lookup. Width,
// escapement, orientation, underline, strike-out, precisions, quality and pitch are accepted and not used.
HFONT CreateFontA(int height, int width, int escapement, int orientation, int weight, DWORD italic, DWORD underline,
                  DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision, DWORD quality,
                  DWORD pitchAndFamily, LPCSTR face);
// Copies the source rectangle of a DIB (1-, 4- and 8-bit through its colour table, 4- and 8-bit run-length
// coded, 16-bit 5-5-5, 24-bit, 32-bit, and 16- and 32-bit bit fields under any three contiguous, disjoint masks,
// each channel widened to 8 bits by repeating its high bits; 12-byte core headers with 3-byte colour entries and
// 40-, 52-, 56-, 64-, 108- and 124-byte headers; rows either way up, padded to 4 bytes, coded ones bottom-up
// only) onto the destination rectangle by nearest pixel, converted like a COLORREF into the surface's format and
// clipped to the surface. The source rectangle starts at the bottom-left of a bottom-up DIB and the top-left of a
// top-down one; source pixels outside the DIB, and coded pixels that no run reaches, leave the destination as it
// was. A coded DIB's runs are cut at the row's end and its stream at the picture's top, its end-of-bitmap code
// or biSizeImage bytes. Only DIB_RGB_COLORS and SRCCOPY with positive sizes (no mirroring). Returns the number of
// the DIB's rows that reached the surface; 0 on any refusal.
int StretchDIBits(HDC dc, int dstX, int dstY, int dstW, int dstH, int srcX, int srcY, int srcW, int srcH,
                  const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop);
