// Resources: LoadIconA for the embedded game icon, LoadCursorA for the system arrow.
#include <optional>

#include "platform/win32/icon_file.h"
#include "platform/win32/icon_resource.h"
#include "platform/win32/window.h"
#include "platform/win32/window_internal.h"

namespace {

// Handle values only this family gives out and looks at.
HICON const kGameIconHandle = reinterpret_cast<HICON>(static_cast<std::uintptr_t>(0x00A10065));
HCURSOR const kArrowCursorHandle = reinterpret_cast<HCURSOR>(static_cast<std::uintptr_t>(0x00A17F00));

// The embedded icon, read once.
const std::optional<win32::IconImage>& GameIcon() {
  static const std::optional<win32::IconImage> icon = win32::ReadIcoFile(win32::GameIconFile());
  return icon;
}

}  // namespace

namespace win32 {

host::Icon HostIcon(HICON icon) {
  if (icon != kGameIconHandle || !GameIcon()) return {.width = 0, .height = 0, .argb = nullptr};
  const IconImage& image = *GameIcon();
  return {.width = image.width, .height = image.height, .argb = image.argb.data()};
}

}  // namespace win32

HICON LoadIconA(HINSTANCE /*instance*/, LPCSTR name) {
  if (name != MAKEINTRESOURCEA(IDI_GAME_ICON) || !GameIcon()) return nullptr;
  return kGameIconHandle;
}

HCURSOR LoadCursorA(HINSTANCE instance, LPCSTR name) {
  if (instance != nullptr || name != IDC_ARROW) return nullptr;
  return kArrowCursorHandle;
}
