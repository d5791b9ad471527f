// The transform of 288 grid values against the cosine and sine sums taken term by term in
// quadruple precision.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>

#include "analysis/gitter_dft.h"
#include "gemeinsam/nahe.h"
#include "vierfach.h"

namespace fk {
namespace {

struct Summen {
  test::vierfach c[145]{}, s[145]{};
  explicit Summen(const std::array<long double, 288>& y) {
    for (int n = 0; n <= 144; ++n) {
      for (int k = 0; k < 288; ++k) {
        c[n] += y[k] * test::gitter_cos(n * k % 288);
        s[n] += y[k] * test::gitter_sin(n * k % 288);
      }
    }
  }
};

// Values in [−1, 1) without any symmetry reach sums of about 17; the transform's rounding
// leaves a few 1e-18 on them, while a wrong twiddle factor or a misplaced output would be off
// by about 1. A single 1 at k = 1 gives the grid's own cosines and sines: each within a unit
// in the last place of the table's value.
TEST(GitterDft, SummenWieTermweiseInVierfacherGenauigkeit) {
  std::mt19937_64 zufall(288);
  std::array<long double, 288> zufaellig{};
  for (long double& y : zufaellig) {
    y = static_cast<long double>(zufall() >> 11) / 4503599627370496.0L - 1;
  }
  std::array<long double, 288> einzeln{};
  einzeln[1] = 1;
  for (const auto& [y, toleranz] : {std::pair{zufaellig, 1e-17L}, std::pair{einzeln, 2e-19L}}) {
    const TGitterSpektrum x = gitter_dft(y);
    const Summen soll(y);
    for (int n = 0; n <= 144; ++n) {
      EXPECT_LANG_NAHE(x.c[n], static_cast<long double>(soll.c[n]), toleranz) << "c[" << n << "]";
      EXPECT_LANG_NAHE(x.s[n], static_cast<long double>(soll.s[n]), toleranz) << "s[" << n << "]";
    }
  }
}

}  // namespace
}  // namespace fk
