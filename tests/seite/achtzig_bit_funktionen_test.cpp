/*
 * Compares the page's elementary functions, run on native quad precision, with the reference
 * results. TQuad supplies the primitives TFunktionen is built on. Random arguments over chosen
 * ranges and a table of powers go through nahe, which allows a tiny error, while special values
 * are compared directly.
 */
#include "seite/achtzig_bit_funktionen.h"

#include <gtest/gtest.h>
#include <quadmath.h>

#include <random>
#include <string>

namespace fk::achtzig {
namespace {

// The page's functions run on binary128; natively that is __float128, with libquadmath's
// exact helpers and its functions as the reference.
struct TQuad {
  static __float128 nearbyint(__float128 x) { return nearbyintq(x); }
  static __float128 scalbn(__float128 x, int n) { return scalbnq(x, n); }
  static __float128 frexp(__float128 x, int* e) { return frexpq(x, e); }
  static __float128 sqrt(__float128 x) { return sqrtq(x); }
  static __float128 trunc(__float128 x) { return truncq(x); }
  static __float128 fmod(__float128 x, __float128 y) { return fmodq(x, y); }
};
using F = TFunktionen<__float128, TQuad>;

std::string text(__float128 x) {
  // 36 significant digits tell any two binary128 values apart. With sign, point and an exponent
  // such as e-4932 that takes at most 44 characters.
  char b[64];
  quadmath_snprintf(b, sizeof b, "%.36Qg", x);
  return b;
}

// Within 2^-100 of the reference, relative (absolute below 1e-300 for results near 0): far
// below the x87's 2^-64, so the page's one rounding to 64 bits gives the correctly rounded value
// except in the rarest cases.
void nahe(__float128 ist, __float128 soll, const std::string& wo) {
  const __float128 fehler = fabsq(ist - soll);
  // Infinities cannot be checked here: inf - inf is NaN, and both comparisons are then false.
  EXPECT_TRUE(fehler <= fabsq(soll) * __float128(0x1p-100) || fehler < __float128(1e-300))
      << wo << ": " << text(ist) << " instead of " << text(soll);
}

TEST(AchtzigBitFunktionen, WieQuadmathUeberIhreBereiche) {
  struct Fall {
    const char* name;
    __float128 (*ist)(__float128);
    __float128 (*soll)(__float128);
    double von, bis;
  };
  // The narrow ranges sit where a plain formula cancels: at 1e-15, exp(x) - 1 loses about 50 of
  // the 113 bits, far more than nahe allows. 11356 lies just below the overflow limit of exp,
  // about 11356.5.
  const Fall faelle[] = {
      {"exp", F::exp, expq, -700, 700},
      {"exp", F::exp, expq, -1, 1},
      {"exp", F::exp, expq, -1e-12, 1e-12},
      {"exp", F::exp, expq, 11000, 11356},
      {"expm1", F::expm1, expm1q, -1e-15, 1e-15},
      {"expm1", F::expm1, expm1q, -2, 2},
      {"log", F::log, logq, 1e-300, 1e300},
      {"log", F::log, logq, 0.5, 2},
      {"log", F::log, logq, 1 - 1e-9, 1 + 1e-9},
      {"log1p", F::log1p, log1pq, -1e-12, 1e-12},
      {"log1p", F::log1p, log1pq, -0.9, 5},
      {"log10", F::log10, log10q, 1e-20, 1e20},
      {"asinh", F::asinh, asinhq, -1e-10, 1e-10},
      {"asinh", F::asinh, asinhq, -50, 50},
      {"sinh", F::sinh, sinhq, -1e-10, 1e-10},
      {"sinh", F::sinh, sinhq, -40, 40},
      {"cosh", F::cosh, coshq, -40, 40},
      {"tanh", F::tanh, tanhq, -1e-10, 1e-10},
      {"tanh", F::tanh, tanhq, -3, 3},
      {"tanh", F::tanh, tanhq, 10, 60},
  };
  // One fixed-seed generator serves all rows, so a new or moved row changes the arguments of those
  // after it.
  std::mt19937_64 r(20261215);
  for (const Fall& f : faelle) {
    std::uniform_real_distribution<double> g(f.von, f.bis);
    for (int i = 0; i < 3000; ++i) {
      // Two doubles for a full 113-bit argument.
      const __float128 x =
          __float128(g(r)) * (1 + __float128(g(r)) * __float128(0x1p-60) / (f.bis + 1));
      nahe(f.ist(x), f.soll(x), std::string(f.name) + "(" + text(x) + ")");
    }
  }
}

TEST(AchtzigBitFunktionen, PotenzenUndSonderfaelle) {
  struct Fall {
    __float128 x, y;
  };
  // Negative bases take whole exponents, odd and even, to check the sign: -2 gives -8 for 3 and 16
  // for 4. 3^1000 exceeds the range of double.
  const Fall faelle[] = {{2, 10},   {2, 0.5}, {0.3, -2.5}, {-2, 3},  {-2, 4},    {-0.5, -3},
                         {10, -20}, {7, 1},   {1e-5, 0.3}, {3, 1e3}, {1.5, -100}};
  for (const Fall& f : faelle) {
    nahe(F::pow(f.x, f.y), powq(f.x, f.y), "pow(" + text(f.x) + ", " + text(f.y) + ")");
  }
  EXPECT_EQ(F::pow(0, 2), 0);
  EXPECT_TRUE(isinfq(F::pow(0, -1)));
  EXPECT_EQ(F::pow(-3, 0), 1);
  EXPECT_TRUE(isnanq(F::pow(-2, 0.5)));
  EXPECT_TRUE(isnanq(F::log(-1)));
  EXPECT_TRUE(isinfq(F::log(0)) && F::log(0) < 0);
  // ±12000 lies beyond both ends: e^-12000 is below even the smallest subnormal, about e^-11433.
  EXPECT_TRUE(isinfq(F::exp(12000)));
  EXPECT_EQ(F::exp(-12000), 0);
  EXPECT_EQ(F::exp(0), 1);
  EXPECT_EQ(F::log(1), 0);
  // 1 - tanh(100) is about 2^-287, so the result rounds to exactly 1.
  EXPECT_EQ(F::tanh(100), 1);
  EXPECT_EQ(F::tanh(-100), -1);
}

}  // namespace
}  // namespace fk::achtzig
