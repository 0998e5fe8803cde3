// Finding a frame's changed rows: the compare against the copy stops at a row's first difference.
#include "platform/host/sdl/present/changed_rows.h"

#include <cstring>
#include <utility>

#include "platform/memory_runs.h"

namespace host {

// A 640 by 480 frame of 16 bits has rows of 1280 bytes. The zeroed copy matches no frame shown, so
// comparing with it would miss rows that are all zero.
void ChangedRows::Resize(int width, int height, int bitsPerPixel) {
  rowBytes_ = static_cast<std::size_t>(width) * static_cast<std::size_t>(bitsPerPixel / 8);
  shown_.assign(rowBytes_ * static_cast<std::size_t>(height), 0);
}

bool ChangedRows::Start(const Frame& frame, bool whole) {
  const bool marked = frame.rowsChanged != nullptr;
  // Only an unmarked frame not already taken whole clears the flag; a marked one skips the
  // exchange.
  const bool all = whole || (!marked && std::exchange(copyBehind_, false));
  copyBehind_ = copyBehind_ || marked;
  return all;
}

bool ChangedRows::Take(const Frame& frame, int row, bool all) {
  if (frame.rowsChanged != nullptr) return all || frame.rowsChanged[row] != 0;
  const auto* now = static_cast<const std::uint8_t*>(frame.pixels) + std::ptrdiff_t{row} * frame.pitch;
  std::uint8_t* shown = shown_.data() + static_cast<std::size_t>(row) * rowBytes_;
  // Even when the compare is skipped the row is copied, so the next unmarked frame has it to
  // compare with.
  if (!all && memory::SameBytes(now, shown, rowBytes_)) return false;
  std::memcpy(shown, now, rowBytes_);
  return true;
}

}  // namespace host
