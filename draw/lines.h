// One-pixel lines on the canvas in ColorWhite.
#pragma once

// Plots the integer Bresenham line from (x1, y1) to (x2, y2), both ends included, as max(dx, dy) + 1 one-pixel
// fills in ColorWhite (0 until MatchDemoColors has run), of which only those on the screen are drawn: the walk
// is cut to the screen, so a line takes time by its pixels on the screen, not its length. The minor axis steps
// only when the error term is strictly positive, so a line and its reverse may differ.
void DrawLine(int x1, int y1, int x2, int y2);
