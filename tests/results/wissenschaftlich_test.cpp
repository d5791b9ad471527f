#include "results/wissenschaftlich.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>

namespace fk {
namespace {

#if defined(__cpp_lib_to_chars)

// The printf path is the one the WebAssembly build takes; here both exist, so it must give
// exactly the texts of std::to_chars.
void beide_wege_gleich(long double wert) {
  for (int nachkomma : {0, 3, 17, 20}) {
    ASSERT_EQ(wissenschaftlich_printf(wert, nachkomma), wissenschaftlich_to_chars(wert, nachkomma))
        << "nachkomma " << nachkomma;
  }
}

TEST(Wissenschaftlich, BeideWegeGleichFuerBesondereWerte) {
  const long double werte[] = {
      0.0L, -0.0L, 0.5L, -0.2122L, 1.2732L, 0.70710678L, -0.00003L, 48.34L, 0.05L, 9.9995L,
      // ties of the last digit kept: 0.125 → 1.2e-01 with one digit, 2.5 → 2e+00
      0.125L, 2.5L, 3.5L, -0.375L,
      // the ends of the range
      LDBL_MIN, LDBL_MAX, -LDBL_MAX, std::numeric_limits<long double>::denorm_min(),
      std::nextafter(2.0005L, 0.0L), 1e-300L, 1e300L, 123456789012345678901.0L};
  for (long double w : werte) {
    SCOPED_TRACE(static_cast<double>(w));
    beide_wege_gleich(w);
  }
}

// Random significands and exponents over the range the analysis produces and far beyond.
TEST(Wissenschaftlich, BeideWegeGleichFuerZufallswerte) {
  std::mt19937_64 zufall(20260915);
  std::uniform_int_distribution<int> exponent(-1100, 1100);
  std::uniform_real_distribution<long double> signifikand(-1.0L, 1.0L);
  for (int i = 0; i < 20000; ++i) {
    const long double w = std::ldexp(signifikand(zufall), exponent(zufall));
    beide_wege_gleich(w);
    if (HasFatalFailure()) {
      FAIL() << "value " << static_cast<double>(w) << " (case " << i << ")";
    }
  }
}

#endif

TEST(Wissenschaftlich, Beispiele) {
  EXPECT_EQ(wissenschaftlich(0.5L, 17), "5.00000000000000000e-01");
  EXPECT_EQ(wissenschaftlich(-0.2122L, 3), "-2.122e-01");
  EXPECT_EQ(wissenschaftlich(48.34L, 0), "5e+01");
  EXPECT_EQ(wissenschaftlich(1e-300L, 2), "1.00e-300");
  EXPECT_EQ(wissenschaftlich_printf(0.125L, 1), "1.2e-01");  // tie to even
}

// A German locale makes printf write a comma; the printf path puts the point back.
TEST(Wissenschaftlich, PrintfWegUnabhaengigVomGebietsschema) {
  if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) {
    GTEST_SKIP() << "locale de_DE.UTF-8 not installed (scripts/setup.sh generates it)";
  }
  const std::string text = wissenschaftlich_printf(-0.2122L, 3);
  char printf_text[16];
  std::snprintf(printf_text, sizeof printf_text, "%.1Lf", 0.5L);
  std::setlocale(LC_ALL, "C");
  EXPECT_STREQ(printf_text, "0,5");  // the locale really was in force
  EXPECT_EQ(text, "-2.122e-01");
}

}  // namespace
}  // namespace fk
