// What the headless sound output has played, for tests to read.
#pragma once

#include <cstdint>
#include <vector>

namespace host {

// The headless output's rate in frames per second.
constexpr int kHeadlessAudioRate = 48000;

// Mixes the open headless output up to the clock's present time, then hands over the interleaved left and
// right samples played since the last call and forgets them.
std::vector<std::int16_t> TakeHeadlessAudio();
// Forgets what has been played without mixing further.
void ClearHeadlessAudio();

}  // namespace host
