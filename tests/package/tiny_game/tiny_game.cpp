// A tiny game: an orange frame with a white square under the pointer and the framework's version.
#include <vantel.h>

void InitColors() { MatchDemoColors(); }

void DrawFrame() {
  FillRectangle(0, 0, ScreenWidth, ScreenHeight, ColorOrange);
  FillRectangle(MouseX, MouseY, 8, 8, ColorWhite);
  char line[64];
  wsprintfA(line, "Vantel %d.%d.%d", VANTEL_VERSION_MAJOR, VANTEL_VERSION_MINOR, VANTEL_VERSION_PATCH);
  PrintText(10, 10, 20, 0x000000, line);
  PresentFrame();
}
