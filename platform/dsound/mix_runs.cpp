// The mixer's inner loop for each sample layout. Each is written so that the compiler vectorises it (the sample
// reads become gathers), and on x86-64 it is built for AVX-512, for AVX2 and for the baseline, run at the level
// set for them.
#include "platform/dsound/mix_runs.h"

#include <algorithm>
#include <atomic>

namespace dsound {
namespace {

constexpr bool IsMono(SampleLayout layout) { return layout == SampleLayout::Mono8 || layout == SampleLayout::Mono16; }

// A frame and the one after it, per channel, as 16-bit values.
struct FramePair {
  std::int32_t left;
  std::int32_t nextLeft;
  std::int32_t right;
  std::int32_t nextRight;
};

// Little-endian words at any byte of the samples; read through these types they vectorise as gathers.
using UnalignedWord = std::uint32_t __attribute__((aligned(1), may_alias));
using UnalignedLong = std::uint64_t __attribute__((aligned(1), may_alias));

std::uint32_t WordAt(const std::uint8_t* at) { return *reinterpret_cast<const UnalignedWord*>(at); }
std::uint64_t LongAt(const std::uint8_t* at) { return *reinterpret_cast<const UnalignedLong*>(at); }
std::int32_t Low16(std::uint32_t word) { return static_cast<std::int16_t>(word & 0xFFFF); }
std::int32_t High16(std::uint32_t word) { return static_cast<std::int16_t>(word >> 16); }
// Byte `n` of the word as an 8-bit sample, centred on 128 and scaled to 16 bits.
std::int32_t Byte8(std::uint32_t word, int n) {
  return (static_cast<std::int32_t>((word >> (8 * n)) & 0xFF) - 128) * 256;
}

template <SampleLayout kLayout>
FramePair PairAt(const std::uint8_t* samples, int frame) {
  if constexpr (kLayout == SampleLayout::Mono16) {
    const std::uint32_t word = WordAt(samples + frame * 2);
    return {.left = Low16(word), .nextLeft = High16(word), .right = Low16(word), .nextRight = High16(word)};
  } else if constexpr (kLayout == SampleLayout::Stereo16) {
    const std::uint64_t both = LongAt(samples + frame * 4);
    const auto first = static_cast<std::uint32_t>(both);
    const auto next = static_cast<std::uint32_t>(both >> 32);
    return {.left = Low16(first), .nextLeft = Low16(next), .right = High16(first), .nextRight = High16(next)};
  } else if constexpr (kLayout == SampleLayout::Mono8) {
    const std::uint32_t word = WordAt(samples + frame);
    return {.left = Byte8(word, 0), .nextLeft = Byte8(word, 1), .right = Byte8(word, 0), .nextRight = Byte8(word, 1)};
  } else {
    const std::uint32_t word = WordAt(samples + frame * 2);
    return {.left = Byte8(word, 0), .nextLeft = Byte8(word, 2), .right = Byte8(word, 1), .nextRight = Byte8(word, 3)};
  }
}

// The loop itself. Within a run positions are counted from the run's first frame in 16.16 fixed point, so
// that every lane's arithmetic is 32 bits wide, and each output frame's position is worked out from its index
// rather than carried from the last. The samples and the sum never overlap.
template <SampleLayout kLayout>
[[gnu::always_inline]] inline void AddRunOf(const std::uint8_t* __restrict first, std::uint32_t offset,
                                            std::uint32_t step, StereoGains gains, std::int32_t* __restrict sum,
                                            int count) {
  for (int i = 0; i < count; ++i) {
    const std::uint32_t position = offset + static_cast<std::uint32_t>(i) * step;
    const auto fraction = static_cast<std::int32_t>((position >> (16 - kFractionBits)) & ((1 << kFractionBits) - 1));
    const FramePair pair = PairAt<kLayout>(first, static_cast<int>(position >> 16));
    const std::int32_t left = Interpolate(pair.left, pair.nextLeft, fraction);
    const std::int32_t right = IsMono(kLayout) ? left : Interpolate(pair.right, pair.nextRight, fraction);
    sum[2 * i] += Scale(left, gains.left);
    sum[2 * i + 1] += Scale(right, gains.right);
  }
}

using RunFunction = void (*)(const std::uint8_t*, std::uint32_t, std::uint32_t, StereoGains, std::int32_t*, int);

// The four layouts' loops, built for one instruction set.
struct RunSet {
  RunFunction mono8;
  RunFunction stereo8;
  RunFunction mono16;
  RunFunction stereo16;
};

#define VANTEL_RUN_OF_LAYOUT(name, layout, target)                                                                    \
  target void name(const std::uint8_t* __restrict first, std::uint32_t offset, std::uint32_t step, StereoGains gains, \
                   std::int32_t* __restrict sum, int count) {                                                         \
    AddRunOf<layout>(first, offset, step, gains, sum, count);                                                         \
  }
#define VANTEL_RUN_SET(suffix, target)                                      \
  VANTEL_RUN_OF_LAYOUT(AddMono8##suffix, SampleLayout::Mono8, target)       \
  VANTEL_RUN_OF_LAYOUT(AddStereo8##suffix, SampleLayout::Stereo8, target)   \
  VANTEL_RUN_OF_LAYOUT(AddMono16##suffix, SampleLayout::Mono16, target)     \
  VANTEL_RUN_OF_LAYOUT(AddStereo16##suffix, SampleLayout::Stereo16, target) \
  constexpr RunSet kRuns##suffix = {.mono8 = AddMono8##suffix,              \
                                    .stereo8 = AddStereo8##suffix,          \
                                    .mono16 = AddMono16##suffix,            \
                                    .stereo16 = AddStereo16##suffix};

VANTEL_RUN_SET(Baseline, )
#if VANTEL_X86_KERNELS
VANTEL_RUN_SET(Avx2, __attribute__((target("avx2"))))
VANTEL_RUN_SET(Avx512, __attribute__((target("avx2,avx512f,avx512bw,avx512dq,avx512vl"))))
#endif
#undef VANTEL_RUN_SET
#undef VANTEL_RUN_OF_LAYOUT

// The loops of the level set. The audio thread mixes while a level may be set, so the pointer is atomic; its
// relaxed load is a plain one.
std::atomic<const RunSet*> gRuns = &kRunsBaseline;

struct LayoutRun {
  RunFunction add;
  int bytesPerFrame;
};

LayoutRun RunOf(SampleLayout layout) {
  const RunSet& runs = *gRuns.load(std::memory_order_relaxed);
  switch (layout) {
    case SampleLayout::Mono8:
      return {.add = runs.mono8, .bytesPerFrame = 1};
    case SampleLayout::Stereo8:
      return {.add = runs.stereo8, .bytesPerFrame = 2};
    case SampleLayout::Mono16:
      return {.add = runs.mono16, .bytesPerFrame = 2};
    case SampleLayout::Stereo16:
      return {.add = runs.stereo16, .bytesPerFrame = 4};
  }
  return {.add = runs.mono16, .bytesPerFrame = 2};
}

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

void AddRun(SampleLayout layout, const Run& run, std::int32_t* sum, int count) {
  const LayoutRun kernel = RunOf(layout);
  // The step in 16.16; its lost low bits shift a run's last frame by far less than a sample's width, and each
  // run starts again from the exact position.
  const auto step = static_cast<std::uint32_t>(run.step >> 16);
  // Pieces short enough that their 16.16 positions stay within 32 bits.
  const int longest = static_cast<int>(std::min<std::uint32_t>(0x7FFFFFFFu / (step + 1), 1u << 20));
  std::uint64_t position = run.position;
  for (int done = 0; done < count;) {
    const int piece = std::min(count - done, longest);
    const auto frame = static_cast<std::size_t>(position >> 32);
    kernel.add(run.samples + frame * static_cast<std::size_t>(kernel.bytesPerFrame),
               static_cast<std::uint32_t>(position >> 16) & 0xFFFF, step, run.gains, sum + 2 * done, piece);
    position += static_cast<std::uint64_t>(piece) * run.step;
    done += piece;
  }
}

}  // namespace dsound
