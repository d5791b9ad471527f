/*
 * Splits the reactive power into a fundamental and a distortion part, and derives the distortion
 * factor from the RMS value, mean and fundamental without summing harmonics. The functions share
 * no state; a missing current or fundamental leaves the optional result empty.
 */
#include "analysis/leistungsaufteilung.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace fk {

TLeistungsaufteilung leistungen_aufteilen(const TLeistungen& l, long double a1, long double b1,
                                          Eingang eingang, long double amplitude) {
  TLeistungsaufteilung t;
  if (l.S > 0) {
    t.lambda = leistungsfaktor(l.P, l.S);
  }
  const long double a_u = eingang == Eingang::kosinus ? amplitude : 0;
  const long double b_u = eingang == Eingang::sinus ? amplitude : 0;
  t.Q1 = (a_u * b1 - b_u * a1) / 2;
  if (t.Q1 == 0) {
    t.Q1 = 0;  // no negative zero
  }
  const long double q1 = std::fabs(t.Q1);
  // The product form avoids subtracting two nearly equal squares: Q = 5 and Q1 = -3 give √(2·8) =
  // 4.
  t.D = l.Q > q1 ? sqrtl((l.Q - q1) * (l.Q + q1)) : 0.0L;
  return t;
}

long double leistungsfaktor(long double P, long double S) { return std::clamp(P / S, -1.0L, 1.0L); }

std::optional<long double> klirrfaktor_aus_kennwerten(long double effektivwert,
                                                      long double gleichanteil, long double a1,
                                                      long double b1) {
  const long double grundwelle = (a1 * a1 + b1 * b1) / 2;
  if (!(grundwelle > 0)) {
    return std::nullopt;
  }
  const long double quadrat = effektivwert * effektivwert;
  long double oberwellen = quadrat - gleichanteil * gleichanteil - grundwelle;
  if (oberwellen <= 16 * std::numeric_limits<long double>::epsilon() * quadrat) {
    oberwellen = 0;
  }
  // Dividing by the sum of both parts, not by quadrat, keeps the DC share out and the quotient at
  // most 1.
  return sqrtl(oberwellen / (oberwellen + grundwelle));
}

}  // namespace fk
