// A copy of a presented frame, which the session keeps of the last one: the presented pixels are only lent for
// the length of a present.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/host/host.h"

namespace host {

struct FrameCopy {
  int width = 0;
  int height = 0;
  int bitsPerPixel = 0;
  int presents = 0;
  std::vector<std::uint8_t> pixels;    // rows packed, width x bytes per pixel
  std::vector<std::uint32_t> palette;  // 256 entries 0x00RRGGBB at 8 bits
};

// Brings the copy up to the frame: only the rows the frame marks, unless `whole` or the frame's shape changed.
// Counts the present, and copies nothing of a frame without pixels.
void KeepFrame(FrameCopy& copy, const Frame& frame, bool whole);
// The copy as a frame to write out; its pixels are null before the first frame.
Frame FrameOf(const FrameCopy& copy);

}  // namespace host
