// The registry of every DirectDraw object alive, and the video-memory budget.
#include "platform/ddraw/registry.h"

#include "platform/ddraw/surface.h"

namespace ddraw {
namespace {

long long gVideoLimit = -1;
long long gVideoUsed = 0;

}  // namespace

com::Registry& Objects() {
  static com::Registry objects;
  return objects;
}

std::size_t LiveSurfaces() { return static_cast<std::size_t>(Objects().CountOf<Surface>()); }

bool ReserveVideoMemory(std::size_t bytes) {
  const auto wanted = static_cast<long long>(bytes);
  if (gVideoLimit >= 0 && wanted > gVideoLimit - gVideoUsed) return false;
  gVideoUsed += wanted;
  return true;
}

void ReturnVideoMemory(std::size_t bytes) { gVideoUsed -= static_cast<long long>(bytes); }

void SetVideoMemoryLimit(long long bytes) { gVideoLimit = bytes < 0 ? -1 : bytes; }

void ResetDirectDraw() {
  Objects().Clear();
  gVideoLimit = -1;
  gVideoUsed = 0;
}

}  // namespace ddraw
