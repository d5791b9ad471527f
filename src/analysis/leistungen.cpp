#include "analysis/leistungen.h"

#include <cmath>
#include <limits>

namespace fk {

TLeistungen leistungen_berechnen(const TAnalyseTabellen& t, const TKennwerte& k, Eingang eingang) {
  TLeistungen l;
  // The input's RMS value 1/√2 V times the RMS current.
  l.S = sqrtl(2.0L) * 0.5L * k.effektivwert;
  // Half the fundamental component in phase with the input.
  l.P = 0.5L * (eingang == Eingang::sinus ? t.b[1] : t.a[1]);
  // √(S² − P²) with S² as RMS²/2. A radicand of rounding size (below 16 units in the last place
  // of S², as for the straight line, where S = P) counts as 0: its square root would turn a
  // residue of 1e-20 into a reactive power of 1e-10.
  const long double quadrat = k.effektivwert * k.effektivwert / 2;
  const long double radikand = quadrat - l.P * l.P;
  l.Q = radikand > 16 * std::numeric_limits<long double>::epsilon() * quadrat ? sqrtl(radikand)
                                                                              : 0.0L;
  return l;
}

std::optional<long double> klirr_bezogen_auf_grundwelle(const TAnalyseTabellen& t) {
  const long double grundwelle = (t.a[1] * t.a[1] + t.b[1] * t.b[1]) / 2;
  if (grundwelle == 0) {
    return std::nullopt;
  }
  long double oberwellen = 0;
  for (int n = 2; n <= n_ordnung_max; ++n) {
    oberwellen = (t.a[n] * t.a[n] + t.b[n] * t.b[n]) / 2 + oberwellen;
  }
  return sqrtl(oberwellen / grundwelle);
}

}  // namespace fk
