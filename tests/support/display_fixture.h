// Starts the shell's window and the display on the headless host, as start-up does, for tests that draw.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "display/display.h"

namespace testdisplay {

// Resets the platform, opens the main window (active) and starts the display at 800 x 600 and `bpp`.
void Start(int bpp);
// Shuts the display down and destroys the window.
void Stop();
// One turn of the message pump, as the main loop takes it: what was drawn onto the screen is shown.
void EndTurn();

// The canvas pixel at (x, y), read straight from its memory.
PixelColor CanvasPixel(int x, int y);
// "first wrong pixel (x, y) is 0x.., expected 0x.." over a rectangle, or empty when every pixel matches.
std::string FirstWrongPixel(int x, int y, int w, int h, PixelColor expected);

// A fixture whose tests run on a started display of the parameter's depth.
class DisplayTest : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override { Start(GetParam()); }
  void TearDown() override { Stop(); }
};

}  // namespace testdisplay

namespace testdisplay {

struct Box {
  int x, y, w, h;
  PixelColor color;
};

// Every canvas pixel, row by row, ScreenWidth x ScreenHeight.
std::vector<PixelColor> CanvasSnapshot();
// Compares the canvas with `background` painted over by `boxes` in order; names the first wrong pixel.
::testing::AssertionResult CanvasShows(PixelColor background, const std::vector<Box>& boxes);

}  // namespace testdisplay
