// The demonstration game: a blue frame with two white lines, a button sliding along each as the pointer moves
// right, and a counter line with the frame rate and the pointer position.
#include "app/demo/demo_game.h"

IDirectDrawSurface7* pButtonSurface = nullptr;

namespace {

struct Segment {
  int x1, y1, x2, y2;
};

constexpr Segment kSegments[] = {
    {.x1 = 100, .y1 = 100, .x2 = 700, .y2 = 500},
    {.x1 = 700, .y1 = 100, .x2 = 100, .y2 = 500},
};

// The marker is the sprite's top-left 16 x 16, its corner 4 pixels up and left of the point it marks.
constexpr int kMarkerSize = 16;
constexpr int kMarkerOffset = 4;

// Draws the segment and its marker `speed` units of FastDistance from the start, not held at the end.
void DrawSegment(const Segment& s, int speed) {
  DrawLine(s.x1, s.y1, s.x2, s.y2);
  int x = s.x1;
  int y = s.y1;
  MoveToward(x, y, s.x2, s.y2, speed);
  BlitTransparent(x - kMarkerOffset, y - kMarkerOffset, 0, 0, kMarkerSize, kMarkerSize, pButtonSurface);
}

}  // namespace

void InitColors() {
  MatchDemoColors();
  pButtonSurface = LoadBitmapSurface("data\\button.bmp");
}

void DrawFrame() {
  FillRectangle(0, 0, ScreenWidth, ScreenHeight, ColorBlue);
  const int speed = MouseX;
  for (const Segment& s : kSegments) DrawSegment(s, speed);
  char counter[100];
  wsprintfA(counter, "%03d   %03d %03d", GetFps(), MouseX, MouseY);
  PrintText(60, 30, 20, 0xFFFFFF, counter);
  PresentFrame();
}
