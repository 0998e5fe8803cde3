// The resampler's tap table, worked out once as the library loads.
#include "platform/dsound/filter.h"

#include <cmath>

namespace dsound {
namespace {

// The window's shape: 7 keeps the images of every tone up to 0.36 of the rate near -70 dB with 16 taps,
// while 0.45 of the rate still passes at -1.6 dB.
constexpr double kBeta = 7.0;

// The modified Bessel function of the first kind, order 0, by its series.
double BesselI0(double x) {
  double sum = 1;
  double term = 1;
  for (int k = 1; k < 40; ++k) {
    term *= (x / (2 * k)) * (x / (2 * k));
    sum += term;
  }
  return sum;
}

// The windowed sinc at `t` source frames from the position, cut off at half the source rate.
double Response(double t) {
  constexpr double kHalfWidth = kTaps / 2.0;
  if (std::fabs(t) >= kHalfWidth) return 0;
  const double x = t / kHalfWidth;
  const double window = BesselI0(kBeta * std::sqrt(1 - x * x)) / BesselI0(kBeta);
  const double sinc = t == 0 ? 1 : std::sin(M_PI * t) / (M_PI * t);
  return sinc * window;
}

TapTable MakeTaps() {
  TapTable table = {};
  for (int phase = 0; phase < kPhases; ++phase) {
    std::int16_t* row = table.rows[phase];
    const double fraction = static_cast<double>(phase) / kPhases;
    double sum = 0;
    for (int k = 0; k < kTaps; ++k) sum += Response(k - kTapsBefore - fraction);
    std::int32_t total = 0;
    for (int k = 0; k < kTaps; ++k) {
      row[k] = static_cast<std::int16_t>(std::lround(kTapUnity * Response(k - kTapsBefore - fraction) / sum));
      total += row[k];
    }
    // The rounding's remainder goes to the tap nearest the position, so that every row adds up to unity.
    const int nearest = fraction < 0.5 ? kTapsBefore : kTapsBefore + 1;
    row[nearest] = static_cast<std::int16_t>(row[nearest] + kTapUnity - total);
  }
  return table;
}

}  // namespace

const TapTable gTaps = MakeTaps();

}  // namespace dsound
