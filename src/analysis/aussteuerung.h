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

// The driven band's ends as the decimal drive means them: B − A and B + A worked out in
// decimal, then rounded once to the nearest long double. A drive of decimals (0,7 and 0,3 from
// a slider or a command line) reaches binary rounded, and B − A in long double rounds again:
// −0,4 would come out a unit off the −0,4 a formula's own constant is, and a pole or the end of
// a root's domain exactly at the band's end would seem just inside or outside it. A and B are
// taken as the decimals with the fewest places (at most 18) whose nearest long doubles they are;
// a drive that is no such decimal keeps the binary B ∓ A.
struct TBandEnden {
  long double unten = -1;
  long double oben = 1;
};
TBandEnden band_enden(const TAussteuerung& s);

inline bool aussteuerung_gueltig(const TAussteuerung& s) {
  return aussteuerung_pruefen(s) == TAussteuerungsFehler::keiner;
}

}  // namespace fk
