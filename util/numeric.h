// Integer distance approximation, movement toward a target, and random numbers from rand(): an unseeded run
// repeats its sequence, and a game's srand starts another.
#pragma once

// The approximate length of (dx, dy): exact along an axis, about 1.31 times the side on the diagonal.
int FastDistance(int dx, int dy);
// Moves (x, y) toward the target by distance units of FastDistance, truncating; stays put on the target.
void MoveToward(int& x, int& y, int targetX, int targetY, int distance);
// A value from lo up to, not including, hi; lo when hi is not above lo.
int RandomRange(int lo, int hi);
// A value from lo to hi in 32768 even steps.
double RandomRangeF(double lo, double hi);
