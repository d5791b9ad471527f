/*
 * Prepares the analysis tables and samples a curve over one input period. A sample index becomes a
 * phase, the phase a sine or cosine value, and kurven_wert turns that into the output.
 * ausgang_abtasten writes y_abtast alone; phi comes from tabellen_zuruecksetzen.
 */
#include "model/tabellen.h"

#include <algorithm>
#include <cmath>

#include "model/kurven.h"

namespace fk {

namespace {
constexpr long double zwei_pi = 6.283185307179586477L;
}

void tabellen_zuruecksetzen(TAnalyseTabellen& t, int n_abtast) {
  // The grid holds 289 points; a count outside 1..288 would write past it or divide by zero.
  n_abtast = std::clamp(n_abtast, 1, n_abtast_max);
  // The end point is included, so phi closes at 2π. With n_abtast below 288 the entries after it
  // keep their old values.
  for (int k = 0; k <= n_abtast; ++k) {
    t.phi[k] = (static_cast<long double>(k) * zwei_pi) / static_cast<long double>(n_abtast);
    t.y_abtast[k] = 0;
  }
  for (int n = 0; n <= n_ordnung_max; ++n) {
    t.a[n] = 0;
  }
  for (int n = 1; n <= n_ordnung_max; ++n) {
    t.b[n] = 0;
  }
}

long double abtast_phase(int k) { return (static_cast<long double>(k) * pi_l) / 144; }

long double eingang_abtastwert(Eingang eingang, int k) {
  const long double t = abtast_phase(k);
  return eingang == Eingang::sinus ? sinl(t) : cosl(t);
}

long double ausgang_abtastwert(std::uint8_t kurve_nr, Eingang eingang, int k) {
  return kurven_wert(kurve_nr, eingang_abtastwert(eingang, k));
}

void ausgang_abtasten(TAnalyseTabellen& t, std::uint8_t kurve_nr, Eingang eingang) {
  // The step is fixed at π/144, whatever n_abtast the reset used: k = 72 is π/2, k = 288 is 2π.
  for (int k = 0; k <= n_abtast_max; ++k) {
    t.y_abtast[k] = ausgang_abtastwert(kurve_nr, eingang, k);
  }
}

}  // namespace fk
