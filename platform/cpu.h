// The vector level every hand-written and compiler-widened loop runs at: what the processor offers, lowered at
// will, and set for all of those loops at once.
#pragma once

#include <optional>
#include <string_view>

// The x86 loops are built on x86-64 unless VANTEL_PORTABLE_KERNELS asks for the plain ones alone, as a
// processor without them would run.
#if defined(__x86_64__) && !defined(VANTEL_PORTABLE_KERNELS)
#define VANTEL_X86_KERNELS 1
#else
#define VANTEL_X86_KERNELS 0
#endif

namespace cpu {

// Each level includes those below it.
enum class Level {
  // Plain C++ only: each loop as written, built for the target's baseline.
  Off,
  // SSE2, which every x86-64 processor has: the DIB stretch's conversion of 24-bit rows to 16 bits.
  Sse2,
  // AVX2: the row kernels' 16-bit widening and column scaling, and the mixer's loops built for it.
  Avx2,
  // AVX-512 F, BW, DQ and VL on top of AVX2: the row kernels' one-pass scaling of 16-bit rows (F, BW) and the
  // mixer's loops built for it (all four).
  Avx512,
};

inline constexpr Level kLevels[] = {Level::Off, Level::Sse2, Level::Avx2, Level::Avx512};

// The highest level this processor and this build run.
Level MachineLevel();
// The level the loops run at now: Off until one is set.
Level CurrentLevel();
// Sets the level of every loop, capped at the machine's; returns the level set.
Level SetLevel(Level wanted);
// At host start: `asked` when given (capped with one line on standard error saying so), else the machine's level
// unless one was set already, so that a level a test or benchmark set stays across host restarts.
void SetLevelAtStart(std::optional<Level> asked);

std::string_view NameOf(Level level);
// The level of a name as NameOf gives it; nothing for any other text.
std::optional<Level> LevelNamed(std::string_view name);

}  // namespace cpu
