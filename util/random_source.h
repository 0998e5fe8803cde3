// Inside util: the process-wide 15-bit pseudo-random sequence behind RandomRange and RandomRangeF.
#pragma once

namespace util {

// The next value of the sequence, 0 to 32767. Every run starts from the same state.
int NextRandom15();

// Puts the sequence back at its starting state, so tests can compare sequences.
void ResetRandomSequence();

}  // namespace util
