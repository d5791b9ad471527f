#include "analysis/aussteuerung.h"

#include <cmath>

namespace fk {

TAussteuerungsFehler aussteuerung_pruefen(const TAussteuerung& s) {
  const long double t = aussteuerung_toleranz;
  // Written so that NaN fails every comparison and is refused.
  if (!(s.amplitude >= amplitude_min - t && s.amplitude <= amplitude_max + t)) {
    return TAussteuerungsFehler::amplitude;
  }
  if (!(std::fabs(s.offset) <= offset_max + t)) {
    return TAussteuerungsFehler::offset;
  }
  if (!(std::fabs(s.offset) + s.amplitude <= 1 + t)) {
    return TAussteuerungsFehler::summe;
  }
  return TAussteuerungsFehler::keiner;
}

namespace {

// m with x the nearest long double to m·10^−k, if there is one (|x| ≤ 1, k ≤ 18: |m| ≤ 10^18
// and x·10^k is within 0,06 of m, so m is found by rounding).
bool dezimal_ganzzahl(long double x, long double zehn_k, long double& m) {
  m = nearbyintl(x * zehn_k);
  return m / zehn_k == x;
}

}  // namespace

TBandEnden band_enden(const TAussteuerung& s) {
  const long double A = s.amplitude;
  const long double B = s.offset;
  long double zehn_k = 1;
  if (std::fabs(A) <= 1 && std::fabs(B) <= 1) {
    for (int k = 0; k <= 18; ++k, zehn_k *= 10) {
      long double a = 0;
      long double b = 0;
      if (dezimal_ganzzahl(A, zehn_k, a) && dezimal_ganzzahl(B, zehn_k, b)) {
        // b ∓ a are whole numbers below 2^63: exact; the division rounds once.
        return {(b - a) / zehn_k, (b + a) / zehn_k};
      }
    }
  }
  return {B - A, B + A};
}

}  // namespace fk
