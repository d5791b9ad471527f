#pragma once

// GoogleTest's EXPECT_NEAR compares in double; these keep all 64 bits of a long double.

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <string>

namespace fk::test {

// Bit for bit: value, sign and all 80 bits.
inline bool bitgleich(long double x, long double y) { return std::memcmp(&x, &y, 10) == 0; }

inline std::string volle_stellen(long double x) {
  char puffer[64];
  const auto r =
      std::to_chars(puffer, puffer + sizeof puffer, x, std::chars_format::scientific, 20);
  return std::string(puffer, r.ptr);
}

inline testing::AssertionResult lang_nahe(const char* ausdruck_wert, const char* ausdruck_soll,
                                          const char* ausdruck_toleranz, long double wert,
                                          long double soll, long double toleranz) {
  if (std::fabs(wert - soll) <= toleranz) {
    return testing::AssertionSuccess();
  }
  return testing::AssertionFailure()
         << ausdruck_wert << " = " << volle_stellen(wert) << " differs from " << ausdruck_soll
         << " = " << volle_stellen(soll) << " by " << volle_stellen(std::fabs(wert - soll))
         << ", more than " << ausdruck_toleranz << " = " << volle_stellen(toleranz);
}

// Half a unit in the sixth significant digit of `erwartet`: the precision of a value quoted to
// six digits.
inline long double sechs_stellen(long double erwartet) {
  const long double stelle = std::floor(std::log10(std::fabs(erwartet)));
  return 0.5L * std::pow(10.0L, stelle - 5) * (1 + 1e-9L);
}

}  // namespace fk::test

#define EXPECT_LANG_NAHE(wert, soll, toleranz) \
  EXPECT_PRED_FORMAT3(::fk::test::lang_nahe, wert, soll, toleranz)
