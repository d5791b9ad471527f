// The table of the 288 grid angles against sin and cos worked out in quadruple precision:
// every entry must be that value rounded to long double.
#include "analysis/gitterwinkel.h"

#include <gtest/gtest.h>

#include <cmath>

#include "pruefhilfen.h"
#include "vierfach.h"

namespace fk {
namespace {

TEST(Gitterwinkel, JederWertIstKorrektGerundet) {
  const TGitterWinkel& w = gitterwinkel();
  for (int m = 0; m < n_abtast_max; ++m) {
    const auto sin_soll = static_cast<long double>(test::gitter_sin(m));
    const auto cos_soll = static_cast<long double>(test::gitter_cos(m));
    // Where the exact value is 0, quadruple precision leaves a trace of about 1e-34.
    EXPECT_TRUE(test::bitgleich(w.sin[m], std::fabs(sin_soll) < 1e-30L ? 0.0L : sin_soll))
        << "sin m = " << m << ": " << test::volle_stellen(w.sin[m]);
    EXPECT_TRUE(test::bitgleich(w.cos[m], std::fabs(cos_soll) < 1e-30L ? 0.0L : cos_soll))
        << "cos m = " << m << ": " << test::volle_stellen(w.cos[m]);
  }
}

// Values known in closed form, with positive zeros where the exact value is 0.
TEST(Gitterwinkel, BekannteWerteUndSymmetrie) {
  const TGitterWinkel& w = gitterwinkel();
  EXPECT_EQ(w.sin[36], sqrtl(0.5L));   // π/4
  EXPECT_EQ(w.sin[48], sqrtl(0.75L));  // π/3
  EXPECT_EQ(w.cos[24], sqrtl(0.75L));  // π/6
  EXPECT_EQ(w.sin[264], -0.5L);        // 11π/6
  for (const int m : {0, 144}) {
    EXPECT_FALSE(std::signbit(w.sin[m])) << m;
    EXPECT_FALSE(std::signbit(w.cos[m + 72])) << m;
  }
  for (int m = 1; m < n_abtast_max; ++m) {
    EXPECT_EQ(w.sin[m], -w.sin[n_abtast_max - m]) << m;
    EXPECT_EQ(w.cos[m], w.cos[n_abtast_max - m]) << m;
  }
}

}  // namespace
}  // namespace fk
