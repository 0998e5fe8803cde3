// What the headless screen keeps of the last picture presented to it, for tests to read.
#pragma once

#include <cstdint>
#include <vector>

namespace host {

struct ScreenCapture {
  int width = 0;
  int height = 0;
  int bitsPerPixel = 0;
  int presents = 0;
  std::vector<std::uint8_t> pixels;   // rows packed, width x bytes per pixel
  std::vector<std::uint32_t> palette;  // 256 entries 0x00RRGGBB at 8 bits
};

// The capture of the headless screen made last; empty (no presents) until it shows a frame.
const ScreenCapture& HeadlessCapture();

}  // namespace host
