#include "analysis/koeffizienten.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "analysis/formelwerte.h"
#include "analysis/konstanten.h"

namespace fk {

namespace {

long double ld(int n) { return static_cast<long double>(n); }

// sin nφ and cos nφ of one grid point, n = 1..200 (index 0 unused), nφ formed as n·φ.
struct TStuetzstelle {
  std::array<long double, n_ordnung_max + 1> s{};
  std::array<long double, n_ordnung_max + 1> c{};
};

void stuetzstelle_berechnen(long double phi, TStuetzstelle& p) {
  for (int n = 1; n <= n_ordnung_max; ++n) {
    const long double x = ld(n) * phi;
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

// The exact Fourier integrals of the straight segment y = yi + m·(φ − φi) over φi..φj, by parts:
//   a[0] += (φj − φi)·(yj + yi)/(4π)
//   a[n] += (yj·sin nφj − yi·sin nφi)/(nπ) + m·(cos nφj − cos nφi)/(n²π)
//   b[n] += (yi·cos nφi − yj·cos nφj)/(nπ) + m·(sin nφj − sin nφi)/(n²π)
// followed by the cleanup, a[0] included.
void segment_addieren(TAnalyseTabellen& t, int i, int j, const TSegmentEnden& e) {
  const long double phi_i = t.phi[i];
  const long double phi_j = t.phi[j];
  const long double yi = t.y_abtast[i];
  const long double yj = t.y_abtast[j];
  // A segment without width has no integral (and no slope).
  if (phi_j != phi_i) {
    const long double m = (yj - yi) / (phi_j - phi_i);
    t.a[0] = (phi_j - phi_i) * (yj + yi) / vier_pi + t.a[0];
    for (int n = 1; n <= n_ordnung_max; ++n) {
      const long double n_pi = ld(n) * pi_l;
      const long double n2_pi = ld(n * n) * pi_l;
      t.a[n] = ((yj * e.sin_j[n] - yi * e.sin_i[n]) / n_pi + t.a[n]) +
               m * (e.cos_j[n] - e.cos_i[n]) / n2_pi;
      t.b[n] = ((yi * e.cos_i[n] - yj * e.cos_j[n]) / n_pi + t.b[n]) +
               m * (e.sin_j[n] - e.sin_i[n]) / n2_pi;
    }
  }
  aufraeumen(t.a[0]);
  koeffizienten_aufraeumen(t);
}

// sin nφ and cos nφ for every grid point k = 0..n_abtast and n = 1..200, each distinct
// argument n·phi[k] evaluated once. On the grid the same argument recurs bit for bit:
// phi[2k] is exactly 2·phi[k], so n·phi[2k] = 2n·phi[k], and many other products round
// alike; about 27 000 of the 57 800 arguments are distinct. Equal arguments belong to equal
// products n·k (different products lie at least π/144 apart), so the pairs are sorted by n·k
// and compared bit for bit within each product only.
// Two allocations in all, the larger holding both tables: the allocator keeps such a block
// for the next run instead of returning it, which spares a page fault per 4 KiB each time.
class TWinkelTafel {
 public:
  TWinkelTafel(const TAnalyseTabellen& t, int n_abtast)
      : phi_(t.phi.data()),
        felder_(static_cast<std::size_t>(n_abtast + 1) * breite),
        werte_(2 * felder_) {
    const int p_max = n_abtast * n_ordnung_max;
    // Counting sort of the pairs (k, n), packed as k·256 + n, by the product n·k. ende[p]
    // first counts, then runs as the insertion point and finally marks the end of bucket p.
    std::vector<std::uint32_t> speicher(static_cast<std::size_t>(p_max + 1) +
                                        static_cast<std::size_t>(n_abtast + 1) * n_ordnung_max);
    const std::span<std::uint32_t> ende(speicher.data(), static_cast<std::size_t>(p_max + 1));
    const std::span<std::uint32_t> paare(speicher.data() + ende.size(),
                                         speicher.size() - ende.size());
    for (int k = 0; k <= n_abtast; ++k) {
      for (int n = 1; n <= n_ordnung_max; ++n) {
        ++ende[static_cast<std::size_t>(n * k)];
      }
    }
    std::uint32_t summe = 0;
    for (std::uint32_t& e : ende) {
      const std::uint32_t anzahl = e;
      e = summe;
      summe += anzahl;
    }
    for (int k = 0; k <= n_abtast; ++k) {
      for (int n = 1; n <= n_ordnung_max; ++n) {
        paare[ende[static_cast<std::size_t>(n * k)]++] = static_cast<std::uint32_t>(k * 256 + n);
      }
    }
    std::uint32_t anfang = 0;
    for (const std::uint32_t e : ende) {
      for (std::uint32_t q = anfang; q < e; ++q) {
        fuellen(paare, anfang, q);
      }
      anfang = e;
    }
  }

  TSegmentEnden segment(int i, int j) const {
    return {&werte_[index(i)], &werte_[felder_ + index(i)], &werte_[index(j)],
            &werte_[felder_ + index(j)]};
  }

 private:
  static constexpr std::size_t breite = n_ordnung_max + 1;

  static std::size_t index(int k, int n = 0) {
    return static_cast<std::size_t>(k) * breite + static_cast<std::size_t>(n);
  }
  static int k_von(std::uint32_t paar) { return static_cast<int>(paar / 256); }
  static int n_von(std::uint32_t paar) { return static_cast<int>(paar % 256); }
  long double argument(std::uint32_t paar) const { return ld(n_von(paar)) * phi_[k_von(paar)]; }

  static bool bitgleich(long double x, long double y) { return std::memcmp(&x, &y, 10) == 0; }

  // Pair q of a product takes the values of an earlier pair with the same argument, or
  // computes them.
  void fuellen(std::span<const std::uint32_t> paare, std::uint32_t erstes, std::uint32_t q) {
    const long double x = argument(paare[q]);
    const std::size_t ziel = index(k_von(paare[q]), n_von(paare[q]));
    for (std::uint32_t r = erstes; r < q; ++r) {
      if (bitgleich(argument(paare[r]), x)) {
        const std::size_t quelle = index(k_von(paare[r]), n_von(paare[r]));
        werte_[ziel] = werte_[quelle];
        werte_[felder_ + ziel] = werte_[felder_ + quelle];
        return;
      }
    }
    werte_[ziel] = sinl(x);
    werte_[felder_ + ziel] = cosl(x);
  }

  const long double* phi_;
  std::size_t felder_;
  std::vector<long double> werte_;  // sines, then cosines, row k at k·201
};

// Step 3: the segments i = 0..n_abtast − 1 in ascending order, on shared sines and cosines.
// Bit for bit the same as segment_integrieren(i, i + 1) one after the other.
void abtastwerte_integrieren(TAnalyseTabellen& t, int n_abtast) {
  for (int n = 0; n <= n_ordnung_max; ++n) {
    t.a[n] = 0;
  }
  for (int n = 1; n <= n_ordnung_max; ++n) {
    t.b[n] = 0;
  }
  if (n_abtast < 1) {
    return;
  }
  const TWinkelTafel winkel(t, n_abtast);
  for (int i = 0; i < n_abtast; ++i) {
    segment_addieren(t, i, i + 1, winkel.segment(i, i + 1));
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
  stuetzstelle_berechnen(t.phi[i], bei_i);
  stuetzstelle_berechnen(t.phi[j], bei_j);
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
