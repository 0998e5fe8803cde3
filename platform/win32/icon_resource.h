// The game's icon file (resource 101), embedded by the build from platform/win32/resources/game.ico.
#pragma once

#include <cstdint>
#include <span>

namespace win32 {

std::span<const std::uint8_t> GameIconFile();

}  // namespace win32
