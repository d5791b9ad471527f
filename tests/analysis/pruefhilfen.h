#pragma once

#include <cmath>

#include "gemeinsam/nahe.h"
#include "model/tabellen.h"

namespace fk::test {

inline bool tabellen_bitgleich(const TAnalyseTabellen& x, const TAnalyseTabellen& y) {
  for (int n = 0; n <= n_ordnung_max; ++n) {
    if (!bitgleich(x.a[n], y.a[n]) || (n > 0 && !bitgleich(x.b[n], y.b[n]))) {
      return false;
    }
  }
  return true;
}

// Tables as the redraw cycle leaves them for this curve and phase.
inline TAnalyseTabellen abgetastet(int kurve, Eingang eingang) {
  TAnalyseTabellen t;
  tabellen_zuruecksetzen(t, n_abtast_max);
  ausgang_abtasten(t, static_cast<std::uint8_t>(kurve), eingang);
  return t;
}

}  // namespace fk::test
