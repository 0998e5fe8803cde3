// The game-wide state and the fatal report.
#include "app/app_state.h"

#include "display/display.h"
#include "input/joystick.h"
#include "platform/kernel/text.h"
#include "platform/win32/window.h"
#include "sound/sound_buffers.h"

HWND hMainWnd = nullptr;
bool AppActive = false;
bool QuitRequested = false;
bool JoystickPresent = false;

int MouseX = 0;
int MouseY = 0;
bool LeftDown = false;
bool RightDown = false;
bool LeftDoubleClick = false;
bool RightDoubleClick = false;
ClickPoint LeftPress = {-1, -1};
ClickPoint LeftRelease = {-1, -1};
ClickPoint RightPress = {-1, -1};
ClickPoint RightRelease = {-1, -1};
DWORD LastChar = 0;
DWORD LastCharData = 0;
bool CharPending = false;
bool FatalErrorShown = false;

namespace {

// "Программа прервана\nОшибка в %s" in Windows-1251.
constexpr char kAbortFormat[] =
    "\xCF\xF0\xEE\xE3\xF0\xE0\xEC\xEC\xE0 \xEF\xF0\xE5\xF0\xE2\xE0\xED\xE0\n\xCE\xF8\xE8\xE1\xEA\xE0 \xE2 %s";

}  // namespace

void FatalError(HWND window, const char* stepName) {
  FatalErrorShown = true;
  ShutdownDirectDraw();
  ShutdownDirectSound();
  ShutdownDirectInput();
  ShowWindow(window, SW_HIDE);
  char report[256];
  wsprintfA(report, kAbortFormat, stepName);
  MessageBoxA(window, report, "Vantel", MB_OK);
  DestroyWindow(window);
}
