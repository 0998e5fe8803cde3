// Two 800 x 600 R5G6B5 frames for the present benchmarks: their pixels spread over every value, a different
// spread in each, so that the two differ in every row and each present converts the whole picture.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/host/host.h"

namespace bench {

constexpr int kSpreadWidth = 800;
constexpr int kSpreadHeight = 600;
constexpr int kSpreadFrames = 2;

// The pixels of frame k (0 or 1), made once.
const std::uint16_t* SpreadPixels(int k);
// Frame k as the host is handed it.
host::Frame SpreadFrame(int k);

}  // namespace bench
