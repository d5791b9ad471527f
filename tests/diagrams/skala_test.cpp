// The own characteristic's y scale: the step of 1, 2 or 5 × 10^k for the largest value, its
// text on the axes, and which values it is made for.
#include "diagrams/skala.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace fk {
namespace {

// The expected step as the compiler reads its decimal literal, rounded once.
struct TFall {
  long double betrag;
  long double wert;
  int ziffer, exponent;
  const char* text;
};

TEST(Skala, StepOfOneTwoOrFiveAtOrAboveTheLargestValue) {
  const long double inf = std::numeric_limits<long double>::infinity();
  const TFall faelle[] = {
      // within ±1 and at least 0.1: the fifteen curves' axes
      {0.1L, 1, 1, 0, "1"},
      {0.45L, 1, 1, 0, "1"},
      {1, 1, 1, 0, "1"},
      // nothing to show, or nothing finite: ±1 as well
      {0, 1, 1, 0, "1"},
      {3e-4950L, 1, 1, 0, "1"},
      {inf, 1, 1, 0, "1"},
      {std::numeric_limits<long double>::quiet_NaN(), 1, 1, 0, "1"},
      // above 1: the next step, a value exactly on a step keeps it
      {1.0000000001L, 2, 2, 0, "2"},
      {2, 2, 2, 0, "2"},
      {3.2L, 5, 5, 0, "5"},
      {5.5L, 10, 1, 1, "10"},
      {1998.2L, 2000, 2, 3, "2000"},
      {2981.0L, 5000, 5, 3, "5000"},
      {5000.5L, 1e4L, 1, 4, "1·10^4"},
      {1.2e4L, 2e4L, 2, 4, "2·10^4"},
      // below 0.1: scaled up, down to the decimal point's third place in plain digits
      {0.0999L, 0.1L, 1, -1, "0.1"},
      {0.05L, 0.05L, 5, -2, "0.05"},
      {0.011L, 0.02L, 2, -2, "0.02"},
      {0.002L, 0.002L, 2, -3, "0.002"},
      {0.0021L, 0.005L, 5, -3, "0.005"},
      {0.0007L, 0.001L, 1, -3, "0.001"},
      {0.0004L, 5e-4L, 5, -4, "5·10^-4"},
      {1.5e-20L, 2e-20L, 2, -20, "2·10^-20"},
  };
  for (const TFall& f : faelle) {
    const TSkala s = skala_fuer(f.betrag);
    EXPECT_EQ(s.wert, f.wert) << f.text;
    EXPECT_EQ(s.ziffer, f.ziffer) << f.text;
    EXPECT_EQ(s.exponent, f.exponent) << f.text;
    EXPECT_EQ(skala_text(s), f.text);
  }
}

// Around every step from 10^-27 to 5·10^27 (where a decimal is read exactly rounded) a value
// just above it takes the next one, a value on it or just below it that one.
TEST(Skala, EveryStepIsTheSmallestThatHoldsTheValue) {
  const int ziffern[] = {1, 2, 5};
  int gesehen = 0;
  for (int exponent = -27; exponent <= 27; ++exponent) {
    for (int i = 0; i < 3; ++i) {
      // The step as a decimal read once (the compiler's and strtold's rounding agree).
      const std::string dezimal = std::to_string(ziffern[i]) + "e" + std::to_string(exponent);
      const long double stufe = std::strtold(dezimal.c_str(), nullptr);
      if (stufe >= 0.1L && stufe <= 1) continue;  // within the fifteen curves' axes
      const TSkala auf = skala_fuer(stufe);
      EXPECT_EQ(auf.wert, stufe) << dezimal;
      EXPECT_EQ(auf.ziffer, ziffern[i]) << dezimal;
      EXPECT_EQ(auf.exponent, exponent) << dezimal;
      const TSkala darunter = skala_fuer(stufe * (1 - 1e-15L));
      EXPECT_EQ(darunter.wert, stufe) << dezimal;
      const TSkala darueber = skala_fuer(stufe * (1 + 1e-15L));
      EXPECT_GT(darueber.wert, stufe) << dezimal;
      EXPECT_EQ(darueber.ziffer, ziffern[(i + 1) % 3]) << dezimal;
      ++gesehen;
    }
  }
  EXPECT_EQ(gesehen, 55 * 3 - 4);  // 0.1, 0.2, 0.5 and 1 left out
}

// Far out the steps keep their digit and exponent, their values within a unit or two of the
// last place; beyond long double's range no step holds the value.
TEST(Skala, FarStepsAndTheEndOfTheRange) {
  const TFall faelle[] = {
      {3e2399L, 5e2399L, 5, 2399, "5·10^2399"},
      {1.5e-300L, 2e-300L, 2, -300, "2·10^-300"},
      {1.1e-4890L, 2e-4890L, 2, -4890, "2·10^-4890"},
      {1.1e4932L, 1, 1, 0, "1"},  // 2·10^4932 is not finite
  };
  for (const TFall& f : faelle) {
    const TSkala s = skala_fuer(f.betrag);
    EXPECT_LE(std::fabs(s.wert - f.wert), 2e-19L * f.wert) << f.text;
    if (f.ziffer != 1 || f.exponent != 0) {
      EXPECT_GE(s.wert, f.betrag) << f.text;
    }
    EXPECT_EQ(s.ziffer, f.ziffer) << f.text;
    EXPECT_EQ(s.exponent, f.exponent) << f.text;
    EXPECT_EQ(skala_text(s), f.text);
  }
}

TKennlinie linie(long double (*f)(long double)) { return {f, {}, {}}; }

// Made for the values in the driven band, the same for sine and cosine; values outside the
// band, large or not even defined there, do not count.
TEST(Skala, MadeForTheDrivenBandOnly) {
  const TKennlinie e8 = linie([](long double x) { return std::exp(8 * x); });
  EXPECT_EQ(eigene_skala(e8, {}).wert, 5000);               // e^8 ≈ 2981 at x = 1
  EXPECT_EQ(eigene_skala(e8, {0.5L, 0.45L}).wert, 2000);    // e^7.6 ≈ 1998 at 0.95
  EXPECT_EQ(eigene_skala(e8, {0.25L, -0.7L}).wert, 0.05L);  // e^−3.6 ≈ 0.027 at −0.45
  const TKennlinie aussen = linie([](long double x) { return std::fabs(x) > 0.5L ? 100 * x : x; });
  EXPECT_EQ(eigene_skala(aussen, {0.5L, 0}).wert, 1);
  EXPECT_EQ(eigene_skala(aussen, {0.6L, 0}).wert, 100);
  const TKennlinie wurzel = linie([](long double x) { return -3 * std::sqrt(x); });
  EXPECT_EQ(eigene_skala(wurzel, {0.4L, 0.5L}).wert, 5);  // 3·√0.9 ≈ 2.85; NaN below 0
  // A value only between the drawn points (a peak 0.001 wide at 0.3) is not drawn, and the
  // scale is made for what is.
  const TKennlinie spitze =
      linie([](long double x) { return std::fabs(x - 0.3L) < 0.0005L ? 50.0L : 0.5L * x; });
  EXPECT_EQ(eigene_skala(spitze, {}).wert, 1);
}

}  // namespace
}  // namespace fk
