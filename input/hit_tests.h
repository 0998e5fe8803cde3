// Mouse hit tests: whether the last press or release of a button, or the pointer, lies in a screen rectangle.
#pragma once

// Each takes the rectangle's left, top, width and height; both edges are inclusive, so it covers the columns x to
// x + w and the rows y to y + h (w + 1 columns, h + 1 rows). A negative width or height covers nothing. For the
// game's controls, every frame.

// True when LeftPress lies in the rectangle; the press is then consumed (set to (-1, -1)).
bool LeftPressedIn(int x, int y, int w, int h);
// True when LeftRelease lies in the rectangle; the release is then consumed.
bool LeftReleasedIn(int x, int y, int w, int h);
// True when RightPress lies in the rectangle; the press is then consumed.
bool RightPressedIn(int x, int y, int w, int h);
// True when RightRelease lies in the rectangle; the release is then consumed.
bool RightReleasedIn(int x, int y, int w, int h);
// True while the pointer (MouseX, MouseY) lies in the rectangle; consumes nothing.
bool MouseIn(int x, int y, int w, int h);
