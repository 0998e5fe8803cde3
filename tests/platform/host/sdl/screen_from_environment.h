// The SDL screen made as the host makes it: from the run's options, read from the environment, at the vector
// level they ask for.
#pragma once

#include <memory>

#include "platform/cpu.h"
#include "platform/host/core/options.h"
#include "platform/host/host_parts.h"

namespace hosttest {

// Null when the environment holds an option the host refuses (which it then names on standard error).
inline std::unique_ptr<host::Screen> SdlScreenFromEnvironment() {
  host::Options options;
  if (!host::ReadOptions(options)) return nullptr;
  cpu::SetLevelAtStart(options.simd);
  return host::MakeSdlScreen(options);
}

}  // namespace hosttest
