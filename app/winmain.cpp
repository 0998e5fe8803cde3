// The game's entry point: registers the window, starts the devices in order, and runs the main loop.
#include "app/app_state.h"
#include "app/game.h"
#include "app/shell.h"
#include "app/shell_internal.h"
#include "display/bitmap_files.h"
#include "display/display.h"
#include "input/joystick.h"
#include "platform/gdi/gdi.h"
#include "sound/sound_buffers.h"

namespace {

constexpr UINT kTimerPeriodMs = 1000;
// The process's exit codes.
constexpr int kEnded = 0;
constexpr int kFailed = 1;

bool KeyDown(int virtualKey) { return (GetAsyncKeyState(virtualKey) & 0x8000) != 0; }

bool RegisterGameClass(HINSTANCE instance) {
  const WNDCLASSA wc = {
      .style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW,
      .lpfnWndProc = WindowProc,
      .cbClsExtra = 0,
      .cbWndExtra = 0,
      .hInstance = instance,
      .hIcon = LoadIconA(instance, MAKEINTRESOURCEA(IDI_GAME_ICON)),
      .hCursor = LoadCursorA(nullptr, IDC_ARROW),
      .hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)),
      .lpszMenuName = "game",
      .lpszClassName = "game",
  };
  return RegisterClassA(&wc) != 0;
}

// Starts joystick, sound and display in that order; false after a fatal report.
bool StartDevices() {
  // The joystick is calibrated to ScreenWidth x ScreenHeight as they stand now, the static 1024 x 768: the display
  // size is set to 800 x 600 only below, and the joystick keeps the ranges it got here.
  JoystickPresent = InitDirectInput(hMainWnd) != 0;
  if (!InitDirectSound(hMainWnd)) {
    FatalError(hMainWnd, "InitDirectSound");
    return false;
  }
  ScreenWidth = 800;
  ScreenHeight = 600;
  ScreenBpp = 16;
  if (!InitDirectDraw(hMainWnd, ScreenBpp)) {
    FatalError(hMainWnd, "InitDirectDraw");
    return false;
  }
  return true;
}

// One active iteration's frame work; false when the loop must end.
bool RunFrame() {
  if (!RestoreSurfaces()) return false;
  DrawFrame();
  if (KeyDown(VK_ESCAPE) || QuitRequested) {
    DestroyWindow(hMainWnd);
    return true;
  }
  if (KeyDown(VK_F12)) SaveScreenshot(0, 0, ScreenWidth, ScreenHeight, pCanvas, "screen.bmp");
  return true;
}

// Takes at most one message per iteration, then does the frame work while the window is active.
void RunMainLoop() {
  for (;;) {
    if (PumpMessages()) return;
    if (!AppActive) continue;
    if (!RunFrame()) return;
  }
}

}  // namespace

// 1 when start-up failed or a fatal report ended the run; every other end, whatever the quit code, is 0.
int WinMain(HINSTANCE instance, HINSTANCE /*previous*/, LPSTR /*commandLine*/, int showCommand) {
  FatalErrorShown = false;
  if (!RegisterGameClass(instance)) return kFailed;
  hMainWnd = CreateWindowExA(0, "game", "game", WS_POPUP, 0, 0, ScreenWidth, ScreenHeight, nullptr, nullptr, instance,
                             nullptr);
  if (hMainWnd == nullptr) return kFailed;
  ShowWindow(hMainWnd, showCommand);
  UpdateWindow(hMainWnd);
  SetTimer(hMainWnd, kMainTimerId, kTimerPeriodMs, nullptr);
  if (!StartDevices()) return kFailed;
  InitColors();
  RunMainLoop();
  return FatalErrorShown ? kFailed : kEnded;
}
