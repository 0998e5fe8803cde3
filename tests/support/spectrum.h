// Spectra of test signals: a radix-2 FFT under a Blackman-Harris window, and the measures sound tests take.
#pragma once

#include <vector>

namespace testsupport {

// The magnitudes of bins 0 to n/2 of the windowed signal, n its length (a power of two), scaled so that a sine
// of amplitude A gives A at its peak bin.
std::vector<double> Spectrum(const std::vector<double>& signal);

struct ToneMeasure {
  // The tone's amplitude over the given one, in dB.
  double gainDb;
  // The largest component more than `guardHz` from the tone, relative to the tone, in dB.
  double largestOtherDbc;
};

// Measures a sine of `toneHz` in a signal sampled at `rate`, against the amplitude it was made with.
ToneMeasure MeasureTone(const std::vector<double>& signal, double rate, double toneHz, double amplitude,
                        double guardHz = 100);

// The power between `nearHz` and `farHz` from the tone on either side, relative to the power within `nearHz` of
// it, in dB.
double PowerAwayFromToneDbc(const std::vector<double>& signal, double rate, double toneHz, double nearHz, double farHz);

}  // namespace testsupport
