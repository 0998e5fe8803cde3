// The stand-in game's two functions, forwarding to the callbacks a test sets.
#include "tests/support/test_game.h"

#include <cstdint>

#include "platform/win32/window.h"

namespace testgame {

std::function<void()> onInitColors;
std::function<void()> onDrawFrame;
int initColorsCalls = 0;
int drawFrameCalls = 0;

int RunWinMain() {
  static char commandLine[] = "";
  return WinMain(reinterpret_cast<HINSTANCE>(std::uintptr_t{0x00400000}), nullptr, commandLine, SW_SHOWNORMAL);
}

void Reset() {
  onInitColors = nullptr;
  onDrawFrame = nullptr;
  initColorsCalls = 0;
  drawFrameCalls = 0;
}

}  // namespace testgame

void InitColors() {
  ++testgame::initColorsCalls;
  if (testgame::onInitColors) testgame::onInitColors();
}

void DrawFrame() {
  ++testgame::drawFrameCalls;
  if (testgame::onDrawFrame) testgame::onDrawFrame();
}
