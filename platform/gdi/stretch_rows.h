// StretchDIBits' vector row conversion, run at the level set for it.
#pragma once

#include <cstdint>

#include "platform/cpu.h"

namespace gdi {

// Points Bgr24To565 at its loop for the level; cpu::SetLevel calls it.
void UseStretchRows(cpu::Level level);

// Converts the first of `count` 24-bit pixels into 16-bit ones, as Pixel565FromColor does one at a time: the most
// common picture a game loads, onto the common surface. Returns how many it converted (none below SSE2); the
// caller converts the rest.
std::int64_t Bgr24To565(const std::uint8_t* from, std::uint8_t* to, std::int64_t count);

}  // namespace gdi
