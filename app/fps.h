// The frame-rate counter: frames per second measured over every ten calls.
#pragma once

#include <cstdint>

// GetFps's state: the timer at the last two measures, and the rate.
extern std::uint32_t FpsPreviousTime;
extern std::uint32_t FpsLatestTime;
extern std::int32_t FpsRate;

// Called once per frame; the rate of the last ten calls, 0 until the tenth.
std::int32_t GetFps();
