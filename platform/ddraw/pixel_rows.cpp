// Pixel kernels: fills through long word fills, row copies, keyed copies a vector at a time and
// nearest-pixel scaling through a column table.
#include "platform/ddraw/pixel_rows.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/memory_runs.h"

namespace ddraw {
namespace {

// Spans shorter than this are stored pixel by pixel; the library call pays off only on longer ones.
constexpr std::size_t kWideFillBytes = 64;

template <typename Pixel>
void StorePixels(std::uint8_t* at, std::size_t count, Pixel value) {
  for (std::size_t i = 0; i < count; ++i) std::memcpy(at + i * sizeof(Pixel), &value, sizeof(Pixel));
}

void FillSpan8(std::uint8_t* at, std::size_t count, std::uint8_t value) { std::memset(at, value, count); }

void FillSpan16(std::uint8_t* at, std::size_t count, std::uint16_t value) {
  if (count * 2 < kWideFillBytes) {
    StorePixels(at, count, value);
    return;
  }
  if ((reinterpret_cast<std::uintptr_t>(at) & 2) != 0) {
    StorePixels(at, 1, value);
    at += 2;
    --count;
  }
  // `at` is now 4-byte aligned: rows start on the pitch, a multiple of 4, from an aligned allocation.
  memory::FillWords(at, count / 2, static_cast<std::uint32_t>(value) * 0x10001u);
  if ((count & 1) != 0) StorePixels(at + (count - 1) * 2, 1, value);
}

void FillSpan32(std::uint8_t* at, std::size_t count, std::uint32_t value) {
  if (count * 4 < kWideFillBytes)
    StorePixels(at, count, value);
  else
    memory::FillWords(at, count, value);
}

std::uint8_t* RowOf(const PixelBlock& block, int y) { return block.first + y * block.pitch; }

std::size_t RowBytes(const PixelBlock& block) {
  return static_cast<std::size_t>(block.width) * static_cast<std::size_t>(block.bytesPerPixel);
}

// Rows that follow each other without padding are filled as one span.
template <typename Pixel, typename FillSpan>
void FillRows(const PixelBlock& block, Pixel value, FillSpan fillSpan) {
  const auto rowPixels = static_cast<std::size_t>(block.width);
  if (block.pitch == static_cast<std::ptrdiff_t>(RowBytes(block))) {
    fillSpan(block.first, rowPixels * static_cast<std::size_t>(block.height), value);
    return;
  }
  for (int y = 0; y < block.height; ++y) fillSpan(RowOf(block, y), rowPixels, value);
}

// Within one surface, a block that lies later in memory than its source is copied in reverse memory order,
// so that no source pixel is overwritten before it has been read.
bool LiesAfter(const PixelBlock& dst, const PixelBlock& src) {
  return reinterpret_cast<std::uintptr_t>(dst.first) > reinterpret_cast<std::uintptr_t>(src.first);
}

// True when the memory the two blocks span (first row start to last row end) has a byte in common.
bool Overlap(const PixelBlock& a, const PixelBlock& b) {
  const auto start = [](const PixelBlock& block) { return reinterpret_cast<std::uintptr_t>(block.first); };
  const auto end = [&](const PixelBlock& block) {
    return start(block) + static_cast<std::uintptr_t>((block.height - 1) * block.pitch) + RowBytes(block);
  };
  return start(a) < end(b) && start(b) < end(a);
}

// Sixteen bytes of pixels, handled as one value by the machine's vector registers.
template <typename Pixel>
struct Lanes {
  typedef Pixel Vector __attribute__((vector_size(16)));
  static constexpr int kCount = sizeof(Vector) / sizeof(Pixel);
};

// One vector's worth of a keyed row: each lane takes the source pixel, or keeps the destination pixel where
// the source holds the key. The whole run is read before any of it is written.
template <typename Pixel>
void CopyKeyedRun(Pixel* to, const Pixel* from, typename Lanes<Pixel>::Vector keys) {
  using Vector = typename Lanes<Pixel>::Vector;
  Vector source;
  Vector target;
  std::memcpy(&source, from, sizeof source);
  std::memcpy(&target, to, sizeof target);
  // All ones in the lanes that hold the key.
  const Vector keep = source == keys;
  const Vector merged = (target & keep) | (source & ~keep);
  std::memcpy(to, &merged, sizeof merged);
}

template <typename Pixel>
void CopyKeyedPixel(Pixel* to, const Pixel* from, Pixel key) {
  if (*from != key) *to = *from;
}

// One keyed row from left to right, a vector of pixels a step: the order for a destination before its source.
template <typename Pixel>
void CopyKeyedRowForward(Pixel* to, const Pixel* from, int count, Pixel key) {
  constexpr int kLanes = Lanes<Pixel>::kCount;
  const typename Lanes<Pixel>::Vector keys = typename Lanes<Pixel>::Vector{} + key;
  int x = 0;
  for (; x + kLanes <= count; x += kLanes) CopyKeyedRun(to + x, from + x, keys);
  for (; x < count; ++x) CopyKeyedPixel(to + x, from + x, key);
}

// The same from right to left, for a destination after its source.
template <typename Pixel>
void CopyKeyedRowBackward(Pixel* to, const Pixel* from, int count, Pixel key) {
  constexpr int kLanes = Lanes<Pixel>::kCount;
  const typename Lanes<Pixel>::Vector keys = typename Lanes<Pixel>::Vector{} + key;
  int x = count;
  for (; x >= kLanes; x -= kLanes) CopyKeyedRun(to + x - kLanes, from + x - kLanes, keys);
  for (; x > 0; --x) CopyKeyedPixel(to + x - 1, from + x - 1, key);
}

template <typename Pixel>
Pixel* PixelRow(const PixelBlock& block, int y) {
  return reinterpret_cast<Pixel*>(RowOf(block, y));
}

// The direction is chosen once: rows bottom-up and pixels right to left when the destination lies later in
// memory, so that whole vectors are read before any overlapping one is written.
template <typename Pixel>
void CopyKeyedPixels(const PixelBlock& dst, const PixelBlock& src, Pixel key) {
  if (LiesAfter(dst, src)) {
    for (int y = dst.height - 1; y >= 0; --y)
      CopyKeyedRowBackward(PixelRow<Pixel>(dst, y), PixelRow<Pixel>(src, y), dst.width, key);
  } else {
    for (int y = 0; y < dst.height; ++y)
      CopyKeyedRowForward(PixelRow<Pixel>(dst, y), PixelRow<Pixel>(src, y), dst.width, key);
  }
}

// Which source column each destination column shows, kept for the last pair of widths: sprites are scaled at
// the same sizes frame after frame. The table only grows, so a steady stream of blits allocates nothing.
// Blits run on the game's thread only.
const std::uint32_t* SourceColumns(int from, int to) {
  static struct {
    int from = 0;
    int to = 0;
    std::vector<std::uint32_t> columns;
  } table;
  if (table.from != from || table.to != to) {
    table.columns.resize(static_cast<std::size_t>(to));
    CentreSampler column(from, to);
    for (std::uint32_t& index : table.columns) {
      index = static_cast<std::uint32_t>(column.Index());
      column.Advance();
    }
    table.from = from;
    table.to = to;
  }
  return table.columns.data();
}

template <typename Pixel>
void ScaleRow(Pixel* to, const Pixel* from, const std::uint32_t* columns, int count) {
  for (int x = 0; x < count; ++x) to[x] = from[columns[x]];
}

// A destination row showing the same source row as the one above is a copy of it, unless the blocks share
// memory, where the row above may already have overwritten source pixels.
template <typename Pixel>
void StretchPixels(const PixelBlock& dst, const PixelBlock& src) {
  const std::uint32_t* columns = SourceColumns(src.width, dst.width);
  const bool copyRepeatedRows = !Overlap(dst, src);
  CentreSampler row(src.height, dst.height);
  std::int64_t previous = -1;
  for (int y = 0; y < dst.height; ++y, row.Advance()) {
    if (copyRepeatedRows && row.Index() == previous)
      std::memcpy(RowOf(dst, y), RowOf(dst, y - 1), RowBytes(dst));
    else
      ScaleRow(PixelRow<Pixel>(dst, y), PixelRow<Pixel>(src, static_cast<int>(row.Index())), columns, dst.width);
    previous = row.Index();
  }
}

}  // namespace

void FillBlock(const PixelBlock& block, std::uint32_t value) {
  switch (block.bytesPerPixel) {
    case 1:
      FillRows(block, static_cast<std::uint8_t>(value), FillSpan8);
      break;
    case 2:
      FillRows(block, static_cast<std::uint16_t>(value), FillSpan16);
      break;
    default:
      FillRows(block, value, FillSpan32);
      break;
  }
}

void CopyBlock(const PixelBlock& dst, const PixelBlock& src) {
  const std::size_t rowBytes = RowBytes(dst);
  const auto packed = static_cast<std::ptrdiff_t>(rowBytes);
  if (dst.pitch == packed && src.pitch == packed) {
    std::memmove(dst.first, src.first, rowBytes * static_cast<std::size_t>(dst.height));
    return;
  }
  if (LiesAfter(dst, src)) {
    for (int y = dst.height - 1; y >= 0; --y) std::memmove(RowOf(dst, y), RowOf(src, y), rowBytes);
  } else {
    for (int y = 0; y < dst.height; ++y) std::memmove(RowOf(dst, y), RowOf(src, y), rowBytes);
  }
}

// Rows of packed blocks are first compared this many at once: most of a frame copied onto the screen is what
// it was, and one long comparison runs faster than as many short ones.
constexpr int kRowsComparedAtOnce = 16;

namespace {

// Copies rows [first, end) of `src` onto `dst`, in one piece when both blocks are packed: a picture that changed
// whole then costs one long copy, not one call a row.
void CopyRowRun(const PixelBlock& dst, const PixelBlock& src, int first, int end, std::size_t rowBytes, bool packed) {
  if (packed) {
    std::memcpy(RowOf(dst, first), RowOf(src, first), rowBytes * static_cast<std::size_t>(end - first));
    return;
  }
  for (int y = first; y < end; ++y) std::memcpy(RowOf(dst, y), RowOf(src, y), rowBytes);
}

}  // namespace

void CopyBlockMarkingChanges(const PixelBlock& dst, const PixelBlock& src, std::uint8_t* changed) {
  const std::size_t rowBytes = RowBytes(dst);
  const auto packedPitch = static_cast<std::ptrdiff_t>(rowBytes);
  const bool packed = dst.pitch == packedPitch && src.pitch == packedPitch;
  const int rowsAtOnce = packed ? kRowsComparedAtOnce : 1;
  // The changed rows not yet copied run from runStart to the row in hand; -1 when there are none.
  int runStart = -1;
  const auto copyRun = [&](int end) {
    if (runStart >= 0) CopyRowRun(dst, src, runStart, end, rowBytes, packed);
    runStart = -1;
  };
  for (int y = 0; y < dst.height;) {
    const int rows = std::min(rowsAtOnce, dst.height - y);
    if (rows > 1 && memory::SameBytes(RowOf(dst, y), RowOf(src, y), rowBytes * static_cast<std::size_t>(rows))) {
      copyRun(y);
      y += rows;
      continue;
    }
    for (const int end = y + rows; y < end; ++y) {
      if (memory::SameBytes(RowOf(dst, y), RowOf(src, y), rowBytes)) {
        copyRun(y);
        continue;
      }
      changed[y] = 1;
      if (runStart < 0) runStart = y;
    }
  }
  copyRun(dst.height);
}

void CopyBlockKeyed(const PixelBlock& dst, const PixelBlock& src, std::uint32_t key) {
  switch (dst.bytesPerPixel) {
    case 1:
      CopyKeyedPixels(dst, src, static_cast<std::uint8_t>(key));
      break;
    case 2:
      CopyKeyedPixels(dst, src, static_cast<std::uint16_t>(key));
      break;
    default:
      CopyKeyedPixels(dst, src, key);
      break;
  }
}

void StretchBlock(const PixelBlock& dst, const PixelBlock& src) {
  switch (dst.bytesPerPixel) {
    case 1:
      StretchPixels<std::uint8_t>(dst, src);
      break;
    case 2:
      StretchPixels<std::uint16_t>(dst, src);
      break;
    default:
      StretchPixels<std::uint32_t>(dst, src);
      break;
  }
}

}  // namespace ddraw
