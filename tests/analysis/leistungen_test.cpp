/*
 * Checks the power values and the distortion factor relative to the fundamental against
 * closed-form results. Most cases sample a curve and compute its coefficients first, then pass the
 * tables and characteristic values on; two cases set the first-order coefficients by hand to
 * isolate one rule. Tolerances apply where rounding enters, exact comparison elsewhere.
 */
#include "analysis/leistungen.h"

#include <gtest/gtest.h>

#include <cmath>

#include "analysis/koeffizienten.h"
#include "pruefhilfen.h"

namespace fk {
namespace {

struct Lauf {
  TAnalyseTabellen t;
  TKennwerte k;
};

Lauf analysiert(int kurve, Eingang e) {
  Lauf l{test::abgetastet(kurve, e), {}};
  // Fills the coefficients in l.t in place from the samples, so the sampling above has to come
  // first.
  l.k = koeffizienten_berechnen(l.t, static_cast<std::uint8_t>(kurve), e, n_abtast_max);
  return l;
}

TEST(Leistungen, UrsprungsgeradeIstReinOhmsch) {
  for (Eingang e : {Eingang::sinus, Eingang::kosinus}) {
    const Lauf l = analysiert(1, e);
    const TLeistungen p = leistungen_berechnen(l.t, l.k, e);
    EXPECT_LANG_NAHE(p.S, 0.5L, 1e-18L);
    EXPECT_EQ(p.P, 0.5L);
    EXPECT_GE(p.Q, 0);  // a rounding residue at most
    // The root magnifies rounding: 1e-19 left over in S² − P² already gives a Q of about 3e-10.
    EXPECT_LT(p.Q, 1e-9L);
  }
}

// RMS 1/2 times 1/√2 gives S = √2/4, b[1] = 1/2 gives P = 1/4, hence Q = √(1/8 − 1/16) = 1/4.
TEST(Leistungen, Einweggleichrichtung) {
  const Lauf l = analysiert(3, Eingang::sinus);
  const TLeistungen p = leistungen_berechnen(l.t, l.k, Eingang::sinus);
  EXPECT_LANG_NAHE(p.S, std::sqrt(2.0L) / 4, 1e-18L);
  EXPECT_EQ(p.P, 0.25L);
  EXPECT_LANG_NAHE(p.Q, 0.25L, 1e-18L);
}

TEST(Leistungen, WirkleistungNurAusDerGleichphasigenGrundwelle) {
  TAnalyseTabellen t;
  t.a[1] = 0.3L;
  t.b[1] = 0.7L;
  const TKennwerte k{0.9L, 0};
  EXPECT_EQ(leistungen_berechnen(t, k, Eingang::sinus).P, 0.35L);
  EXPECT_EQ(leistungen_berechnen(t, k, Eingang::kosinus).P, 0.15L);
}

// S = 0.1/√2 ≈ 0.07 lies below P = 0.5, so S² − P² is negative and its root would be NaN.
TEST(Leistungen, NegativerRadikandGibtKeineBlindleistung) {
  TAnalyseTabellen t;
  t.b[1] = 1;
  const TLeistungen p = leistungen_berechnen(t, TKennwerte{0.1L, 0}, Eingang::sinus);
  EXPECT_EQ(p.Q, 0);
  EXPECT_FALSE(std::isnan(p.Q));
}

TEST(KlirrBezogenAufGrundwelle, OberwellenGegenGrundwelle) {
  EXPECT_LANG_NAHE(*klirr_bezogen_auf_grundwelle(analysiert(11, Eingang::sinus).t), 1.0L / 3,
                   1e-18L);
  // Harmonic 0.125 over fundamental 0.75; the DC component does not count.
  EXPECT_LANG_NAHE(*klirr_bezogen_auf_grundwelle(analysiert(14, Eingang::kosinus).t), 1.0L / 6,
                   1e-18L);
  EXPECT_EQ(*klirr_bezogen_auf_grundwelle(analysiert(1, Eingang::sinus).t), 0);
  // Square wave, b[n] = b[1]/n for odd n: √(Σ 1/n², n = 3, 5, …, 199) over the 200 orders
  // (√(π²/8 − 1) = 0.48343 for the complete series).
  long double summe = 0;
  for (int n = 3; n <= 199; n += 2) {
    summe += 1.0L / (static_cast<long double>(n) * n);
  }
  EXPECT_LANG_NAHE(*klirr_bezogen_auf_grundwelle(analysiert(5, Eingang::sinus).t), std::sqrt(summe),
                   1e-17L);
}

TEST(KlirrBezogenAufGrundwelle, OhneGrundwelleLeer) {
  for (int kurve : {4, 10, 12}) {
    EXPECT_FALSE(klirr_bezogen_auf_grundwelle(analysiert(kurve, Eingang::sinus).t).has_value());
  }
}

}  // namespace
}  // namespace fk
