// The mixer's inner loops for each sample layout. Each is written so that the compiler vectorises it, and on
// x86-64 it is built for AVX-512, for AVX2 and for the baseline, run at the level set for them. All of them
// are integer arithmetic, so every build gives the same samples.
#include "platform/dsound/mix_runs.h"

#include <atomic>

#if VANTEL_X86_KERNELS
#include <immintrin.h>
#endif

#include "platform/dsound/filter.h"

namespace dsound {
namespace {

constexpr bool IsMono(SampleLayout layout) { return layout == SampleLayout::Mono8 || layout == SampleLayout::Mono16; }

// Unaligned 16-bit samples; read through this type a row of them loads as one vector.
using UnalignedSample = std::int16_t __attribute__((aligned(1), may_alias));

// One channel's sample of a frame as a 16-bit value; a mono frame has only channel 0.
template <SampleLayout kLayout>
std::int32_t SampleOf(const std::uint8_t* samples, std::size_t frame, int channel) {
  constexpr std::size_t kChannels = IsMono(kLayout) ? 1 : 2;
  if constexpr (kLayout == SampleLayout::Mono16 || kLayout == SampleLayout::Stereo16)
    return reinterpret_cast<const UnalignedSample*>(samples)[kChannels * frame + static_cast<std::size_t>(channel)];
  else
    return (static_cast<std::int32_t>(samples[kChannels * frame + static_cast<std::size_t>(channel)]) - 128) * 256;
}

// Each output frame's position is worked out from its index rather than carried from the last; the 16 taps of
// its row meet the 16 frames around it in one multiply-add of 16-bit pairs, which the tap loop becomes when it
// is vectorised rather than unrolled. The samples, the taps and the output never overlap.
template <SampleLayout kLayout>
[[gnu::always_inline]] inline void FilterRunOf(const std::uint8_t* __restrict samples, std::uint64_t position,
                                               std::uint64_t step, std::int32_t* __restrict out, int count) {
  const TapTable& table = Taps();
  constexpr int kChannels = IsMono(kLayout) ? 1 : 2;
  for (int i = 0; i < count; ++i) {
    const FilterPoint point = PointOf(position + static_cast<std::uint64_t>(i) * step);
    const std::int16_t* __restrict taps = table.rows[point.phase];
    const auto first = static_cast<std::size_t>(point.frame - kTapsBefore);
    for (int channel = 0; channel < kChannels; ++channel) {
      std::int32_t sum = 0;
#pragma GCC unroll 1
      for (int k = 0; k < kTaps; ++k)
        sum += taps[k] * SampleOf<kLayout>(samples, first + static_cast<std::size_t>(k), channel);
      out[kChannels * i + channel] = SampleOfSum(sum);
    }
  }
}

#if VANTEL_X86_KERNELS
// The AVX2 loops. A frame's 16 samples per channel are 16-bit lanes multiplied and added in pairs against the
// row of taps; the pairs' sums of four output frames (two in stereo) are then added across in three horizontal
// adds, so that the cost of summing across a row is shared. A stereo frame's left and right samples are a
// 16-bit pair: against the taps widened to 32 bits with each tap in the low half the pair gives the left
// product, with each in the high half the right. Whatever is left over after the last group of four (or two)
// goes to the plain loop, which gives the same samples.
template <SampleLayout kLayout>
[[gnu::always_inline]] inline __attribute__((target("avx2"))) __m256i SamplesAt(const std::uint8_t* samples,
                                                                                std::size_t frame, int half) {
  if constexpr (kLayout == SampleLayout::Mono16) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(samples + 2 * frame));
  } else if constexpr (kLayout == SampleLayout::Stereo16) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(samples + 4 * frame) + half);
  } else {
    constexpr std::size_t kBytes = kLayout == SampleLayout::Mono8 ? 1 : 2;
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(samples + kBytes * frame) + half);
    // (byte - 128) * 256 is the byte in the high half with its top bit flipped.
    return _mm256_xor_si256(_mm256_slli_epi16(_mm256_cvtepu8_epi16(bytes), 8),
                            _mm256_set1_epi16(static_cast<std::int16_t>(0x8000)));
  }
}

[[gnu::always_inline]] inline __attribute__((target("avx2"))) __m256i RowAt(std::uint64_t position,
                                                                            std::size_t& first) {
  const FilterPoint point = PointOf(position);
  first = static_cast<std::size_t>(point.frame - kTapsBefore);
  return _mm256_load_si256(reinterpret_cast<const __m256i*>(Taps().rows[point.phase]));
}

// Four sums in 32-bit lanes to 16-bit samples, rounded and held, stored as 32 bits.
[[gnu::always_inline]] inline __attribute__((target("avx2"))) void StoreSums(__m128i sums, std::int32_t* out) {
  const __m128i rounded = _mm_srai_epi32(_mm_add_epi32(sums, _mm_set1_epi32(kTapUnity >> 1)), kTapBits);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_cvtepi16_epi32(_mm_packs_epi32(rounded, rounded)));
}

[[gnu::always_inline]] inline __attribute__((target("avx2"))) __m128i AcrossHalves(__m256i sums) {
  return _mm_add_epi32(_mm256_castsi256_si128(sums), _mm256_extracti128_si256(sums, 1));
}

template <SampleLayout kLayout>
[[gnu::always_inline]] inline __attribute__((target("avx2"))) void FilterMonoRunAvx2(
    const std::uint8_t* __restrict samples, std::uint64_t position, std::uint64_t step, std::int32_t* __restrict out,
    int count) {
  int i = 0;
  for (; i + 4 <= count; i += 4) {
    __m256i products[4];
    for (int j = 0; j < 4; ++j) {
      std::size_t first;
      const __m256i taps = RowAt(position + static_cast<std::uint64_t>(i + j) * step, first);
      products[j] = _mm256_madd_epi16(SamplesAt<kLayout>(samples, first, 0), taps);
    }
    const __m256i sums =
        _mm256_hadd_epi32(_mm256_hadd_epi32(products[0], products[1]), _mm256_hadd_epi32(products[2], products[3]));
    StoreSums(AcrossHalves(sums), out + i);
  }
  FilterRunOf<kLayout>(samples, position + static_cast<std::uint64_t>(i) * step, step, out + i, count - i);
}

template <SampleLayout kLayout>
[[gnu::always_inline]] inline __attribute__((target("avx2"))) void FilterStereoRunAvx2(
    const std::uint8_t* __restrict samples, std::uint64_t position, std::uint64_t step, std::int32_t* __restrict out,
    int count) {
  int i = 0;
  for (; i + 2 <= count; i += 2) {
    __m256i pairs[2];
    for (int j = 0; j < 2; ++j) {
      std::size_t first;
      const __m256i taps = RowAt(position + static_cast<std::uint64_t>(i + j) * step, first);
      const __m256i early = SamplesAt<kLayout>(samples, first, 0);
      const __m256i late = SamplesAt<kLayout>(samples, first, 1);
      const __m256i earlyTaps = _mm256_cvtepu16_epi32(_mm256_castsi256_si128(taps));
      const __m256i lateTaps = _mm256_cvtepu16_epi32(_mm256_extracti128_si256(taps, 1));
      const __m256i left = _mm256_add_epi32(_mm256_madd_epi16(early, earlyTaps), _mm256_madd_epi16(late, lateTaps));
      const __m256i right = _mm256_add_epi32(_mm256_madd_epi16(early, _mm256_slli_epi32(earlyTaps, 16)),
                                             _mm256_madd_epi16(late, _mm256_slli_epi32(lateTaps, 16)));
      pairs[j] = _mm256_hadd_epi32(left, right);
    }
    StoreSums(AcrossHalves(_mm256_hadd_epi32(pairs[0], pairs[1])), out + 2 * i);
  }
  FilterRunOf<kLayout>(samples, position + static_cast<std::uint64_t>(i) * step, step, out + 2 * i, count - i);
}

template <SampleLayout kLayout>
[[gnu::always_inline]] inline __attribute__((target("avx2"))) void FilterRunAvx2(const std::uint8_t* __restrict samples,
                                                                                 std::uint64_t position,
                                                                                 std::uint64_t step,
                                                                                 std::int32_t* __restrict out,
                                                                                 int count) {
  if constexpr (IsMono(kLayout))
    FilterMonoRunAvx2<kLayout>(samples, position, step, out, count);
  else
    FilterStereoRunAvx2<kLayout>(samples, position, step, out, count);
}
#endif

template <SampleLayout kLayout>
[[gnu::always_inline]] inline void CopyRunOf(const std::uint8_t* __restrict samples, std::size_t frame,
                                             std::int32_t* __restrict out, int count) {
  constexpr int kChannels = IsMono(kLayout) ? 1 : 2;
  for (int i = 0; i < count; ++i)
    for (int channel = 0; channel < kChannels; ++channel)
      out[kChannels * i + channel] = SampleOf<kLayout>(samples, frame + static_cast<std::size_t>(i), channel);
}

[[gnu::always_inline]] inline void AddAtGainsOf(bool stereo, const std::int32_t* __restrict values, StereoGains gains,
                                                std::int32_t* __restrict sum, int count) {
  if (stereo) {
    for (int i = 0; i < count; ++i) {
      sum[2 * i] += Scale(values[2 * i], gains.left);
      sum[2 * i + 1] += Scale(values[2 * i + 1], gains.right);
    }
  } else {
    for (int i = 0; i < count; ++i) {
      sum[2 * i] += Scale(values[i], gains.left);
      sum[2 * i + 1] += Scale(values[i], gains.right);
    }
  }
}

using FilterFunction = void (*)(const std::uint8_t*, std::uint64_t, std::uint64_t, std::int32_t*, int);
using CopyFunction = void (*)(const std::uint8_t*, std::size_t, std::int32_t*, int);
using AddFunction = void (*)(bool, const std::int32_t*, StereoGains, std::int32_t*, int);

// The loops, built for one instruction set; the filter and copy loops indexed by SampleLayout.
struct RunSet {
  FilterFunction filter[4];
  CopyFunction copy[4];
  AddFunction add;
};

#define VANTEL_RUNS_OF_LAYOUT(suffix, layout, target, kernel)                                        \
  target void Filter##layout##suffix(const std::uint8_t* __restrict samples, std::uint64_t position, \
                                     std::uint64_t step, std::int32_t* __restrict out, int count) {  \
    kernel<SampleLayout::layout>(samples, position, step, out, count);                               \
  }                                                                                                  \
  target void Copy##layout##suffix(const std::uint8_t* __restrict samples, std::size_t frame,        \
                                   std::int32_t* __restrict out, int count) {                        \
    CopyRunOf<SampleLayout::layout>(samples, frame, out, count);                                     \
  }
#define VANTEL_RUN_SET(suffix, target, kernel)                                                              \
  VANTEL_RUNS_OF_LAYOUT(suffix, Mono8, target, kernel)                                                      \
  VANTEL_RUNS_OF_LAYOUT(suffix, Stereo8, target, kernel)                                                    \
  VANTEL_RUNS_OF_LAYOUT(suffix, Mono16, target, kernel)                                                     \
  VANTEL_RUNS_OF_LAYOUT(suffix, Stereo16, target, kernel)                                                   \
  target void Add##suffix(bool stereo, const std::int32_t* __restrict values, StereoGains gains,            \
                          std::int32_t* __restrict sum, int count) {                                        \
    AddAtGainsOf(stereo, values, gains, sum, count);                                                        \
  }                                                                                                         \
  constexpr RunSet kRuns##suffix = {                                                                        \
      .filter = {FilterMono8##suffix, FilterStereo8##suffix, FilterMono16##suffix, FilterStereo16##suffix}, \
      .copy = {CopyMono8##suffix, CopyStereo8##suffix, CopyMono16##suffix, CopyStereo16##suffix},           \
      .add = Add##suffix};

VANTEL_RUN_SET(Baseline, , FilterRunOf)
#if VANTEL_X86_KERNELS
VANTEL_RUN_SET(Avx2, __attribute__((target("avx2"))), FilterRunAvx2)
VANTEL_RUN_SET(Avx512, __attribute__((target("avx2,avx512f,avx512bw,avx512dq,avx512vl"))), FilterRunAvx2)
#endif
#undef VANTEL_RUN_SET
#undef VANTEL_RUNS_OF_LAYOUT

// The loops of the level set. The audio thread mixes while a level may be set, so the pointer is atomic; its
// relaxed load is a plain one.
std::atomic<const RunSet*> gRuns = &kRunsBaseline;

const RunSet& Runs() { return *gRuns.load(std::memory_order_relaxed); }

}  // namespace

// Off and SSE2 both run the baseline build: on x86-64 the compiler widens it for SSE2 as it may on any target.
void UseMixRuns(cpu::Level level) {
  const RunSet* runs = &kRunsBaseline;
#if VANTEL_X86_KERNELS
  if (level >= cpu::Level::Avx2) runs = &kRunsAvx2;
  if (level >= cpu::Level::Avx512) runs = &kRunsAvx512;
#else
  static_cast<void>(level);
#endif
  gRuns.store(runs, std::memory_order_relaxed);
}

void FilterRun(SampleLayout layout, const Run& run, std::int32_t* out, int count) {
  Runs().filter[static_cast<int>(layout)](run.samples, run.position, run.step, out, count);
}

void CopyRun(SampleLayout layout, const std::uint8_t* samples, std::size_t frame, std::int32_t* out, int count) {
  Runs().copy[static_cast<int>(layout)](samples, frame, out, count);
}

void AddAtGains(bool stereo, const std::int32_t* values, StereoGains gains, std::int32_t* sum, int count) {
  Runs().add(stereo, values, gains, sum, count);
}

}  // namespace dsound
