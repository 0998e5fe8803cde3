// The SDL screen made as the host makes it: from the run's options, read from the environment.
#pragma once

#include <memory>

#include "platform/host/core/options.h"
#include "platform/host/host_parts.h"

namespace hosttest {

// Null when the environment holds an option the host refuses (which it then names on standard error).
inline std::unique_ptr<host::Screen> SdlScreenFromEnvironment() {
  host::Options options;
  if (!host::ReadOptions(options)) return nullptr;
  return host::MakeSdlScreen(options);
}

}  // namespace hosttest
