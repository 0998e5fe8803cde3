// The names an input script gives a joystick hat's directions.
#pragma once

#include <string_view>

namespace host {

// A hat's angle (hundredths of a degree clockwise from north, -1 centred) for a script's direction name, or -2;
// and the name of an angle, "centre" for any angle that is not one of the eight.
int HatAngleNamed(std::string_view name);
std::string_view HatName(int angle);

}  // namespace host
