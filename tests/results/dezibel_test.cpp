// The dB view's numbers: magnitude in dB with the scale's bottom, the phase of the sine form,
// the level text, and the pixel rows of both charts.
#include "results/dezibel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "results/spektrum_db.h"

namespace fk {
namespace {

TEST(Dezibel, BetragMitDerUnterenGrenzeDerSkala) {
  struct Fall {
    long double a, b;
    std::optional<long double> db;
  };
  const Fall faelle[] = {
      {0, 1, 0},          // 1 A
      {0.6L, -0.8L, 0},   // magnitude of both parts: 1
      {0.01L, 0, -40},    // 1 % of 1 A
      {0, -0.001L, -60},  //
      {2, 0, 20 * std::log10(2.0L)},
      {1e-12L, 0, std::nullopt},  // the table's zero: no bar
      {0, 0, std::nullopt},
      {1.0000001e-12L, 0, -240 + 20 * std::log10(1.0000001L)},  // just above the bottom
  };
  for (const Fall& f : faelle) {
    const std::optional<long double> db = betrag_db(f.a, f.b);
    ASSERT_EQ(db.has_value(), f.db.has_value()) << f.a << " " << f.b;
    if (db) {
      EXPECT_NEAR(static_cast<double>(*db), static_cast<double>(*f.db), 1e-12) << f.a;
    }
  }
}

// a·cos nφ + b·sin nφ = c·sin(nφ + φ): φ = atan2(a, b), -180 < φ <= 180.
TEST(Dezibel, PhaseDerSinusform) {
  struct Fall {
    long double a, b, grad;
  };
  const Fall faelle[] = {
      {0, 1, 0},    {1, 0, 90}, {0, -1, 180},   {-0.0L, -1, 180},  // never -180
      {-1, 0, -90}, {1, 1, 45}, {-1, -1, -135}, {0, 0, 0},        {std::sqrt(3.0L), 1, 60},
  };
  for (const Fall& f : faelle) {
    EXPECT_NEAR(static_cast<double>(phase_grad(f.a, f.b)), static_cast<double>(f.grad), 1e-12)
        << f.a << " " << f.b;
  }
}

TEST(Dezibel, PegelTextUndVerhaeltnis) {
  EXPECT_EQ(db_format(-12.54L), "-12.5");
  EXPECT_EQ(db_format(-0.04L), "0.0");
  EXPECT_EQ(db_format(6.0206L), "6.0");
  EXPECT_EQ(db_format(-238.44L), "-238.4");
  EXPECT_FALSE(verhaeltnis_db(0));
  ASSERT_TRUE(verhaeltnis_db(0.1L));
  EXPECT_NEAR(static_cast<double>(*verhaeltnis_db(0.1L)), -20, 1e-15);
}

// 1 pixel per dB with 0 dB at row 440; 22 pixels per 30°, zero at row 560; a value off the
// scale stays at the frame's edge.
TEST(Dezibel, ZeilenDerBeidenDiagramme) {
  EXPECT_EQ(db_zeile(0), 440);
  EXPECT_EQ(db_zeile(-240), 680);
  EXPECT_EQ(db_zeile(20), 420);
  EXPECT_EQ(db_zeile(-40.5L), 480);  // tie to even
  EXPECT_EQ(db_zeile(-41.5L), 482);
  EXPECT_EQ(db_zeile(1e9L), 400);
  EXPECT_EQ(phase_zeile(180), 428);
  EXPECT_EQ(phase_zeile(-90), 626);
  EXPECT_EQ(phase_zeile(45), 527);  // 33 pixels
}

}  // namespace
}  // namespace fk
