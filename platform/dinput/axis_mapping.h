// How a joystick axis's physical position becomes the value a device reports: range, dead zone, saturation.
#pragma once

#include <cstdint>

#include "platform/dinput/dinput.h"

namespace dinput {

// One axis's properties as the device holds them; a new device reads 0 to 65535 with neither zone.
struct AxisSettings {
  LONG min = 0;
  LONG max = 65535;
  // Hundredths of a percent of the half-travel on each side of the centre, 0 to 10000.
  DWORD deadZone = 0;
  DWORD saturation = 10000;
};

constexpr DWORD kMaxZone = 10000;

// The value for a physical position (-32768 to 32767): the range's centre inside the dead zone, its end from
// the saturation on, a straight ramp between. Needs min < max.
LONG MapAxis(std::int16_t physical, const AxisSettings& axis);

}  // namespace dinput
