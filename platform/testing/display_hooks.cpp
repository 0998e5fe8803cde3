// The display family's test hooks: the video-memory budget, surface loss and the surfaces alive.
#include "platform/ddraw/registry.h"
#include "platform/ddraw/surface.h"
#include "platform/testing/hooks.h"

namespace testhooks {

void SetVideoMemoryBudget(long long bytes) { ddraw::SetVideoMemoryLimit(bytes); }

void MarkSurfaceLost(IDirectDrawSurface7* surface) {
  if (surface != nullptr) static_cast<ddraw::Surface*>(surface)->MarkLost();
}

int LiveSurfaces() { return static_cast<int>(ddraw::LiveSurfaces()); }

}  // namespace testhooks
