// Which rows of a frame changed since the frame shown before: as the frame marks them, or found by comparing
// it with a copy of the frame last taken.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/host/host.h"

namespace host {

// The copy of the frame last taken, and the rule that keeps it honest. A frame that marks its changed rows is
// trusted, and neither compared nor copied; the copy then falls behind, so the next frame that does not mark
// its rows is taken whole.
class ChangedRows {
 public:
  // Sizes the copy for frames of this shape. The caller takes the next frame whole.
  void Resize(int width, int height, int bitsPerPixel);
  // Starts on a frame; true when all of its rows are to be taken: when `whole` (the caller's own reasons) or
  // when the frame does not mark its rows and the copy fell behind.
  bool Start(const Frame& frame, bool whole);
  // Whether a frame row is to be drawn: always when `all`, as the frame's marks say when it has them, and
  // otherwise when it differs from its copy, which it is then taken into.
  bool Take(const Frame& frame, int row, bool all);

 private:
  // The rows of the frame last taken, packed.
  std::vector<std::uint8_t> shown_;
  std::size_t rowBytes_ = 0;
  // A frame that marked its rows was taken without its rows going into the copy.
  bool copyBehind_ = false;
};

}  // namespace host
