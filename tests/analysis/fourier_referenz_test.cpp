// The closed-form rows against the Fourier series of kurven_wert(sin φ) and kurven_wert(cos φ),
// found here independently by Gauss-Legendre quadrature.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "analysis/formelwerte.h"
#include "analysis/koeffizienten.h"
#include "model/kurven.h"
#include "pruefhilfen.h"

namespace fk {
namespace {

constexpr int gl_punkte = 20;

// Nodes and weights of the 20-point Gauss-Legendre rule on [−1, 1], by Newton's method on P20.
struct GaussLegendre {
  std::array<long double, gl_punkte> x{}, w{};
  GaussLegendre() {
    for (int i = 0; i < gl_punkte; ++i) {
      long double z = std::cos(pi_l * (i + 0.75L) / (gl_punkte + 0.5L));
      long double ableitung = 0;
      for (int schritt = 0; schritt < 100; ++schritt) {
        long double p0 = 1, p1 = z;
        for (int k = 2; k <= gl_punkte; ++k) {
          const long double p2 = ((2 * k - 1) * z * p1 - (k - 1) * p0) / k;
          p0 = p1;
          p1 = p2;
        }
        ableitung = gl_punkte * (z * p1 - p0) / (z * z - 1);
        const long double neu = z - p1 / ableitung;
        const bool fertig = std::fabs(neu - z) < 1e-19L;
        z = neu;
        if (fertig) {
          break;
        }
      }
      x[i] = z;
      w[i] = 2 / ((1 - z * z) * ableitung * ableitung);
    }
  }
};

// Every kink and jump of the fifteen curves under sin φ or cos φ lies on a multiple of π/6
// (x = 0, ±0.5, ±1), so the period is cut into twelve panels there, each into 16 pieces: at
// n = 200 a piece holds about one oscillation, which the 20-point rule integrates to
// well below 1e-20.
struct Quadratur {
  std::vector<long double> phi, gewicht;
  Quadratur() {
    const GaussLegendre gl;
    constexpr int teile = 12 * 16;
    const long double h = 2 * pi_l / teile;
    for (int s = 0; s < teile; ++s) {
      const long double mitte = (s + 0.5L) * h;
      for (int i = 0; i < gl_punkte; ++i) {
        phi.push_back(mitte + 0.5L * h * gl.x[i]);
        gewicht.push_back(0.5L * h * gl.w[i]);
      }
    }
  }
};

const Quadratur& quadratur() {
  static const Quadratur q;
  return q;
}

struct Referenz {
  std::vector<long double> y;  // kurven_wert at the quadrature nodes
  Referenz(int kurve, Eingang eingang) {
    for (long double phi : quadratur().phi) {
      const long double x = eingang == Eingang::sinus ? std::sin(phi) : std::cos(phi);
      y.push_back(kurven_wert(static_cast<std::uint8_t>(kurve), x));
    }
  }
  // (1/π)·∫ y·cos nφ dφ for n >= 1, (1/2π)·∫ y dφ for n = 0
  long double a(int n) const {
    long double s = 0;
    for (std::size_t i = 0; i < y.size(); ++i) {
      s += quadratur().gewicht[i] * y[i] * std::cos(n * quadratur().phi[i]);
    }
    return n == 0 ? s / (2 * pi_l) : s / pi_l;
  }
  long double b(int n) const {
    long double s = 0;
    for (std::size_t i = 0; i < y.size(); ++i) {
      s += quadratur().gewicht[i] * y[i] * std::sin(n * quadratur().phi[i]);
    }
    return s / pi_l;
  }
  long double effektivwert() const {
    long double s = 0;
    for (std::size_t i = 0; i < y.size(); ++i) {
      s += quadratur().gewicht[i] * y[i] * y[i];
    }
    return std::sqrt(s / (2 * pi_l));
  }
  // Harmonics against the whole alternating part, over the complete series: the alternating
  // power is RMS² − a[0]², the fundamental's (a[1]² + b[1]²)/2.
  long double klirrfaktor() const {
    const long double wechsel = effektivwert() * effektivwert() - a(0) * a(0);
    const long double grund = (a(1) * a(1) + b(1) * b(1)) / 2;
    return std::sqrt((wechsel - grund) / wechsel);
  }
};

struct Fall {
  int kurve;
  Eingang eingang;
};

std::string fallname(const testing::TestParamInfo<Fall>& info) {
  return "Kurve" + std::to_string(info.param.kurve) +
         (info.param.eingang == Eingang::sinus ? "Sinus" : "Kosinus");
}

std::vector<Fall> geschlossene_kurven() {
  std::vector<Fall> faelle;
  for (int kurve = 1; kurve <= 15; ++kurve) {
    if (kurve != 9 && kurve != 15) {
      faelle.push_back({kurve, Eingang::sinus});
      faelle.push_back({kurve, Eingang::kosinus});
    }
  }
  return faelle;
}

class GeschlosseneForm : public testing::TestWithParam<Fall> {};

// The written coefficients agree with the quadrature to 1e-17 (they are of order 1 to 1e-5;
// a wrong sign, index or factor is off by far more). Entries a row does not name stay 0 and
// must then be 0 in truth as well, so every order listed is checked in both tables.
TEST_P(GeschlosseneForm, KoeffizientenSindDieFourierreihe) {
  const Fall f = GetParam();
  TAnalyseTabellen t;
  formelwerte_setzen(t, static_cast<std::uint8_t>(f.kurve), f.eingang);
  const Referenz ref(f.kurve, f.eingang);
  std::vector<int> ordnungen;
  for (int n = 0; n <= 30; ++n) {
    ordnungen.push_back(n);
  }
  for (int n : {63, 99, 100, 101, 150, 197, 199, 200}) {
    ordnungen.push_back(n);
  }
  constexpr long double toleranz = 1e-17L;
  for (int n : ordnungen) {
    EXPECT_LANG_NAHE(t.a[n], ref.a(n), toleranz) << "a[" << n << "]";
    if (n > 0) {
      EXPECT_LANG_NAHE(t.b[n], ref.b(n), toleranz) << "b[" << n << "]";
    }
  }
}

// The RMS values the rows store are the true ones; the stored decimal distortion factors are
// the true ones to the digits given (0.399, 0.435, 0.1203, 0.316, 0.454).
TEST_P(GeschlosseneForm, GespeicherteKennwerteStimmen) {
  const Fall f = GetParam();
  TAnalyseTabellen t;
  const TKennwerte k = formelwerte_setzen(t, static_cast<std::uint8_t>(f.kurve), f.eingang);
  const Referenz ref(f.kurve, f.eingang);
  if (k.effektivwert != 0) {
    EXPECT_LANG_NAHE(k.effektivwert, ref.effektivwert(), 1e-17L);
  }
  if (k.klirrfaktor != 0) {
    const long double halbe_stelle = f.kurve == 8 ? 0.5e-4L : 0.5e-3L;
    EXPECT_LANG_NAHE(k.klirrfaktor, ref.klirrfaktor(), halbe_stelle);
  }
}

// After the whole run the factor of every curve with a closed form is the true one: exactly
// 0 without distortion or without fundamental, to the stored digits otherwise, and for the
// curves worked out from 200 coefficients within the series' truncation.
TEST_P(GeschlosseneForm, KlirrfaktorNachDerAnalyse) {
  const Fall f = GetParam();
  TAnalyseTabellen t = test::abgetastet(f.kurve, f.eingang);
  const TKennwerte k =
      koeffizienten_berechnen(t, static_cast<std::uint8_t>(f.kurve), f.eingang, n_abtast_max);
  const Referenz ref(f.kurve, f.eingang);
  switch (f.kurve) {
    case 1:
    case 4:  // no fundamental: shown as ENTFÄLLT
    case 10:
    case 12:
      EXPECT_EQ(k.klirrfaktor, 0);
      break;
    default:
      // Curve 6 from 200 orders: the pulse's 1/n² tail beyond them is worth 0.0014.
      EXPECT_LANG_NAHE(k.klirrfaktor, ref.klirrfaktor(), f.kurve == 6 ? 2e-3L : 5e-4L);
  }
}

INSTANTIATE_TEST_SUITE_P(AlleGeschlossenenKurven, GeschlosseneForm,
                         testing::ValuesIn(geschlossene_kurven()), fallname);

TEST(GeschlosseneFormOrdnung201, UngeradeReihenSchreibenAuchDasLetzteGlied) {
  TAnalyseTabellen t;
  formelwerte_setzen(t, 5, Eingang::sinus);
  EXPECT_LANG_NAHE(t.b[201], 4 / (201 * pi_l), 1e-21L);
  EXPECT_LANG_NAHE(t.b[201], Referenz(5, Eingang::sinus).b(201), 1e-17L);
  formelwerte_setzen(t, 5, Eingang::kosinus);
  EXPECT_LANG_NAHE(t.a[201], Referenz(5, Eingang::kosinus).a(201), 1e-17L);
}

TEST(GeschlosseneFormOhneReihe, Kurven9Und15UndUnbekannteSchreibenNichts) {
  for (int kurve : {9, 15, 0, 16}) {
    for (Eingang e : {Eingang::sinus, Eingang::kosinus}) {
      TAnalyseTabellen t;
      const TKennwerte k = formelwerte_setzen(t, static_cast<std::uint8_t>(kurve), e);
      EXPECT_EQ(k.effektivwert, 0);
      EXPECT_EQ(k.klirrfaktor, 0);
      for (int n = 0; n <= 201; ++n) {
        ASSERT_EQ(t.a[n], 0) << "Kurve " << kurve << " a[" << n << "]";
        ASSERT_EQ(t.b[n], 0) << "Kurve " << kurve << " b[" << n << "]";
      }
    }
  }
}

}  // namespace
}  // namespace fk
