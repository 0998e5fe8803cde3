// The processor's vector level, and the one place that switches every vector loop to a level.
#include "platform/cpu.h"

#include <algorithm>
#include <cstdio>

#include "platform/dsound/mix_runs.h"
#include "platform/gdi/stretch_rows.h"
#include "platform/host/sdl/present/row_kernels.h"

namespace cpu {
namespace {

Level gLevel = Level::Off;
bool gLevelSet = false;

constexpr const char* kNames[] = {"off", "sse2", "avx2", "avx512"};

}  // namespace

Level MachineLevel() {
#if VANTEL_X86_KERNELS
  __builtin_cpu_init();
  // The feature tests see the operating system's support too: a register set it does not save counts as absent.
  const bool avx512 = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
                      __builtin_cpu_supports("avx512dq") && __builtin_cpu_supports("avx512vl");
  if (__builtin_cpu_supports("avx2")) return avx512 ? Level::Avx512 : Level::Avx2;
  return Level::Sse2;
#else
  return Level::Off;
#endif
}

Level CurrentLevel() { return gLevel; }

Level SetLevel(Level wanted) {
  const Level level = std::min(wanted, MachineLevel());
  host::UseRowKernels(level);
  dsound::UseMixRuns(level);
  gdi::UseStretchRows(level);
  gLevel = level;
  gLevelSet = true;
  return level;
}

void SetLevelAtStart(std::optional<Level> asked) {
  if (!asked) {
    if (!gLevelSet) SetLevel(MachineLevel());
    return;
  }
  const Level level = SetLevel(*asked);
  if (level != *asked)
    std::fprintf(stderr, "vantel: VANTEL_SIMD=%s is more than this processor runs; using %s\n",
                 kNames[static_cast<int>(*asked)], kNames[static_cast<int>(level)]);
}

std::string_view NameOf(Level level) { return kNames[static_cast<int>(level)]; }

std::optional<Level> LevelNamed(std::string_view name) {
  for (const Level level : kLevels)
    if (NameOf(level) == name) return level;
  return std::nullopt;
}

}  // namespace cpu
