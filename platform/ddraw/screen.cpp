// Showing the screen once per message-pump turn: the primary written since the last turn, if any.
#include "platform/ddraw/screen.h"

#include "platform/ddraw/surface.h"

namespace ddraw {
namespace {

// The primary written since the screen was last shown, or null.
Surface* gWritten = nullptr;

}  // namespace

void MarkScreenWritten(Surface& primary) { gWritten = &primary; }

void ForgetScreen(const Surface& surface) {
  if (gWritten == &surface) gWritten = nullptr;
}

bool ShowScreen() {
  Surface* written = gWritten;
  if (written == nullptr) return false;
  gWritten = nullptr;
  written->Show();
  return true;
}

}  // namespace ddraw
