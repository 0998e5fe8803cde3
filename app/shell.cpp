// The main window's procedure, which feeds the shared input state, and the message pump offered to games.
#include "app/shell.h"

#include "app/app_state.h"
#include "app/shell_internal.h"
#include "display/display.h"
#include "input/joystick.h"
#include "sound/sound_buffers.h"

namespace {

void RecordPoint(ClickPoint& point) { point = {MouseX, MouseY}; }

void HandleDestroy() {
  AppActive = false;
  KillTimer(hMainWnd, kMainTimerId);
  ShutdownDirectDraw();
  ShutdownDirectSound();
  ShutdownDirectInput();
  PostQuitMessage(0);
}

// Returns true when the message was one of the shell's own.
bool HandleMouse(UINT message, LPARAM lParam) {
  switch (message) {
    case WM_MOUSEMOVE:
      MouseX = LOWORD(static_cast<std::uintptr_t>(lParam));
      MouseY = HIWORD(static_cast<std::uintptr_t>(lParam));
      return true;
    case WM_LBUTTONDOWN:
      LeftDown = true;
      RecordPoint(LeftPress);
      return true;
    case WM_LBUTTONUP:
      LeftDown = false;
      RecordPoint(LeftRelease);
      return true;
    case WM_LBUTTONDBLCLK:
      LeftDoubleClick = true;
      RecordPoint(LeftPress);
      return true;
    case WM_RBUTTONDOWN:
      RightDown = true;
      RecordPoint(RightPress);
      return true;
    case WM_RBUTTONUP:
      RightDown = false;
      RecordPoint(RightRelease);
      return true;
    case WM_RBUTTONDBLCLK:
      RightDoubleClick = true;
      RecordPoint(RightPress);
      return true;
    default:
      return false;
  }
}

}  // namespace

LRESULT WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (HandleMouse(message, lParam)) return 0;
  switch (message) {
    case WM_DESTROY:
      HandleDestroy();
      return 0;
    case WM_ACTIVATE:
      // Only minimising stops the frames; a deactivation that keeps the window up does not.
      AppActive = HIWORD(wParam) == 0;
      return 0;
    case WM_CHAR:
      LastChar = static_cast<DWORD>(wParam);
      LastCharData = static_cast<DWORD>(lParam);
      CharPending = true;
      return 0;
    case WM_TIMER:
      return 0;
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}

bool PumpMessages() {
  MSG message;
  if (!PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) return false;
  if (message.message == WM_QUIT) return true;
  TranslateMessage(&message);
  DispatchMessageA(&message);
  return false;
}
