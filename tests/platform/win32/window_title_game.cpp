// A game that names its window at start-up in Windows-1251, for the real-window title test.
#include "app/app_state.h"
#include "app/game.h"
#include "platform/win32/window.h"

// "Игра Вантел" in Windows-1251.
void InitColors() { SetWindowTextA(hMainWnd, "\xC8\xE3\xF0\xE0 \xC2\xE0\xED\xF2\xE5\xEB"); }

void DrawFrame() {}
