// Ownership of every DirectDraw object alive, and the "video memory" budget that surface placement draws on.
#pragma once

#include <cstddef>
#include <memory>

namespace ddraw {

class Device;
class Surface;
class Palette;

// Take ownership of a new object and return it; it lives until Discard or ResetDirectDraw.
Device* Keep(std::unique_ptr<Device> device);
Surface* Keep(std::unique_ptr<Surface> surface);
Palette* Keep(std::unique_ptr<Palette> palette);
// Delete an object whose last reference is gone.
void Discard(const Device* device);
void Discard(const Surface* surface);
void Discard(const Palette* palette);

// The surfaces alive now.
std::size_t LiveSurfaces();

// Orphans every surface and palette the device created, then deletes those that no reference holds.
// The rest stay, so a late Release on them is harmless, until their count reaches 0 or the reset.
void OrphanObjectsOf(const Device* device);

// Takes bytes from the video-memory budget; false when they do not fit.
[[nodiscard]] bool ReserveVideoMemory(std::size_t bytes);
void ReturnVideoMemory(std::size_t bytes);
// Bytes the budget allows in all; negative: unlimited.
void SetVideoMemoryLimit(long long bytes);

// Deletes every object and makes the budget unlimited: the state at process start. Called by the test reset.
void ResetDirectDraw();

}  // namespace ddraw
