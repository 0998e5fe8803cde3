// The test spectra: an in-place iterative FFT and the window.
#include "tests/support/spectrum.h"

#include <cmath>
#include <complex>
#include <cstddef>
#include <utility>

namespace testsupport {
namespace {

void Fft(std::vector<std::complex<double>>& x) {
  const std::size_t n = x.size();
  for (std::size_t i = 1, j = 0; i < n; ++i) {
    std::size_t bit = n >> 1;
    for (; (j & bit) != 0; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(x[i], x[j]);
  }
  for (std::size_t length = 2; length <= n; length <<= 1) {
    const std::complex<double> turn = std::polar(1.0, -2 * M_PI / static_cast<double>(length));
    for (std::size_t start = 0; start < n; start += length) {
      std::complex<double> w = 1;
      for (std::size_t k = 0; k < length / 2; ++k, w *= turn) {
        const std::complex<double> a = x[start + k];
        const std::complex<double> b = x[start + k + length / 2] * w;
        x[start + k] = a + b;
        x[start + k + length / 2] = a - b;
      }
    }
  }
}

// The 4-term Blackman-Harris window: its side lobes lie below -92 dB.
double Window(std::size_t i, std::size_t n) {
  const double t = 2 * M_PI * static_cast<double>(i) / static_cast<double>(n);
  return 0.35875 - 0.48829 * std::cos(t) + 0.14128 * std::cos(2 * t) - 0.01168 * std::cos(3 * t);
}

double Db(double ratio) { return 20 * std::log10(ratio); }

}  // namespace

std::vector<double> Spectrum(const std::vector<double>& signal) {
  const std::size_t n = signal.size();
  std::vector<std::complex<double>> x(n);
  for (std::size_t i = 0; i < n; ++i) x[i] = signal[i] * Window(i, n);
  Fft(x);
  // The window's mean, 0.35875, scales a sine's peak; each of the two sides holds half of it.
  std::vector<double> magnitudes(n / 2 + 1);
  for (std::size_t i = 0; i <= n / 2; ++i) magnitudes[i] = 2 * std::abs(x[i]) / (0.35875 * static_cast<double>(n));
  return magnitudes;
}

ToneMeasure MeasureTone(const std::vector<double>& signal, double rate, double toneHz, double amplitude,
                        double guardHz) {
  const std::vector<double> bins = Spectrum(signal);
  const double binHz = rate / static_cast<double>(signal.size());
  double other = 0;
  for (std::size_t i = 0; i < bins.size(); ++i)
    if (std::fabs(static_cast<double>(i) * binHz - toneHz) > guardHz) other = std::fmax(other, bins[i]);
  // The tone's amplitude by correlation with it at its own frequency, which does not depend on where it falls
  // between two bins as the peak bin's does.
  std::complex<double> correlation = 0;
  for (std::size_t i = 0; i < signal.size(); ++i)
    correlation += signal[i] * std::polar(1.0, -2 * M_PI * toneHz * static_cast<double>(i) / rate);
  const double tone = 2 * std::abs(correlation) / static_cast<double>(signal.size());
  return {.gainDb = Db(tone / amplitude), .largestOtherDbc = Db(other / tone)};
}

double PowerAwayFromToneDbc(const std::vector<double>& signal, double rate, double toneHz, double nearHz,
                            double farHz) {
  const std::vector<double> bins = Spectrum(signal);
  const double binHz = rate / static_cast<double>(signal.size());
  double tone = 0;
  double away = 0;
  for (std::size_t i = 0; i < bins.size(); ++i) {
    const double distance = std::fabs(static_cast<double>(i) * binHz - toneHz);
    if (distance <= nearHz)
      tone += bins[i] * bins[i];
    else if (distance <= farHz)
      away += bins[i] * bins[i];
  }
  return 10 * std::log10(away / tone);
}

}  // namespace testsupport
