// The presenter's row loops, with AVX2 and AVX-512 versions run at the level set for them.
#include "platform/host/sdl/present/row_kernels.h"

#include <cstdint>

#include "platform/pixel_format.h"

#if VANTEL_X86_KERNELS
#include <immintrin.h>
#endif

namespace host {
namespace {

std::uint32_t From565(std::uint16_t p, const ByteLayout& layout) {
  const int redShift = layout.redInByte0 ? 0 : 16;
  const int blueShift = 16 - redShift;
  return (pixel::Red565(p) << redShift) | (pixel::Green565(p) << 8) | (pixel::Blue565(p) << blueShift) |
         layout.alwaysSet;
}

void Convert565Bytes(const std::uint16_t* in, std::uint32_t* out, int count, const ByteLayout& layout) {
  for (int x = 0; x < count; ++x) out[x] = From565(in[x], layout);
}

void Convert565ScaledBytes(const std::uint16_t* in, int /*inCount*/, std::uint32_t* out, const int* columns,
                           const std::uint16_t* /*picks*/, int count, const ByteLayout& layout) {
  for (int x = 0; x < count; ++x) out[x] = From565(in[columns[x]], layout);
}

void ScaleRowPlain(const std::uint32_t* in, std::uint32_t* out, const int* columns, int count) {
  for (int x = 0; x < count; ++x) out[x] = in[columns[x]];
}

void ScaleRowByOffsetsPlain(const std::uint32_t* in, std::uint32_t* out, const int* columns, const int* /*offsets*/,
                            int count) {
  ScaleRowPlain(in, out, columns, count);
}

// Each 8-bit channel of a and b mixed, b weighted w / 256 and rounded to nearest; the two products and the
// rounding half of a lane stay below 2^16.
std::uint32_t Blend(std::uint32_t a, std::uint32_t b, std::uint32_t w) {
  const std::uint32_t v = 256 - w;
  constexpr std::uint32_t kHalf = 0x00800080u;
  const std::uint32_t redBlue = (((a & 0x00FF00FFu) * v + (b & 0x00FF00FFu) * w + kHalf) >> 8) & 0x00FF00FFu;
  const std::uint32_t greenAlpha = (((a >> 8) & 0x00FF00FFu) * v + ((b >> 8) & 0x00FF00FFu) * w + kHalf) & 0xFF00FF00u;
  return redBlue | greenAlpha;
}

#if VANTEL_X86_KERNELS

// Sixteen pixels at a time in 16-bit lanes. Each channel is widened to a byte by one high multiply of the
// channel's bits left in place: for 5 bits r, (r << 11) * 264 >> 16 is r * 33 / 4, that is r << 3 | r >> 2,
// and for 6 bits g, (g << 5) * 8320 >> 16 is g << 2 | g >> 4. The two halves of each output pixel
// (bytes 0-1 and 2-3) are then interleaved; the input's quarters are reordered first so that the in-lane
// interleave yields pixels in order.
__attribute__((target("avx2"))) void Convert565Avx2(const std::uint16_t* in, std::uint32_t* out, int count,
                                                    const ByteLayout& layout) {
  const __m256i redBits = _mm256_set1_epi16(static_cast<short>(0xF800));
  const __m256i greenBits = _mm256_set1_epi16(0x07E0);
  const __m256i widen5 = _mm256_set1_epi16(264);
  const __m256i widen6 = _mm256_set1_epi16(8320);
  const __m256i alpha = _mm256_set1_epi16(static_cast<short>(layout.alwaysSet >> 16));
  const bool redInByte0 = layout.redInByte0;
  int x = 0;
  for (; x + 16 <= count; x += 16) {
    __m256i p = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + x));
    p = _mm256_permute4x64_epi64(p, 0xD8);
    const __m256i r = _mm256_mulhi_epu16(_mm256_and_si256(p, redBits), widen5);
    const __m256i g = _mm256_mulhi_epu16(_mm256_and_si256(p, greenBits), widen6);
    const __m256i b = _mm256_mulhi_epu16(_mm256_slli_epi16(p, 11), widen5);
    const __m256i low = _mm256_or_si256(redInByte0 ? r : b, _mm256_slli_epi16(g, 8));
    const __m256i high = _mm256_or_si256(redInByte0 ? b : r, alpha);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + x), _mm256_unpacklo_epi16(low, high));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + x + 8), _mm256_unpackhi_epi16(low, high));
  }
  Convert565Bytes(in + x, out + x, count - x, layout);
}

// Thirty-two outputs at a time, straight from the frame row: the run's 32 frame pixels are loaded (those past
// the row's end masked off, so nothing beyond it is read), put in place by one word permute, and widened as
// in Convert565Avx2. The last run's stores are masked to the outputs that remain.
__attribute__((target("avx512f,avx512bw"))) void Convert565ScaledAvx512(const std::uint16_t* in, int inCount,
                                                                        std::uint32_t* out, const int* columns,
                                                                        const std::uint16_t* picks, int count,
                                                                        const ByteLayout& layout) {
  const __m512i redBits = _mm512_set1_epi16(static_cast<short>(0xF800));
  const __m512i greenBits = _mm512_set1_epi16(0x07E0);
  const __m512i widen5 = _mm512_set1_epi16(264);
  const __m512i widen6 = _mm512_set1_epi16(8320);
  const __m512i alpha = _mm512_set1_epi16(static_cast<short>(layout.alwaysSet >> 16));
  const bool redInByte0 = layout.redInByte0;
  for (int x = 0; x < count; x += kSpreadRun) {
    const int first = columns[x];
    const int available = inCount - first;
    const __mmask32 inside = available >= 32 ? ~0u : (1u << available) - 1;
    const __m512i run = _mm512_maskz_loadu_epi16(inside, in + first);
    const __m512i p = _mm512_permutexvar_epi16(_mm512_loadu_si512(picks + x), run);
    const __m512i r = _mm512_mulhi_epu16(_mm512_and_si512(p, redBits), widen5);
    const __m512i g = _mm512_mulhi_epu16(_mm512_and_si512(p, greenBits), widen6);
    const __m512i b = _mm512_mulhi_epu16(_mm512_slli_epi16(p, 11), widen5);
    const __m512i low = _mm512_or_si512(redInByte0 ? r : b, _mm512_slli_epi16(g, 8));
    const __m512i high = _mm512_or_si512(redInByte0 ? b : r, alpha);
    const int left = count - x;
    if (left >= 32) {
      _mm512_storeu_si512(out + x, _mm512_unpacklo_epi16(low, high));
      _mm512_storeu_si512(out + x + 16, _mm512_unpackhi_epi16(low, high));
      continue;
    }
    const auto front = static_cast<__mmask16>(left >= 16 ? 0xFFFFu : (1u << left) - 1);
    const auto back = static_cast<__mmask16>(left > 16 ? (1u << (left - 16)) - 1 : 0u);
    _mm512_mask_storeu_epi32(out + x, front, _mm512_unpacklo_epi16(low, high));
    _mm512_mask_storeu_epi32(out + x + 16, back, _mm512_unpackhi_epi16(low, high));
  }
}

__attribute__((target("avx2"))) void ScaleRowAvx2(const std::uint32_t* in, std::uint32_t* out, const int* columns,
                                                  const int* offsets, int count) {
  int x = 0;
  for (; x + 8 <= count; x += 8) {
    const __m256i run = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + columns[x]));
    const __m256i pick = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(offsets + x));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + x), _mm256_permutevar8x32_epi32(run, pick));
  }
  ScaleRowPlain(in, out + x, columns + x, count - x);
}

// Plain stores up to the first 32-byte boundary of the output, whole runs of 8 streamed from there.
__attribute__((target("avx2"))) void ScaleRowStreamingAvx2(const std::uint32_t* in, std::uint32_t* out,
                                                           const int* columns, int count) {
  int x = 0;
  while (x < count && (reinterpret_cast<std::uintptr_t>(out + x) & 31) != 0) {
    out[x] = in[columns[x]];
    ++x;
  }
  for (; x + 8 <= count; x += 8) {
    // Runs start wherever the output is aligned, so their picks are taken relative to their own first column.
    const __m256i base = _mm256_set1_epi32(columns[x]);
    const __m256i pick = _mm256_sub_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(columns + x)), base);
    const __m256i run = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + columns[x]));
    _mm256_stream_si256(reinterpret_cast<__m256i*>(out + x), _mm256_permutevar8x32_epi32(run, pick));
  }
  ScaleRowPlain(in, out + x, columns + x, count - x);
}

#endif

// The entries that have vector loops, as one level runs them.
struct WideKernels {
  bool wide;
  bool wide512;
  void (*convert565)(const std::uint16_t*, std::uint32_t*, int, const ByteLayout&);
  void (*convert565Scaled)(const std::uint16_t*, int, std::uint32_t*, const int*, const std::uint16_t*, int,
                           const ByteLayout&);
  void (*scaleByOffsets)(const std::uint32_t*, std::uint32_t*, const int*, const int*, int);
  void (*scaleStreaming)(const std::uint32_t*, std::uint32_t*, const int*, int);
};

constexpr WideKernels kPlainKernels = {.wide = false,
                                       .wide512 = false,
                                       .convert565 = Convert565Bytes,
                                       .convert565Scaled = Convert565ScaledBytes,
                                       .scaleByOffsets = ScaleRowByOffsetsPlain,
                                       .scaleStreaming = ScaleRowPlain};

WideKernels gKernels = kPlainKernels;

}  // namespace

void UseRowKernels(cpu::Level level) {
  gKernels = kPlainKernels;
#if VANTEL_X86_KERNELS
  if (level >= cpu::Level::Avx2) {
    gKernels.wide = true;
    gKernels.convert565 = Convert565Avx2;
    gKernels.scaleByOffsets = ScaleRowAvx2;
    gKernels.scaleStreaming = ScaleRowStreamingAvx2;
  }
  if (level >= cpu::Level::Avx512) {
    gKernels.wide512 = true;
    gKernels.convert565Scaled = Convert565ScaledAvx512;
  }
#else
  static_cast<void>(level);
#endif
}

bool HaveWideKernels() { return gKernels.wide; }

bool HaveWide512Kernels() { return gKernels.wide512; }

void Convert565Wide(const std::uint16_t* in, std::uint32_t* out, int count, const ByteLayout& layout) {
  gKernels.convert565(in, out, count, layout);
}

void Convert565Scaled512(const std::uint16_t* in, int inCount, std::uint32_t* out, const int* columns,
                         const std::uint16_t* picks, int count, const ByteLayout& layout) {
  gKernels.convert565Scaled(in, inCount, out, columns, picks, count, layout);
}

void ScaleRowWide(const std::uint32_t* in, std::uint32_t* out, const int* columns, const int* offsets, int count) {
  gKernels.scaleByOffsets(in, out, columns, offsets, count);
}

void ScaleRowWideStreaming(const std::uint32_t* in, std::uint32_t* out, const int* columns, int count) {
  gKernels.scaleStreaming(in, out, columns, count);
}

// The fence orders the streamed stores of any level's loops; a plain build streams nothing.
void FinishStreaming() {
#if VANTEL_X86_KERNELS
  _mm_sfence();
#endif
}

void BlendColumns(const std::uint32_t* in, std::uint32_t* out, const int* first, const int* second, const int* weights,
                  int count) {
  for (int x = 0; x < count; ++x) {
    const auto weight = static_cast<std::uint32_t>(weights[x]);
    out[x] = weight == 0 ? in[first[x]] : Blend(in[first[x]], in[second[x]], weight);
  }
}

void BlendRows(const std::uint32_t* upper, const std::uint32_t* lower, int weight, std::uint32_t* out, int count) {
  const auto w = static_cast<std::uint32_t>(weight);
  for (int x = 0; x < count; ++x) out[x] = Blend(upper[x], lower[x], w);
}

void ConvertByTable(const std::uint16_t* in, std::uint32_t* out, int count, const std::uint32_t* table) {
  for (int x = 0; x < count; ++x) out[x] = table[in[x]];
}

void ConvertByTable(const std::uint8_t* in, std::uint32_t* out, int count, const std::uint32_t* table) {
  for (int x = 0; x < count; ++x) out[x] = table[in[x]];
}

void ConvertByChannels(const std::uint32_t* in, std::uint32_t* out, int count, const std::uint32_t* red,
                       const std::uint32_t* green, const std::uint32_t* blue) {
  for (int x = 0; x < count; ++x) {
    const std::uint32_t p = in[x];
    out[x] = red[(p >> 16) & 255] | green[(p >> 8) & 255] | blue[p & 255];
  }
}

void ScaleRow(const std::uint32_t* in, std::uint32_t* out, const int* columns, int count) {
  ScaleRowPlain(in, out, columns, count);
}

// The 512-bit loop widens 32 pixels in 16-bit lanes and interleaves the two halves of each output pixel within
// each 128-bit lane, which gives outputs 4l to 4l + 3 and 16 + 4l to 16 + 4l + 3 from lane l's eight words. The
// picks put each output's pixel into the word that lands it in place.
bool Spread565Picks(const int* columns, int count, std::uint16_t* picks) {
  for (int run = 0; run < count; run += kSpreadRun) {
    for (int i = 0; i < kSpreadRun; ++i) {
      const int lane = i / 8;
      const int output = run + (i % 8 < 4 ? 4 * lane + i % 4 : 16 + 4 * lane + i % 4);
      const int offset = output < count ? columns[output] - columns[run] : 0;
      if (offset < 0 || offset >= kSpreadRun) return false;
      picks[run + i] = static_cast<std::uint16_t>(offset);
    }
  }
  return true;
}

}  // namespace host
