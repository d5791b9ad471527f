#include "analysis/koeffizienten.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "analysis/formelwerte.h"
#include "analysis/gitter_dft.h"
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

// The factors of the polygon's series, order by order (index 0 unused), on the grid of 288
// intervals h = π/144:
//   huetchen[n] = (2/288)·(sin(nh/2)/(nh/2))², the transform of the hat function;
//   ende[n] = (1/n − sin nh/(n²h))/π, what an end value y[288] ≠ y[0] adds to b[n].
// sin(nh/2) comes from the table of grid angles by the half angle, without cancellation:
// sin(θ/2) = sin θ/(2·cos(θ/2)) for θ = m·h <= π/2, and cos(θ'/2) with θ' = π − θ beyond.
struct TPolygonFaktoren {
  std::array<long double, n_ordnung_max + 1> huetchen{};
  std::array<long double, n_ordnung_max + 1> ende{};
};

const TPolygonFaktoren& polygon_faktoren() {
  static const TPolygonFaktoren faktoren = [] {
    const TGitterWinkel& w = gitterwinkel();
    TPolygonFaktoren f;
    for (int n = 1; n <= n_ordnung_max; ++n) {
      // sin(nh/2) = sin((288 − n)·h/2), so m = 0 … 144
      const int m = n <= n_gitter_ordnungen ? n : n_abtast_max - n;
      long double halber_sinus = 0;
      if (2 * m <= n_gitter_ordnungen) {
        halber_sinus = w.sin[m] / (2 * sqrtl((1 + w.cos[m]) / 2));
      } else {
        halber_sinus = sqrtl((1 + w.cos[n_gitter_ordnungen - m]) / 2);
      }
      const long double halber_winkel = ld(n) * pi_l / ld(n_abtast_max);
      const long double q = halber_sinus / halber_winkel;
      f.huetchen[n] = q * q / ld(n_gitter_ordnungen);
      const long double nh = ld(n) * pi_l / ld(n_gitter_ordnungen);
      f.ende[n] = (1 - w.sin[n % n_abtast_max] / nh) / (ld(n) * pi_l);
    }
    return f;
  }();
  return faktoren;
}

// The exact integral of the polygon through the 289 samples of the grid, all orders at once:
// with y'[0] = (y[0] + y[288])/2 and y'[k] = y[k] otherwise, a[0] is the mean of the y' and
//   a[n] = huetchen[n]·Σ y'[k]·cos nφk,
//   b[n] = huetchen[n]·Σ y'[k]·sin nφk + (y[0] − y[288])·ende[n]
// (the same integrals segment_integrieren takes segment by segment), then the cleanup.
void gitter_integrieren(TAnalyseTabellen& t) {
  std::array<long double, n_abtast_max> y{};
  y[0] = (t.y_abtast[0] + t.y_abtast[n_abtast_max]) / 2;
  for (int k = 1; k < n_abtast_max; ++k) {
    y[k] = t.y_abtast[k];
  }
  const TGitterSpektrum x = gitter_dft(y);
  const TPolygonFaktoren& f = polygon_faktoren();
  const long double offenes_ende = t.y_abtast[0] - t.y_abtast[n_abtast_max];
  t.a[0] = x.c[0] / ld(n_abtast_max);
  for (int n = 1; n <= n_ordnung_max; ++n) {
    const bool gespiegelt = n > n_gitter_ordnungen;
    const int m = gespiegelt ? n_abtast_max - n : n;
    const long double sinus_summe = gespiegelt ? -x.s[m] : x.s[m];
    t.a[n] = f.huetchen[n] * x.c[m];
    t.b[n] = f.huetchen[n] * sinus_summe + offenes_ende * f.ende[n];
  }
  aufraeumen(t.a[0]);
  koeffizienten_aufraeumen(t);
}

// Step 3: the polygon through the samples 0..n_abtast, integrated exactly. The whole grid of
// 288 intervals takes one transform; any other grid goes segment by segment in ascending
// order, each segment followed by the cleanup.
void abtastwerte_integrieren(TAnalyseTabellen& t, int n_abtast) {
  for (int n = 0; n <= n_ordnung_max; ++n) {
    t.a[n] = 0;
  }
  for (int n = 1; n <= n_ordnung_max; ++n) {
    t.b[n] = 0;
  }
  if (n_abtast == n_abtast_max && auf_dem_gitter(t, n_abtast)) {
    gitter_integrieren(t);
    return;
  }
  for (int i = 0; i < n_abtast; ++i) {
    segment_integrieren(t, i, i + 1);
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
