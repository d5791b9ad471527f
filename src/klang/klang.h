#pragma once

// The output (and the input) as sound: 16-bit mono PCM summed from the Fourier coefficients.
// Plain C++ without platform headers, shared by the window, the exporter and the web page.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "model/tabellen.h"

namespace fk {

inline constexpr int klang_abtastrate = 44100;  // samples per second
// Only harmonics strictly below this frequency are played, so nothing aliases at 44.1 kHz.
inline constexpr long double klang_bandgrenze_hz = 20000.0L;
// The sample value of y = 1: half of full scale, so a sine of amplitude 1 plays at -6 dBFS and
// the overshoot of a band-limited square wave (about 1.18) stays far from the limits.
inline constexpr long double klang_einheit = 16384.0L;
// Length of the raised-cosine fade-in and fade-out: 10 ms.
inline constexpr int klang_blende_abtastwerte = klang_abtastrate / 100;
// Longer sounds are refused (no samples) rather than allocated.
inline constexpr long double klang_hoechstdauer_sekunden = 3600.0L;

struct TKlangParameter {
  long double grundfrequenz = 220.0L;  // f0 in Hz: the frequency of the input
  long double sekunden = 2.0L;
};

// Whether f0 and the duration are finite, positive and the duration at most an hour.
bool klang_parameter_gueltig(const TKlangParameter& p);

// Number of samples: sekunden · 44100, rounded to nearest, ties to even.
std::size_t klang_laenge(const TKlangParameter& p);

// The highest order played at fundamental f0: the largest n <= 200 with n·f0 < 20 kHz;
// 0 when even the fundamental is too high.
int klang_hoechste_ordnung(long double grundfrequenz);

// y(t) = Σ (a[n]·cos(n·2π·f0·t) + b[n]·sin(n·2π·f0·t)) for n = 1 .. klang_hoechste_ordnung(f0),
// in the program's series convention; a[0], the DC component, is left out, and so is any
// entry beyond 200 or beyond the shorter of the two spans. Each sample is
// y · klang_einheit · fade, rounded to nearest (ties to even) and kept within ±32767.
// Invalid parameters give no samples.
std::vector<std::int16_t> klang_aus_koeffizienten(std::span<const long double> a,
                                                  std::span<const long double> b,
                                                  const TKlangParameter& p);

// The input x(t) = sin(2π·f0·t) or cos(2π·f0·t) of amplitude 1, made the same way.
std::vector<std::int16_t> eingang_klang(Eingang eingang, const TKlangParameter& p);

// The fade factor of sample k of `laenge`: 0.5·(1 − cos(π·i/441)) over the first and the
// last 441 samples (i counting from the nearer end), 1 in between; a sound shorter than
// two fades fades over half its length at each end.
long double klang_blende(std::size_t k, std::size_t laenge);

}  // namespace fk
