// Inside util: the process-wide 15-bit pseudo-random sequence behind RandomRange and RandomRangeF.
#pragma once

namespace util {

// The next value of the sequence, 0 to 32767, drawn from rand(). An unseeded run always gives the same
// sequence; a game's srand starts another.
int NextRandom15();

// Puts the sequence back at its starting state (srand(1)), so tests can compare sequences.
void ResetRandomSequence();

}  // namespace util
