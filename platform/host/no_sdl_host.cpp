// The SDL host's entries in a build without SDL: asking for that host says so and starts nothing, and there
// are no present loops to switch to a vector level.
#include <cstdio>

#include "platform/host/host_parts.h"
#include "platform/host/sdl/present/row_kernels.h"

namespace host {

std::unique_ptr<Screen> MakeSdlScreen(const Options& /*options*/) {
  std::fprintf(stderr, "vantel: this build has no SDL host; run it with VANTEL_HOST=headless\n");
  return nullptr;
}

std::unique_ptr<Audio> MakeSdlAudio() { return nullptr; }

std::unique_ptr<Joysticks> MakeSdlJoysticks() { return nullptr; }

void UseRowKernels(cpu::Level /*level*/) {}

}  // namespace host
