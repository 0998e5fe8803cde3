// Windows: creation, showing, destruction, and the messages sent synchronously to their procedures.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/faults/faults.h"
#include "platform/host/host.h"
#include "platform/kernel/text.h"
#include "platform/win32/window.h"
#include "platform/win32/window_internal.h"

namespace {

struct Window {
  HWND handle;
  ATOM classAtom;
  UINT classStyle;
  WNDPROC proc;
  std::string title;
  DWORD style;
  DWORD exStyle;
  int width;
  int height;
  HINSTANCE instance;
  bool visible;
  bool destroying;
};

// What a show command does: whether the window ends up visible, and the WM_ACTIVATE it is sent.
struct ShowAction {
  int command;
  bool visible;
  bool activates;
  WORD minimised;
};

constexpr ShowAction kShowActions[] = {
    {.command = SW_HIDE, .visible = false, .activates = false, .minimised = 0},
    {.command = SW_SHOWNORMAL, .visible = true, .activates = true, .minimised = 0},
    {.command = SW_SHOW, .visible = true, .activates = true, .minimised = 0},
    {.command = SW_SHOWMINIMIZED, .visible = true, .activates = true, .minimised = 1},
};

std::vector<Window> gWindows;
// Handles are never reused within the process, so a destroyed window's handle stays dead.
std::uintptr_t gLastHandle = 0x00010000;

// Live windows only. The pointer is good until the next window is created or destroyed, so it is never
// held across a call into a window procedure.
Window* Find(HWND handle) {
  for (Window& each : gWindows)
    if (each.handle == handle) return &each;
  return nullptr;
}

const ShowAction* FindShowAction(int command) {
  for (const ShowAction& each : kShowActions)
    if (each.command == command) return &each;
  return nullptr;
}

}  // namespace

namespace win32 {

HWND MainWindow() { return gWindows.empty() ? nullptr : gWindows.front().handle; }

UINT WindowClassStyle(HWND window) {
  const Window* found = Find(window);
  return found != nullptr ? found->classStyle : 0;
}

void ResetWindows() { gWindows.clear(); }

}  // namespace win32

HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR title, DWORD style, int /*x*/, int /*y*/, int width,
                     int height, HWND /*parent*/, HMENU /*menu*/, HINSTANCE instance, LPVOID /*param*/) {
  if (platform::TakeFault(platform::Fault::CreateWindowExA)) return nullptr;
  const win32::WindowClass* windowClass = win32::FindClass(className);
  if (windowClass == nullptr) return nullptr;
  std::string caption = title != nullptr ? title : "";
  if (!host::TheScreen().OpenWindow(AnsiToUtf8(caption), width, height, win32::HostIcon(windowClass->icon)))
    return nullptr;
  const HWND handle = reinterpret_cast<HWND>(++gLastHandle);
  gWindows.push_back({
      .handle = handle,
      .classAtom = windowClass->atom,
      .classStyle = windowClass->style,
      .proc = windowClass->proc,
      .title = std::move(caption),
      .style = style,
      .exStyle = exStyle,
      .width = width,
      .height = height,
      .instance = instance,
      .visible = false,
      .destroying = false,
  });
  return handle;
}

BOOL ShowWindow(HWND window, int showCommand) {
  Window* found = Find(window);
  if (found == nullptr) return FALSE;
  const BOOL wasVisible = found->visible ? TRUE : FALSE;
  const ShowAction* action = FindShowAction(showCommand);
  if (action == nullptr) return wasVisible;
  found->visible = action->visible;
  host::TheScreen().SetWindowVisible(action->visible);
  if (action->activates) SendMessageA(window, WM_ACTIVATE, MAKEWPARAM(WA_ACTIVE, action->minimised), 0);
  return wasVisible;
}

BOOL UpdateWindow(HWND window) { return IsWindow(window); }

BOOL DestroyWindow(HWND window) {
  Window* found = Find(window);
  if (found == nullptr || found->destroying) return FALSE;
  found->destroying = true;
  SendMessageA(window, WM_DESTROY, 0, 0);
  win32::KillWindowTimers(window);
  win32::PurgeWindowMessages(window);
  host::TheScreen().CloseWindow();
  std::erase_if(gWindows, [window](const Window& each) { return each.handle == window; });
  return TRUE;
}

BOOL IsWindow(HWND window) { return Find(window) != nullptr ? TRUE : FALSE; }

BOOL SetWindowTextA(HWND window, LPCSTR text) {
  Window* found = Find(window);
  if (found == nullptr) return FALSE;
  found->title = text != nullptr ? text : "";
  host::TheScreen().SetWindowTitle(AnsiToUtf8(found->title));
  return TRUE;
}

int GetWindowTextA(HWND window, LPSTR buffer, int maxCount) {
  if (buffer == nullptr || maxCount < 1) return 0;
  const Window* found = Find(window);
  const std::size_t length =
      found != nullptr ? std::min(found->title.size(), static_cast<std::size_t>(maxCount) - 1) : 0;
  if (length > 0) std::memcpy(buffer, found->title.data(), length);
  buffer[length] = '\0';
  return static_cast<int>(length);
}

LONG GetWindowLongA(HWND window, int index) {
  const Window* found = Find(window);
  if (found == nullptr || index != GWL_HINSTANCE) return 0;
  return static_cast<LONG>(reinterpret_cast<std::uintptr_t>(found->instance));
}

LRESULT SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const Window* found = Find(window);
  if (found == nullptr) return 0;
  const WNDPROC proc = found->proc;
  return proc(window, message, wParam, lParam);
}

LRESULT DefWindowProcA(HWND window, UINT message, WPARAM /*wParam*/, LPARAM /*lParam*/) {
  if (message == WM_CLOSE) DestroyWindow(window);
  return 0;
}
