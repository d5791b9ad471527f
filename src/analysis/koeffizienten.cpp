#include "analysis/koeffizienten.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "analysis/formelwerte.h"
#include "analysis/konstanten.h"

namespace fk {

namespace {

long double ld(int n) { return static_cast<long double>(n); }

// sin nφ and cos nφ of one grid point, n = 1..200, with nφ formed as the product n·φ.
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

// The exact Fourier integrals of the straight segment y = yi + m·(φ − φi) over φi..φj, by parts:
//   a[0] += (φj − φi)·(yj + yi)/(4π)
//   a[n] += (yj·sin nφj − yi·sin nφi)/(nπ) + m·(cos nφj − cos nφi)/(n²π)
//   b[n] += (yi·cos nφi − yj·cos nφj)/(nπ) + m·(sin nφj − sin nφi)/(n²π)
// followed by the cleanup, a[0] included.
void segment_addieren(TAnalyseTabellen& t, int i, int j, const TStuetzstelle& bei_i,
                      const TStuetzstelle& bei_j) {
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
      t.a[n] = ((yj * bei_j.s[n] - yi * bei_i.s[n]) / n_pi + t.a[n]) +
               m * (bei_j.c[n] - bei_i.c[n]) / n2_pi;
      t.b[n] = ((yi * bei_i.c[n] - yj * bei_j.c[n]) / n_pi + t.b[n]) +
               m * (bei_j.s[n] - bei_i.s[n]) / n2_pi;
    }
  }
  aufraeumen(t.a[0]);
  koeffizienten_aufraeumen(t);
}

// sin and cos of every distinct argument, each computed once per run. The products n·phi[k]
// repeat bit for bit across the grid (phi[2k] is exactly 2·phi[k], so n·phi[2k] = 2n·phi[k],
// and many other products round to the same value): about 27 000 distinct values among the
// 57 800 of the 289 × 200 table. An open-addressing table keyed by the argument's bits.
class TWinkelSpeicher {
 public:
  explicit TWinkelSpeicher(std::size_t hoechstens) {
    std::size_t plaetze = 1;
    while (plaetze < 2 * hoechstens) {
      plaetze *= 2;
    }
    maske_ = plaetze - 1;
    index_.assign(plaetze, 0);
    eintraege_.reserve(hoechstens);
  }

  void holen(long double x, long double& s, long double& c) {
    const Schluessel k = schluessel(x);
    std::size_t platz = streuwert(k) & maske_;
    while (index_[platz] != 0) {
      const Eintrag& e = eintraege_[index_[platz] - 1];
      if (e.schluessel.mantisse == k.mantisse && e.schluessel.exponent == k.exponent) {
        s = e.s;
        c = e.c;
        return;
      }
      platz = (platz + 1) & maske_;
    }
    s = sinl(x);
    c = cosl(x);
    eintraege_.push_back(Eintrag{k, s, c});
    index_[platz] = static_cast<std::uint32_t>(eintraege_.size());
  }

 private:
  struct Schluessel {
    std::uint64_t mantisse = 0;
    std::uint16_t exponent = 0;  // with the sign bit
  };
  struct Eintrag {
    Schluessel schluessel;
    long double s = 0;
    long double c = 0;
  };

  static Schluessel schluessel(long double x) {
    static_assert(sizeof(long double) >= 10, "80-bit extended precision expected");
    Schluessel k;
    std::memcpy(&k.mantisse, &x, sizeof k.mantisse);
    std::memcpy(&k.exponent, reinterpret_cast<const unsigned char*>(&x) + 8, sizeof k.exponent);
    return k;
  }
  static std::size_t streuwert(const Schluessel& k) {
    const std::uint64_t h = (k.mantisse ^ (std::uint64_t{k.exponent} << 48)) * 0x9E3779B97F4A7C15u;
    return static_cast<std::size_t>(h >> 32);
  }

  std::size_t maske_ = 0;
  std::vector<std::uint32_t> index_;
  std::vector<Eintrag> eintraege_;
};

void stuetzstelle_holen(TWinkelSpeicher& speicher, long double phi, TStuetzstelle& p) {
  for (int n = 1; n <= n_ordnung_max; ++n) {
    speicher.holen(ld(n) * phi, p.s[n], p.c[n]);
  }
}

// Step 3: the 288 segments in ascending order, each grid point's sines and cosines shared by
// the two segments that meet there. Bit for bit the same as segment_integrieren(i, i + 1) for
// i = 0..n_abtast − 1.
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
  TWinkelSpeicher speicher(static_cast<std::size_t>(n_abtast + 1) * n_ordnung_max);
  TStuetzstelle links;
  TStuetzstelle rechts;
  stuetzstelle_holen(speicher, t.phi[0], links);
  for (int i = 0; i < n_abtast; ++i) {
    stuetzstelle_holen(speicher, t.phi[i + 1], rechts);
    segment_addieren(t, i, i + 1, links, rechts);
    std::swap(links, rechts);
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
  segment_addieren(t, i, j, bei_i, bei_j);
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
