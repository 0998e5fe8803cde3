// The thirteen demonstration colours, matched to the display at start-up, for any game to use.
#pragma once

#include "display/display.h"

// The colours by name, in the display's pixel format once MatchDemoColors has run (0 before): pixel colours for
// FillRectangle and the other PixelColor calls, not GDI colours for PrintText (ColorWhite there draws yellow).
extern PixelColor ColorNearBlack;
extern PixelColor ColorWhite;
extern PixelColor ColorBlue;
extern PixelColor ColorRed;
extern PixelColor ColorGreen;
extern PixelColor ColorOrange;
extern PixelColor ColorYellow;
extern PixelColor ColorPurple;
extern PixelColor ColorKhaki;
extern PixelColor ColorGrey;
extern PixelColor ColorLightGrey;
extern PixelColor ColorSlate;
extern PixelColor ColorDarkRed;

// Matches the thirteen colours, in their fixed order; a game's InitColors calls it first.
void MatchDemoColors();
