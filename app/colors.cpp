// The thirteen demonstration colours and their matching at start-up.
#include "app/colors.h"

#include "display/surfaces.h"

PixelColor ColorNearBlack = 0;
PixelColor ColorWhite = 0;
PixelColor ColorBlue = 0;
PixelColor ColorRed = 0;
PixelColor ColorGreen = 0;
PixelColor ColorOrange = 0;
PixelColor ColorYellow = 0;
PixelColor ColorPurple = 0;
PixelColor ColorKhaki = 0;
PixelColor ColorGrey = 0;
PixelColor ColorLightGrey = 0;
PixelColor ColorSlate = 0;
PixelColor ColorDarkRed = 0;

namespace {

struct DemoColor {
  PixelColor* target;
  int red;
  int green;
  int blue;
};

constexpr DemoColor kDemoColors[] = {
    {.target = &ColorNearBlack, .red = 15, .green = 15, .blue = 15},
    {.target = &ColorWhite, .red = 255, .green = 255, .blue = 255},
    {.target = &ColorBlue, .red = 0, .green = 0, .blue = 255},
    {.target = &ColorRed, .red = 200, .green = 0, .blue = 0},
    {.target = &ColorGreen, .red = 0, .green = 255, .blue = 0},
    {.target = &ColorOrange, .red = 251, .green = 103, .blue = 4},
    {.target = &ColorYellow, .red = 255, .green = 255, .blue = 40},
    {.target = &ColorPurple, .red = 180, .green = 0, .blue = 180},
    {.target = &ColorKhaki, .red = 156, .green = 168, .blue = 100},
    {.target = &ColorGrey, .red = 120, .green = 120, .blue = 120},
    {.target = &ColorLightGrey, .red = 192, .green = 192, .blue = 192},
    {.target = &ColorSlate, .red = 152, .green = 168, .blue = 168},
    {.target = &ColorDarkRed, .red = 128, .green = 0, .blue = 0},
};

}  // namespace

void MatchDemoColors() {
  for (const DemoColor& c : kDemoColors) *c.target = MatchColor(c.red, c.green, c.blue);
}
