#include "analysis/koeffizienten.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "analysis/formelwerte.h"
#include "analysis/gitterwinkel.h"
#include "analysis/konstanten.h"

namespace fk {

namespace {

long double ld(int n) { return static_cast<long double>(n); }

// sin nφ and cos nφ of one grid point, n = 1..200 (index 0 unused).
struct TStuetzstelle {
  std::array<long double, n_ordnung_max + 1> s{};
  std::array<long double, n_ordnung_max + 1> c{};
};

// The phases of the uniform grid of 288 intervals, as the redraw cycle sets them.
const std::array<long double, n_abtast_max + 1>& gitter_phasen() {
  static const std::array<long double, n_abtast_max + 1> phasen = [] {
    TAnalyseTabellen t;
    tabellen_zuruecksetzen(t, n_abtast_max);
    return t.phi;
  }();
  return phasen;
}

bool bitgleich(long double x, long double y) { return std::memcmp(&x, &y, 10) == 0; }

// At a grid phase phi[k] = k·π/144 the angle n·phi[k] is (n·k mod 288)·π/144, so its sine and
// cosine come correctly rounded from the table of grid angles. Any other phase (a grid of
// fewer intervals) takes sinl and cosl of the product n·phi[k].
void stuetzstelle_berechnen(const TAnalyseTabellen& t, int k, TStuetzstelle& p) {
  if (bitgleich(t.phi[k], gitter_phasen()[k])) {
    const TGitterWinkel& w = gitterwinkel();
    int m = 0;
    for (int n = 1; n <= n_ordnung_max; ++n) {
      m += k;  // m < 288 and k <= 288, so one subtraction brings it back below 288
      if (m >= n_abtast_max) {
        m -= n_abtast_max;
      }
      p.s[n] = w.sin[m];
      p.c[n] = w.cos[m];
    }
    return;
  }
  for (int n = 1; n <= n_ordnung_max; ++n) {
    const long double x = ld(n) * t.phi[k];
    p.s[n] = sinl(x);
    p.c[n] = cosl(x);
  }
}

bool in_tabelle(int k) { return k >= 0 && k <= n_abtast_max; }

// |a[n]| or |b[n]| strictly below null_schwelle becomes exactly zero.
void aufraeumen(long double& wert) {
  if (std::fabs(wert) < null_schwelle) {
    wert = 0;
  }
}

void koeffizienten_aufraeumen(TAnalyseTabellen& t) {
  for (int n = 1; n <= n_ordnung_max; ++n) {
    aufraeumen(t.a[n]);
    aufraeumen(t.b[n]);
  }
}

// sin nφ, cos nφ at the two ends of a segment, indexed by n = 1..200.
struct TSegmentEnden {
  const long double* sin_i;
  const long double* cos_i;
  const long double* sin_j;
  const long double* cos_j;
};

// n·π and n²·π of one order.
struct TOrdnung {
  explicit TOrdnung(int n) : n_pi(ld(n) * pi_l), n2_pi(ld(n * n) * pi_l) {}
  long double n_pi;
  long double n2_pi;
};

// Slope of segment i..j, which must have a width.
long double steigung(const TAnalyseTabellen& t, int i, int j) {
  return (t.y_abtast[j] - t.y_abtast[i]) / (t.phi[j] - t.phi[i]);
}

// The segment's share of the mean value a[0].
void mittelwert_addieren(TAnalyseTabellen& t, int i, int j) {
  t.a[0] = (t.phi[j] - t.phi[i]) * (t.y_abtast[j] + t.y_abtast[i]) / vier_pi + t.a[0];
}

// The exact Fourier integrals of the straight segment y = yi + m·(φ − φi) over φi..φj, by parts:
//   a[0] += (φj − φi)·(yj + yi)/(4π)
//   a[n] += (yj·sin nφj − yi·sin nφi)/(nπ) + m·(cos nφj − cos nφi)/(n²π)
//   b[n] += (yi·cos nφi − yj·cos nφj)/(nπ) + m·(sin nφj − sin nφi)/(n²π)
// followed by the cleanup, a[0] included.
void segment_addieren(TAnalyseTabellen& t, int i, int j, const TSegmentEnden& e) {
  // A segment without width has no integral (and no slope).
  if (t.phi[j] != t.phi[i]) {
    const long double m = steigung(t, i, j);
    mittelwert_addieren(t, i, j);
    const long double yi = t.y_abtast[i];
    const long double yj = t.y_abtast[j];
    for (int n = 1; n <= n_ordnung_max; ++n) {
      const TOrdnung o(n);
      t.a[n] = ((yj * e.sin_j[n] - yi * e.sin_i[n]) / o.n_pi + t.a[n]) +
               m * (e.cos_j[n] - e.cos_i[n]) / o.n2_pi;
      t.b[n] = ((yi * e.cos_i[n] - yj * e.cos_j[n]) / o.n_pi + t.b[n]) +
               m * (e.sin_j[n] - e.sin_i[n]) / o.n2_pi;
    }
  }
  aufraeumen(t.a[0]);
  koeffizienten_aufraeumen(t);
}

// True when every phase 0..n_abtast is that of the uniform grid of 288 intervals.
bool auf_dem_gitter(const TAnalyseTabellen& t, int n_abtast) {
  for (int k = 0; k <= n_abtast; ++k) {
    if (!bitgleich(t.phi[k], gitter_phasen()[k])) {
      return false;
    }
  }
  return true;
}

// a[0] over the segments of the grid in ascending order, each followed by its cleanup.
void mittelwert_integrieren(TAnalyseTabellen& t, int n_abtast) {
  for (int i = 0; i < n_abtast; ++i) {
    mittelwert_addieren(t, i, i + 1);
    aufraeumen(t.a[0]);
  }
}

// One coefficient of order n over the segments of the grid in ascending order, each term
// followed by the cleanup, with the same operations as segment_addieren: a[n] with sin nφ in
// the y-term and cos nφ in the slope term, b[n] (sinus) with the two swapped and the y-term's
// sign turned. A point's product y·sin nφ or y·cos nφ is formed once and serves both of its
// segments. Run alone, one coefficient keeps its values in the few extended registers.
template <bool sinus>
long double koeffizient_integrieren(const TAnalyseTabellen& t, int n, int n_abtast,
                                    const std::array<long double, n_abtast_max>& steigungen) {
  const TGitterWinkel& w = gitterwinkel();
  const std::array<long double, n_abtast_max>& y_winkel = sinus ? w.cos : w.sin;
  const std::array<long double, n_abtast_max>& m_winkel = sinus ? w.sin : w.cos;
  const TOrdnung o(n);
  long double k = sinus ? t.b[n] : t.a[n];
  int m_j = 0;  // n·j mod 288, the angle index of point j
  // The left end's product and angle value: those of the previous segment's right end.
  long double yi = t.y_abtast[0] * y_winkel[0];
  long double wi = m_winkel[0];
  for (int i = 0; i < n_abtast; ++i) {
    m_j = m_j + n < n_abtast_max ? m_j + n : m_j + n - n_abtast_max;
    const long double yj = t.y_abtast[i + 1] * y_winkel[m_j];
    const long double wj = m_winkel[m_j];
    const long double y_glied = sinus ? yi - yj : yj - yi;
    k = (y_glied / o.n_pi + k) + steigungen[i] * (wj - wi) / o.n2_pi;
    aufraeumen(k);
    yi = yj;
    wi = wj;
  }
  return k;
}

// Step 3: the segments i = 0..n_abtast − 1 in ascending order, each followed by the cleanup.
// A coefficient's value depends on nothing but its own terms and cleanups, so on the grid the
// coefficients are run one after the other, each over all segments: bit for bit the same as
// segment_integrieren(i, i + 1) one after the other, without storing a coefficient per segment.
// Phases off the grid go segment by segment.
void abtastwerte_integrieren(TAnalyseTabellen& t, int n_abtast) {
  for (int n = 0; n <= n_ordnung_max; ++n) {
    t.a[n] = 0;
  }
  for (int n = 1; n <= n_ordnung_max; ++n) {
    t.b[n] = 0;
  }
  if (!auf_dem_gitter(t, n_abtast)) {
    for (int i = 0; i < n_abtast; ++i) {
      segment_integrieren(t, i, i + 1);
    }
    return;
  }
  // On the grid no segment is without width.
  std::array<long double, n_abtast_max> steigungen{};
  for (int i = 0; i < n_abtast; ++i) {
    steigungen[i] = steigung(t, i, i + 1);
  }
  mittelwert_integrieren(t, n_abtast);
  for (int n = 1; n <= n_ordnung_max; ++n) {
    t.a[n] = koeffizient_integrieren<false>(t, n, n_abtast, steigungen);
    t.b[n] = koeffizient_integrieren<true>(t, n, n_abtast, steigungen);
  }
}

// Step 4: RMS value √(a[0]² + Σ (a[n]² + b[n]²)/2).
long double effektivwert_aus_koeffizienten(const TAnalyseTabellen& t) {
  long double s = t.a[0] * t.a[0];
  for (int n = 1; n <= n_ordnung_max; ++n) {
    s = (t.a[n] * t.a[n] + t.b[n] * t.b[n]) / 2 + s;
  }
  return sqrtl(s);
}

// Step 5: harmonics n >= 2 against the whole alternating part n >= 1, DC left out.
long double klirrfaktor_aus_koeffizienten(const TAnalyseTabellen& t) {
  long double s1 = 0;
  long double s2 = 0;
  for (int n = 1; n <= n_ordnung_max; ++n) {
    s1 = (t.a[n] * t.a[n] + t.b[n] * t.b[n]) / 2 + s1;
  }
  for (int n = 2; n <= n_ordnung_max; ++n) {
    s2 = (t.a[n] * t.a[n] + t.b[n] * t.b[n]) / 2 + s2;
  }
  // No alternating part at all: nothing is distorted.
  if (!(s1 > 0)) {
    return 0;
  }
  return sqrtl(s2 / s1);
}

bool numerisch(std::uint8_t kurve_nr) { return kurve_nr == 9 || kurve_nr == 15; }

bool effektivwert_aus_reihe(std::uint8_t kurve_nr) {
  return kurve_nr == 2 || kurve_nr == 7 || numerisch(kurve_nr);
}

// Curve 14 belongs here too: its factor is 1/√37, harmonics against the alternating part.
bool klirrfaktor_aus_reihe(std::uint8_t kurve_nr) {
  return kurve_nr == 2 || kurve_nr == 6 || kurve_nr == 7 || kurve_nr == 14 || numerisch(kurve_nr);
}

}  // namespace

void segment_integrieren(TAnalyseTabellen& t, int i, int j) {
  if (!in_tabelle(i) || !in_tabelle(j)) {
    return;
  }
  TStuetzstelle bei_i;
  TStuetzstelle bei_j;
  stuetzstelle_berechnen(t, i, bei_i);
  stuetzstelle_berechnen(t, j, bei_j);
  segment_addieren(t, i, j, {bei_i.s.data(), bei_i.c.data(), bei_j.s.data(), bei_j.c.data()});
}

TKennwerte koeffizienten_berechnen(TAnalyseTabellen& t, std::uint8_t kurve_nr, Eingang eingang,
                                   int n_abtast) {
  TKennwerte k = formelwerte_setzen(t, kurve_nr, eingang);
  koeffizienten_aufraeumen(t);
  if (numerisch(kurve_nr)) {
    abtastwerte_integrieren(t, std::clamp(n_abtast, 0, n_abtast_max));
  }
  if (effektivwert_aus_reihe(kurve_nr)) {
    k.effektivwert = effektivwert_aus_koeffizienten(t);
  }
  if (klirrfaktor_aus_reihe(kurve_nr)) {
    k.klirrfaktor = klirrfaktor_aus_koeffizienten(t);
  }
  return k;
}

}  // namespace fk
