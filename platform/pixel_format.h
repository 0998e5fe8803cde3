// The 16-bit pixel formats' channels, and their widening to 8 bits a channel.
#pragma once

#include <cstdint>

namespace pixel {

// A channel of 5 or 6 bits widened to 8 by repeating its high bits in the low ones, so that full intensity
// stays full (31 and 63 become 255) and black stays black.
constexpr std::uint32_t Widen5(std::uint32_t value) { return (value << 3) | (value >> 2); }
constexpr std::uint32_t Widen6(std::uint32_t value) { return (value << 2) | (value >> 4); }

// The channels of an R5G6B5 and an X1R5G5B5 pixel, each widened to 8 bits.
constexpr std::uint32_t Red565(std::uint16_t p) { return Widen5(p >> 11); }
constexpr std::uint32_t Green565(std::uint16_t p) { return Widen6((p >> 5) & 0x3F); }
constexpr std::uint32_t Blue565(std::uint16_t p) { return Widen5(p & 0x1F); }
constexpr std::uint32_t Red555(std::uint16_t p) { return Widen5((p >> 10) & 0x1F); }
constexpr std::uint32_t Green555(std::uint16_t p) { return Widen5((p >> 5) & 0x1F); }
constexpr std::uint32_t Blue555(std::uint16_t p) { return Widen5(p & 0x1F); }

// An R5G6B5 pixel as 0x00RRGGBB.
constexpr std::uint32_t Xrgb565(std::uint16_t p) { return (Red565(p) << 16) | (Green565(p) << 8) | Blue565(p); }

}  // namespace pixel
