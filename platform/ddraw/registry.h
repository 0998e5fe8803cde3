// The registry of every DirectDraw object alive, and the "video memory" budget that surface placement draws on.
#pragma once

#include <cstddef>

#include "platform/com/registry.h"

namespace ddraw {

// Owns the device objects, surfaces and palettes. A device's last Release orphans what it made, so that the
// objects still referenced outlive it.
com::Registry& Objects();

// The surfaces alive now.
std::size_t LiveSurfaces();

// Takes bytes from the video-memory budget; false when they do not fit.
[[nodiscard]] bool ReserveVideoMemory(std::size_t bytes);
void ReturnVideoMemory(std::size_t bytes);
// Bytes the budget allows in all; negative: unlimited.
void SetVideoMemoryLimit(long long bytes);

// Deletes every object and makes the budget unlimited: the state at process start. Called by the test reset.
void ResetDirectDraw();

}  // namespace ddraw
