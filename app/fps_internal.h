// The frame-rate counter's own count; the framework's, not for games.
#pragma once

#include <cstdint>

// Calls of GetFps since its last measure.
extern std::int32_t FpsCallCount;
