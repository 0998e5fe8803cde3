// The stand-in game's two functions, forwarding to the callbacks a test sets.
#include "tests/support/test_game.h"

namespace testgame {

std::function<void()> onInitColors;
std::function<void()> onDrawFrame;
int initColorsCalls = 0;
int drawFrameCalls = 0;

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
