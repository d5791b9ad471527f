/*
 * Checks how the analysis tables are reset and how an output curve is sampled into them. A reset
 * clears the coefficients and samples and lays the phase grid for a given number of intervals.
 * Each sampling test first resets with 288 intervals, so sample k belongs to the phase k·π/144 and
 * sample 72 to a quarter period. Grid phases are compared bit for bit where they must be exact,
 * sampled values with a small tolerance where rounding enters.
 */
#include "model/tabellen.h"

#include <gtest/gtest.h>

#include "gemeinsam/nahe.h"
#include "model/kurven.h"

namespace fk {
namespace {

using test::bitgleich;

TEST(Tabellen, ZuruecksetzenLeertKoeffizientenUndAbtastwerteAberNichtOrdnung201) {
  TAnalyseTabellen t;
  t.a.fill(7);
  t.b.fill(7);
  t.y_abtast.fill(7);
  tabellen_zuruecksetzen(t, 288);
  for (int n = 0; n <= 200; ++n) {
    EXPECT_EQ(t.a[n], 0) << n;
  }
  for (int n = 1; n <= 200; ++n) {
    EXPECT_EQ(t.b[n], 0) << n;
  }
  for (int k = 0; k <= 288; ++k) {
    EXPECT_EQ(t.y_abtast[k], 0) << k;
  }
  // Index 201 lies just past the cleared range and must keep its 7, so the reset may not simply
  // fill the whole array.
  EXPECT_EQ(t.a[201], 7);
  EXPECT_EQ(t.b[201], 7);
}

TEST(Tabellen, PhasenrasterEndetGenauBeiDerKonstantenZweiPi) {
  TAnalyseTabellen t;
  tabellen_zuruecksetzen(t, 288);
  EXPECT_TRUE(bitgleich(t.phi[0], 0.0L));
  EXPECT_TRUE(bitgleich(t.phi[288], 6.283185307179586477L));
  EXPECT_TRUE(bitgleich(t.phi[288], 2 * pi_l));
  EXPECT_TRUE(bitgleich(t.phi[144], pi_l));
  const long double schritt = pi_l / 144;
  for (int k = 1; k <= 288; ++k) {
    // a few units in the last place of values up to 2π
    EXPECT_LANG_NAHE(t.phi[k] - t.phi[k - 1], schritt, 4e-18L) << k;
  }
}

TEST(Tabellen, RasterpunktGleichAbtastphaseDerZeitdiagramme) {
  TAnalyseTabellen t;
  tabellen_zuruecksetzen(t, 288);
  for (int k = 0; k <= 288; ++k) {
    EXPECT_TRUE(bitgleich(t.phi[k], abtast_phase(k))) << k;
    // Multiplying by π before dividing by 144 is part of the expectation: k·(π/144) can round
    // differently in the last bit.
    EXPECT_TRUE(bitgleich(abtast_phase(k), (static_cast<long double>(k) * pi_l) / 144)) << k;
  }
}

TEST(Tabellen, UnzulaessigeIntervallzahlBleibtImRaster) {
  TAnalyseTabellen soll;
  tabellen_zuruecksetzen(soll, 288);
  TAnalyseTabellen t;
  tabellen_zuruecksetzen(t, 100000);  // the grid holds 289 points: treated as 288
  EXPECT_EQ(t.phi, soll.phi);
  tabellen_zuruecksetzen(t, 0);  // no division by zero: one interval
  EXPECT_EQ(t.phi[0], 0);
  EXPECT_TRUE(bitgleich(t.phi[1], 2 * pi_l));
}

TEST(Abtastung, UrsprungsgeradeMitSinus) {
  TAnalyseTabellen t;
  tabellen_zuruecksetzen(t, 288);
  ausgang_abtasten(t, 1, Eingang::sinus);
  EXPECT_EQ(t.y_abtast[0], 0);
  EXPECT_EQ(t.y_abtast[72], 1);
  EXPECT_EQ(t.y_abtast[216], -1);
  // pi_l is a rounded π, so its sine is a tiny nonzero number and needs a tolerance, unlike the
  // peaks at samples 72 and 216.
  EXPECT_LANG_NAHE(t.y_abtast[144], 0, 1e-18L);
  EXPECT_LANG_NAHE(t.y_abtast[288], 0, 1e-18L);
  EXPECT_LANG_NAHE(t.y_abtast[24], 0.5L, 1e-18L);
}

TEST(Abtastung, KomparatorMitKosinus) {
  TAnalyseTabellen t;
  tabellen_zuruecksetzen(t, 288);
  ausgang_abtasten(t, 6, Eingang::kosinus);
  EXPECT_EQ(t.y_abtast[0], 1);
  EXPECT_EQ(t.y_abtast[144], 0);
  EXPECT_EQ(t.y_abtast[288], 1);
  // cos φ >= 0.5 for φ <= π/3 (sample 48); the sample on the boundary may round either way.
  EXPECT_EQ(t.y_abtast[47], 1);
  EXPECT_EQ(t.y_abtast[49], 0);
  // The output switches on again at 5π/3, which is sample 240, so its two neighbours are checked
  // and 240 itself is left out.
  EXPECT_EQ(t.y_abtast[239], 0);
  EXPECT_EQ(t.y_abtast[241], 1);
}

TEST(Abtastung, EingangsphaseNachAuswahlIndex) {
  EXPECT_EQ(eingang_aus_index(0), Eingang::sinus);
  EXPECT_EQ(eingang_aus_index(1), Eingang::kosinus);
  EXPECT_EQ(eingang_aus_index(5), Eingang::kosinus);
  EXPECT_EQ(eingang_aus_index(-1), Eingang::kosinus);
}

}  // namespace
}  // namespace fk
