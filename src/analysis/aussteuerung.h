#pragma once

namespace fk {

// The drive of the characteristic: u(t) = offset + amplitude·sin(w1·t) (or cos).
// Allowed: 0.05 <= amplitude <= 1, −0.95 <= offset <= 0.95 and |offset| + amplitude <= 1, so
// the driven band [offset − amplitude, offset + amplitude] lies inside the diagram's x range.
struct TAussteuerung {
  long double amplitude = 1;
  long double offset = 0;

  // The program's own drive, 1 V without offset.
  bool ist_standard() const { return amplitude == 1 && offset == 0; }
};

inline constexpr long double amplitude_min = 0.05L;
inline constexpr long double amplitude_max = 1;
inline constexpr long double offset_max = 0.95L;

// The limits are compared with this slack. A drive is meant as two-decimal numbers (steps of
// 0.01); whichever way 0.80 and 0.20 reached binary (long double or double literals, a slider's
// k·0.01), their sum lies within a few 1e-17 of 1 and must count as 1. The slack is far below
// the 0.01 step, so no value meant to be outside gets in. The analysis uses the same width to
// decide that an end of the driven band touches a kink or jump instead of crossing it.
inline constexpr long double aussteuerung_toleranz = 1e-15L;

enum class TAussteuerungsFehler {
  keiner,
  amplitude,  // not within 0.05 … 1 (NaN included)
  offset,     // not within −0.95 … 0.95 (NaN included)
  summe,      // |offset| + amplitude > 1
};

// The first limit the drive breaks, in the order amplitude, offset, sum.
TAussteuerungsFehler aussteuerung_pruefen(const TAussteuerung& s);

inline bool aussteuerung_gueltig(const TAussteuerung& s) {
  return aussteuerung_pruefen(s) == TAussteuerungsFehler::keiner;
}

}  // namespace fk
