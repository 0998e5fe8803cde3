// Test hooks of the windows-and-messages family: input from the machine, key state and the boxes shown.
#include "platform/testing/window_hooks.h"

#include <string>
#include <vector>

#include "platform/testing/hooks.h"
#include "platform/win32/window_internal.h"

namespace testhooks {
namespace {

std::vector<MessageBoxRecord> gShown;

void Record(std::string_view captionUtf8, std::string_view textUtf8) {
  gShown.push_back({.caption = std::string(captionUtf8), .text = std::string(textUtf8)});
}

// Boxes are recorded from the program's start, before any reset, whenever a test reads them.
[[maybe_unused]] const bool gWatching = [] {
  win32::gMessageBoxWatcher = Record;
  return true;
}();

}  // namespace

void ForgetMessageBoxes() { gShown.clear(); }

const std::vector<MessageBoxRecord>& MessageBoxesShown() { return gShown; }

void InjectMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  win32::PostFromMachine(window, message, wParam, lParam);
}

void SetKeyState(int virtualKey, bool down) { win32::SetKeyDown(virtualKey, down); }

}  // namespace testhooks
