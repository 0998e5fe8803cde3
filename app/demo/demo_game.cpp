// Placeholder demonstration game until the pictures and text land: matches the colours and draws a plain
// blue frame.
#include <vantel.h>

void InitColors() { MatchDemoColors(); }

void DrawFrame() {
  FillRectangle(0, 0, ScreenWidth, ScreenHeight, ColorBlue);
  PresentFrame();
}
