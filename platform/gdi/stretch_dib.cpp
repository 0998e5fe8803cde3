// StretchDIBits: a DIB scaled by nearest pixel onto a context's surface, converted into its format and clipped.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <optional>

#include "platform/ddraw/pixel_rows.h"
#include "platform/gdi/color_convert.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/dib_format.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/rle_rows.h"
#include "platform/gdi/stretch_rows.h"

namespace {

// The rectangles of one call, as it passed them.
struct Rectangles {
  int dstX, dstY, dstW, dstH;
  int srcX, srcY, srcW, srcH;
};

// The source offset under the centre of destination pixel k when `from` pixels are spread over `to`: the
// same nearest-pixel rule as the surfaces' stretched blits.
std::int64_t SourceOffset(std::int64_t k, std::int64_t from, std::int64_t to) {
  return from == to ? k : (2 * k + 1) * from / (2 * to);
}

template <typename T>
T Load(const std::uint8_t* at) {
  T value;
  std::memcpy(&value, at, sizeof value);
  return value;
}

std::uint16_t Word(const std::uint8_t* at) { return Load<std::uint16_t>(at); }

// One channel of a masked pixel, widened to 8 bits.
BYTE Widened(std::uint32_t pixel, const gdi::Channel& c) {
  return static_cast<BYTE>((static_cast<std::uint64_t>((pixel & c.mask) >> c.shift) * c.widen) >> c.narrow);
}

COLORREF FromMasked(std::uint32_t pixel, const gdi::DibFormat& dib) {
  return RGB(Widened(pixel, dib.red), Widened(pixel, dib.green), Widened(pixel, dib.blue));
}

// Blue, green, red in that order, as both colour tables and 24- and 32-bit pixels store them.
COLORREF FromBgr(const std::uint8_t* at) { return RGB(at[2], at[1], at[0]); }

// Colours into the surface's pixels by the rule every COLORREF follows. At 8 bits the nearest palette entry is
// remembered per colour for the rest of the call, so a picture of few colours costs few palette searches.
class PixelConverter {
 public:
  // Only a palette search needs the slots: clearing their 32 KB on every call cost a small sprite's load more
  // than its pixels did, so other surfaces leave them untouched and unread.
  explicit PixelConverter(const gdi::DeviceContext& dc) : bitsPerPixel_(dc.bitsPerPixel), palette_(dc.palette) {
    if (SearchesPalette()) slots_.fill(Slot{.key = 0, .index = 0});
  }

  std::uint32_t operator()(COLORREF color) {
    if (!SearchesPalette()) return gdi::PixelFromColor(color, bitsPerPixel_, palette_);
    Slot& slot = slots_[(color ^ (color >> 11) ^ (color >> 17)) % slots_.size()];
    const std::uint32_t key = color | kFilled;
    if (slot.key != key) slot = {.key = key, .index = gdi::NearestPaletteIndex(color, palette_)};
    return slot.index;
  }

 private:
  static constexpr std::uint32_t kFilled = 0x01000000;
  struct Slot {
    std::uint32_t key;
    std::uint8_t index;
  };

  bool SearchesPalette() const { return bitsPerPixel_ == 8 && palette_ != nullptr; }

  int bitsPerPixel_;
  const std::uint32_t* palette_;
  std::array<Slot, 4096> slots_;
};

// The colour of one DIB pixel of a stored row, for every layout but the indexed ones.
template <gdi::DibPixels kSource>
COLORREF ColorAt(const gdi::DibFormat& dib, const std::uint8_t* row, std::int64_t column) {
  if constexpr (kSource == gdi::DibPixels::Rgb555) return gdi::ColorFromRgb555(Word(row + 2 * column));
  if constexpr (kSource == gdi::DibPixels::Rgb565) return gdi::ColorFromRgb565(Word(row + 2 * column));
  if constexpr (kSource == gdi::DibPixels::Masked16) return FromMasked(Word(row + 2 * column), dib);
  if constexpr (kSource == gdi::DibPixels::Bgr24) return FromBgr(row + 3 * column);
  if constexpr (kSource == gdi::DibPixels::Xrgb32) return FromBgr(row + 4 * column);
  if constexpr (kSource == gdi::DibPixels::Masked32) return FromMasked(Load<std::uint32_t>(row + 4 * column), dib);
  return 0;
}

// Run-length coded pixels are decoded into rows of 16-bit entries, an index or RleRows::kSkipped each.
constexpr bool IsCoded(gdi::DibPixels pixels) {
  return pixels == gdi::DibPixels::Rle4 || pixels == gdi::DibPixels::Rle8;
}

constexpr bool IsIndexed(gdi::DibPixels pixels) {
  return IsCoded(pixels) || pixels == gdi::DibPixels::Indexed1 || pixels == gdi::DibPixels::Indexed4 ||
         pixels == gdi::DibPixels::Indexed8;
}

// The colour-table index of one pixel of a stored row of an indexed layout.
template <gdi::DibPixels kSource>
unsigned IndexAt(const std::uint8_t* row, std::int64_t column) {
  if constexpr (kSource == gdi::DibPixels::Indexed1) return (row[column / 8] >> (7 - column % 8)) & 1;
  if constexpr (kSource == gdi::DibPixels::Indexed4) return (row[column / 2] >> (column % 2 == 0 ? 4 : 0)) & 0xF;
  if constexpr (IsCoded(kSource)) return Load<std::uint16_t>(row + 2 * column);
  return row[column];
}

// Reads DIB pixels as surface pixels; an indexed DIB's whole colour table is converted once up front. The DIB
// layout and the surface's pixel size are fixed per instance, so the per-pixel work is a load, a few shifts and
// a store, with no branch on either format.
template <gdi::DibPixels kSource, int kBytesPerPixel>
class SourceReader {
 public:
  SourceReader(const gdi::DibFormat& dib, const gdi::DeviceContext& dc) : dib_(dib), convert_(dc) {
    if constexpr (IsIndexed(kSource)) {
      // Indices past the table's end read as black rather than as bytes the header does not describe.
      for (int i = 0; i < 256; ++i)
        table_[i] = Convert(i < dib.colorCount ? FromBgr(dib.colors + dib.colorBytes * i) : 0);
    }
  }

  // Whether a pixel is left as it was: one that no run of a coded picture reached.
  static bool Skips(const std::uint8_t* row, std::int64_t column) {
    if constexpr (IsCoded(kSource)) return IndexAt<kSource>(row, column) == gdi::RleRows::kSkipped;
    return false;
  }

  std::uint32_t operator()(const std::uint8_t* row, std::int64_t column) {
    if constexpr (IsIndexed(kSource)) return table_[IndexAt<kSource>(row, column)];
    return Convert(ColorAt<kSource>(dib_, row, column));
  }

 private:
  std::uint32_t Convert(COLORREF color) {
    if constexpr (kBytesPerPixel == 2) return gdi::Pixel565FromColor(color);
    if constexpr (kBytesPerPixel == 4) return gdi::PixelXrgbFromColor(color);
    return convert_(color);
  }

  const gdi::DibFormat& dib_;
  PixelConverter convert_;
  // Filled, and read, only for an indexed DIB.
  std::array<std::uint32_t, 256> table_;
};

// The stored row that destination row k shows, or nothing when it falls outside the DIB. The source rectangle
// counts from the bottom-left corner of a bottom-up DIB and from the top-left of a top-down one; either way
// its top row lands on the destination's top row.
std::optional<std::int64_t> StoredRow(const gdi::DibFormat& dib, const Rectangles& r, std::int64_t k) {
  const std::int64_t offset = SourceOffset(k, r.srcH, r.dstH);
  const std::int64_t row = dib.topDown ? static_cast<std::int64_t>(r.srcY) + offset
                                       : static_cast<std::int64_t>(r.srcY) + r.srcH - 1 - offset;
  if (row < 0 || row >= dib.height) return std::nullopt;
  return row;
}

// The destination span [first, last) of one axis that lies on a surface of `size` pixels.
struct Span {
  std::int64_t first;
  std::int64_t last;
};

Span Visible(int start, int length, int size) {
  return {.first = std::max<std::int64_t>(start, 0),
          .last = std::min<std::int64_t>(static_cast<std::int64_t>(start) + length, size)};
}

// CopyRow when the row is not scaled: destination column x shows source column x + shift, so the columns that
// lie inside the DIB are one run, found before the loop rather than tested and divided for per pixel.
template <gdi::DibPixels kSource, int kBytesPerPixel>
bool CopyUnscaledRow(const gdi::DibFormat& dib, const Rectangles& r, SourceReader<kSource, kBytesPerPixel>& read,
                     const std::uint8_t* row, std::uint8_t* out, Span columns) {
  const std::int64_t shift = static_cast<std::int64_t>(r.srcX) - r.dstX;
  const std::int64_t first = std::max(columns.first, -shift);
  const std::int64_t last = std::min(columns.last, dib.width - shift);
  std::int64_t x = first;
  if constexpr (kSource == gdi::DibPixels::Bgr24 && kBytesPerPixel == 2)
    if (first < last) x += gdi::Bgr24To565(row + 3 * (first + shift), out + 2 * first, last - first);
  for (; x < last; ++x)
    if (!read.Skips(row, x + shift)) ddraw::StorePixel(out + x * kBytesPerPixel, kBytesPerPixel, read(row, x + shift));
  return first < last;
}

// Copies one destination row's visible pixels from a stored row; columns outside the DIB stay untouched.
// False when none was inside it.
template <gdi::DibPixels kSource, int kBytesPerPixel>
bool CopyRow(const gdi::DibFormat& dib, const Rectangles& r, SourceReader<kSource, kBytesPerPixel>& read,
             const std::uint8_t* row, std::uint8_t* out, Span columns) {
  if (r.srcW == r.dstW) return CopyUnscaledRow(dib, r, read, row, out, columns);
  bool copied = false;
  for (std::int64_t x = columns.first; x < columns.last; ++x) {
    const std::int64_t column = r.srcX + SourceOffset(x - r.dstX, r.srcW, r.dstW);
    if (column < 0 || column >= dib.width || read.Skips(row, column)) continue;
    ddraw::StorePixel(out + x * kBytesPerPixel, kBytesPerPixel, read(row, column));
    copied = true;
  }
  return copied;
}

// Copies every visible row and counts the stored rows that reached the surface.
template <gdi::DibPixels kSource, int kBytesPerPixel>
int CopyRows(const gdi::DeviceContext& dc, const gdi::DibFormat& dib, const Rectangles& r, const std::uint8_t* bits) {
  const Span columns = Visible(r.dstX, r.dstW, dc.width);
  const Span rows = Visible(r.dstY, r.dstH, dc.height);
  SourceReader<kSource, kBytesPerPixel> read(dib, dc);
  int copied = 0;
  std::optional<std::int64_t> previous;
  for (std::int64_t y = rows.first; y < rows.last; ++y) {
    const std::optional<std::int64_t> stored = StoredRow(dib, r, y - r.dstY);
    if (!stored || !CopyRow(dib, r, read, bits + *stored * dib.stride, dc.pixels + y * dc.pitch, columns)) continue;
    if (stored != previous) ++copied;
    previous = stored;
  }
  return copied;
}

// CopyRows for a run-length coded DIB. The stream is decoded from the bottom row up, one stored row at a time, so
// the destination rows are walked from the bottom up too; rows the stream never reaches are left as they were.
template <gdi::DibPixels kSource, int kBytesPerPixel>
int CopyCodedRows(const gdi::DeviceContext& dc, const gdi::DibFormat& dib, const Rectangles& r,
                  const std::uint8_t* bits) {
  const Span columns = Visible(r.dstX, r.dstW, dc.width);
  const Span rows = Visible(r.dstY, r.dstH, dc.height);
  SourceReader<kSource, kBytesPerPixel> read(dib, dc);
  gdi::RleRows coded(bits, dib.codedBytes, dib.width, dib.height, kSource == gdi::DibPixels::Rle4);
  const std::unique_ptr<std::uint16_t[]> decoded(new (std::nothrow) std::uint16_t[dib.width]);
  if (!decoded) return 0;
  const auto* row = reinterpret_cast<const std::uint8_t*>(decoded.get());
  int copied = 0;
  std::optional<std::int64_t> previous;
  std::optional<std::int64_t> decodedRow;
  for (std::int64_t y = rows.last - 1; y >= rows.first; --y) {
    const std::optional<std::int64_t> stored = StoredRow(dib, r, y - r.dstY);
    if (!stored) continue;
    if (stored != decodedRow) coded.Decode(*stored, decoded.get()), decodedRow = stored;
    if (!CopyRow(dib, r, read, row, dc.pixels + y * dc.pitch, columns)) continue;
    if (stored != previous) ++copied;
    previous = stored;
  }
  return copied;
}

// CopyRows for the surface's pixel size: 1, 2 or 4 bytes, as the surfaces store them.
template <gdi::DibPixels kSource, int kBytesPerPixel>
int CopyRowsAt(const gdi::DeviceContext& dc, const gdi::DibFormat& dib, const Rectangles& r, const std::uint8_t* bits) {
  if constexpr (IsCoded(kSource)) return CopyCodedRows<kSource, kBytesPerPixel>(dc, dib, r, bits);
  return CopyRows<kSource, kBytesPerPixel>(dc, dib, r, bits);
}

template <gdi::DibPixels kSource>
int CopyRowsFrom(const gdi::DeviceContext& dc, const gdi::DibFormat& dib, const Rectangles& r,
                 const std::uint8_t* bits) {
  switch (dc.bitsPerPixel) {
    case 8:
      return CopyRowsAt<kSource, 1>(dc, dib, r, bits);
    case 16:
      return CopyRowsAt<kSource, 2>(dc, dib, r, bits);
    default:
      return CopyRowsAt<kSource, 4>(dc, dib, r, bits);
  }
}

// CopyRows for the DIB's layout.
int CopyDib(const gdi::DeviceContext& dc, const gdi::DibFormat& dib, const Rectangles& r, const std::uint8_t* bits) {
  switch (dib.pixels) {
    case gdi::DibPixels::Indexed1:
      return CopyRowsFrom<gdi::DibPixels::Indexed1>(dc, dib, r, bits);
    case gdi::DibPixels::Indexed4:
      return CopyRowsFrom<gdi::DibPixels::Indexed4>(dc, dib, r, bits);
    case gdi::DibPixels::Rle4:
      return CopyRowsFrom<gdi::DibPixels::Rle4>(dc, dib, r, bits);
    case gdi::DibPixels::Rle8:
      return CopyRowsFrom<gdi::DibPixels::Rle8>(dc, dib, r, bits);
    case gdi::DibPixels::Masked16:
      return CopyRowsFrom<gdi::DibPixels::Masked16>(dc, dib, r, bits);
    case gdi::DibPixels::Masked32:
      return CopyRowsFrom<gdi::DibPixels::Masked32>(dc, dib, r, bits);
    case gdi::DibPixels::Indexed8:
      return CopyRowsFrom<gdi::DibPixels::Indexed8>(dc, dib, r, bits);
    case gdi::DibPixels::Rgb555:
      return CopyRowsFrom<gdi::DibPixels::Rgb555>(dc, dib, r, bits);
    case gdi::DibPixels::Rgb565:
      return CopyRowsFrom<gdi::DibPixels::Rgb565>(dc, dib, r, bits);
    case gdi::DibPixels::Bgr24:
      return CopyRowsFrom<gdi::DibPixels::Bgr24>(dc, dib, r, bits);
    case gdi::DibPixels::Xrgb32:
      return CopyRowsFrom<gdi::DibPixels::Xrgb32>(dc, dib, r, bits);
  }
  return 0;
}

}  // namespace

int StretchDIBits(HDC handle, int dstX, int dstY, int dstW, int dstH, int srcX, int srcY, int srcW, int srcH,
                  const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop) {
  const gdi::DeviceContext* dc = gdi::OpenContextOf(handle);
  if (dc == nullptr || bits == nullptr || usage != DIB_RGB_COLORS || rop != SRCCOPY) return 0;
  if (dstW <= 0 || dstH <= 0 || srcW <= 0 || srcH <= 0) return 0;
  const std::optional<gdi::DibFormat> dib = gdi::ReadDibFormat(info);
  if (!dib) return 0;
  const Rectangles rectangles = {
      .dstX = dstX, .dstY = dstY, .dstW = dstW, .dstH = dstH, .srcX = srcX, .srcY = srcY, .srcW = srcW, .srcH = srcH};
  return CopyDib(*dc, *dib, rectangles, static_cast<const std::uint8_t*>(bits));
}
