// The axis mapping of the joystick device, in exact integer arithmetic so the thresholds fall where they say.
#include "platform/dinput/axis_mapping.h"

namespace dinput {
namespace {

// The physical travel -32768..32767 seen as (2p + 1) / 65535: -1 to 1, symmetric about the centre.
constexpr std::uint64_t kTravelDenominator = 65535;

}  // namespace

LONG MapAxis(std::int16_t physical, const AxisSettings& axis) {
  const std::int64_t twicePlusOne = 2 * static_cast<std::int64_t>(physical) + 1;
  const bool negative = twicePlusOne < 0;
  // |position| in hundredths of a percent, scaled by the denominator to stay exact.
  const std::uint64_t travel = static_cast<std::uint64_t>(negative ? -twicePlusOne : twicePlusOne) * kMaxZone;
  const std::uint64_t deadZone = axis.deadZone * kTravelDenominator;
  const std::uint64_t saturation = axis.saturation * kTravelDenominator;
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(axis.max) - axis.min);
  if (travel <= deadZone) return static_cast<LONG>(axis.min + static_cast<std::int64_t>((span + 1) / 2));
  if (travel >= saturation) return negative ? axis.min : axis.max;
  // Where on the range, as a fraction twiceAt / (2 * rampLength), rounded half up.
  const std::uint64_t rampLength = saturation - deadZone;
  const std::uint64_t along = travel - deadZone;
  const std::uint64_t twiceAt = negative ? rampLength - along : rampLength + along;
  const std::uint64_t offset = (span * twiceAt + rampLength) / (2 * rampLength);
  return static_cast<LONG>(axis.min + static_cast<std::int64_t>(offset));
}

}  // namespace dinput
