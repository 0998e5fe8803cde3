// The presenter's per-row loops: frame pixels converted to 32 bits, and a converted row scaled by columns.
#pragma once

#include <cstdint>

#include "platform/cpu.h"

namespace host {

// Points the entries below at their loops for the level; cpu::SetLevel calls it.
void UseRowKernels(cpu::Level level);

// A 32-bit format of 8 bits a channel with green in byte 1, red and blue in bytes 2 and 0 (or 0 and 2),
// and byte 3 unused or alpha, set to `alwaysSet`'s bits.
struct ByteLayout {
  bool redInByte0;
  std::uint32_t alwaysSet;
};

// True when the level set runs the wide (AVX2) loops; below it the wide entries run plain loops.
bool HaveWideKernels();

// Rows of R5G6B5 into a layout, widening each channel by repeating its high bits.
void Convert565Wide(const std::uint16_t* in, std::uint32_t* out, int count, const ByteLayout& layout);

// True when the level set runs the 512-bit loops (AVX-512 with 16-bit lanes); below it Convert565Scaled512
// runs a plain loop.
bool HaveWide512Kernels();

// Outputs are spread from frame rows in runs of this many, each from at most this many frame pixels.
constexpr int kSpreadRun = 32;
// The word picks Convert565Scaled512 takes for scaling by `columns` (count of them), into picks, which has room
// for count rounded up to a whole run; false when some run of outputs reaches kSpreadRun or more pixels past its
// first output's (the picture is scaled down too far).
bool Spread565Picks(const int* columns, int count, std::uint16_t* picks);
// A row of R5G6B5 scaled and converted in one pass: out[x] is in[columns[x]] in the layout, for x below count,
// through the picks Spread565Picks made for the columns. Nothing past in[inCount - 1] is read.
void Convert565Scaled512(const std::uint16_t* in, int inCount, std::uint32_t* out, const int* columns,
                         const std::uint16_t* picks, int count, const ByteLayout& layout);

// Rows through a table indexed by the pixel: every R5G6B5 value, or a palette.
void ConvertByTable(const std::uint16_t* in, std::uint32_t* out, int count, const std::uint32_t* table);
void ConvertByTable(const std::uint8_t* in, std::uint32_t* out, int count, const std::uint32_t* table);
// Rows of X8R8G8B8 through one table a channel, ORed.
void ConvertByChannels(const std::uint32_t* in, std::uint32_t* out, int count, const std::uint32_t* red,
                       const std::uint32_t* green, const std::uint32_t* blue);

// out[x] = in[columns[x]] for x below count.
void ScaleRow(const std::uint32_t* in, std::uint32_t* out, const int* columns, int count);
// The same for a row that is not scaled down: each run of 8 outputs starts at in[columns[8k]] and reaches
// at most 7 further, as offsets[8k + i] = columns[8k + i] - columns[8k] say; `in` must be readable 8
// pixels past its last used one.
void ScaleRowWide(const std::uint32_t* in, std::uint32_t* out, const int* columns, const int* offsets, int count);
// The same for a row that is not scaled down, with stores that bypass the cache, for pictures too large to
// stay in it; the thread that wrote calls FinishStreaming before another reads the output.
void ScaleRowWideStreaming(const std::uint32_t* in, std::uint32_t* out, const int* columns, int count);
void FinishStreaming();

// out[x] = blend of in[first[x]] and in[second[x]], second weighted weights[x] / 256, per 8-bit channel.
void BlendColumns(const std::uint32_t* in, std::uint32_t* out, const int* first, const int* second, const int* weights,
                  int count);
// out[x] = blend of upper[x] and lower[x], lower weighted weight / 256, per 8-bit channel.
void BlendRows(const std::uint32_t* upper, const std::uint32_t* lower, int weight, std::uint32_t* out, int count);

}  // namespace host
