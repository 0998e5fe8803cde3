// A game for the browser test of the joystick: reads it every frame from the start, with none plugged in, and
// once one is found, writes joystick.txt with the stick and buttons read three frames later, then ends; "never"
// when none came within 300 frames. The frame it came in is left out, as a page's driver cannot place it exactly.
#include <vantel.h>

#include <cstdio>

namespace {

constexpr int kGiveUpFrame = 300;
constexpr int kReadingFrames = 3;

int gFrame = 0;
int gFoundFrame = -1;

void WriteResult() {
  std::FILE* out = std::fopen("joystick.txt", "w");
  if (out == nullptr) return;
  if (gFoundFrame < 0) {
    std::fputs("never\n", out);
  } else {
    std::fprintf(out, "found: x %d y %d, buttons", JoyX, JoyY);
    for (const bool down : JoyButton) std::fputs(down ? " 1" : " 0", out);
    std::fputs("\n", out);
  }
  std::fclose(out);
}

}  // namespace

void InitColors() { MatchDemoColors(); }

void DrawFrame() {
  ReadJoystick();
  if (JoystickPresent && gFoundFrame < 0) gFoundFrame = gFrame;
  PresentFrame();
  ++gFrame;
  if (QuitRequested) return;
  if ((gFoundFrame >= 0 && gFrame >= gFoundFrame + kReadingFrames) || gFrame >= kGiveUpFrame) {
    WriteResult();
    QuitRequested = true;
  }
}
