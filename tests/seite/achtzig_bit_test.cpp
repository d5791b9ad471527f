#include "seite/achtzig_bit_kern.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>

namespace fk::achtzig {
namespace {

// The binary128 bit pattern of an x87 value (the conversion is exact: 64 bits fit in 113).
u128 bits(long double x) {
  const __float128 q = x;
  u128 b;
  std::memcpy(&b, &q, sizeof b);
  return b;
}

// Values with a full 64-bit significand; exponents near each other so that sums cancel,
// round at ties and carry.
class Zufall {
 public:
  explicit Zufall(std::uint64_t seed) : r_(seed) {}
  long double wert(int exponent_breite) {
    std::uint64_t s = r_() | (static_cast<std::uint64_t>(1) << 63);
    switch (r_() % 4) {  // few significant bits make exact ties likely
      case 0:
        s &= ~((static_cast<std::uint64_t>(1) << (r_() % 63)) - 1);
        break;
      case 1:
        s |= (static_cast<std::uint64_t>(1) << (r_() % 63)) - 1;
        break;
      default:
        break;
    }
    const int e = static_cast<int>(r_() % (2 * exponent_breite + 1)) - exponent_breite;
    const long double x = std::ldexp(static_cast<long double>(s), e - 63);
    return (r_() & 1) != 0 ? -x : x;
  }
  std::uint64_t naechste() { return r_(); }

 private:
  std::mt19937_64 r_;
};

void pruefen(long double x, long double y) {
  u128 r = 0;
  ASSERT_TRUE(mal(bits(x), bits(y), r));
  ASSERT_TRUE(r == bits(x * y)) << static_cast<double>(x) << " * " << static_cast<double>(y);
  ASSERT_TRUE(durch(bits(x), bits(y), r));
  ASSERT_TRUE(r == bits(x / y)) << static_cast<double>(x) << " / " << static_cast<double>(y);
  ASSERT_TRUE(plus(bits(x), bits(y), r));
  ASSERT_TRUE(r == bits(x + y)) << static_cast<double>(x) << " + " << static_cast<double>(y);
  ASSERT_TRUE(plus(bits(x), bits(-y), r));
  ASSERT_TRUE(r == bits(x - y)) << static_cast<double>(x) << " - " << static_cast<double>(y);
}

TEST(AchtzigBit, WieDerX87FuerZufallswerte) {
  Zufall z(20260906);
  for (int i = 0; i < 200000; ++i) {
    // Exponents within ±3 of each other cancel and tie often; up to ±80 shift past the
    // significand.
    const int breite = i % 2 == 0 ? 3 : 80;
    pruefen(z.wert(breite), z.wert(breite));
    if (HasFatalFailure()) {
      FAIL() << "case " << i;
    }
  }
}

TEST(AchtzigBit, WieDerX87AnBesonderenStellen) {
  const long double eps = std::ldexp(1.0L, -63);  // one unit in the last place at 1
  const long double werte[][2] = {
      {1.0L, 1.0L},
      {1.0L, -1.0L},                        // exact zero: +0
      {1.0L + eps, -1.0L},                  // total cancellation down to one bit
      {1.0L, std::ldexp(1.0L, -64)},        // a tie: 1 + half an ulp stays 1
      {1.0L + eps, std::ldexp(1.0L, -64)},  // a tie rounding up to even
      {1.0L, -std::ldexp(1.0L, -65)},       // just below 1: the next binade down
      {1.0L, std::ldexp(1.0L, -200)},       // far below the last bit
      // a hair below and above a tie, the hair beyond the significand of the sum
      {1.0L, -(std::ldexp(1.0L, -65) + std::ldexp(1.0L, -128))},
      {1.0L, std::ldexp(1.0L, -64) + std::ldexp(1.0L, -127)},
      {1.0L + eps, -(std::ldexp(1.0L, -64) - std::ldexp(1.0L, -127))},
      {2.0L - eps, 2.0L - eps},  // product near 4, sum with a carry
      {0.5L, 144.0L},
      {1.0L, 3.0L},
      {2.0L - eps, 1.0L + eps},
      {static_cast<long double>(288 - 1) / 288, -1.0L},
  };
  for (const auto& w : werte) {
    SCOPED_TRACE(static_cast<double>(w[0]));
    pruefen(w[0], w[1]);
    pruefen(w[1], w[0]);
  }
  u128 r = 1;
  ASSERT_TRUE(plus(bits(1.0L), bits(-1.0L), r));
  EXPECT_TRUE(r == 0);  // +0, not -0
}

TEST(AchtzigBit, SonderfaelleBleibenDerBibliothek) {
  u128 r = 0;
  EXPECT_FALSE(mal(bits(0.0L), bits(1.0L), r));
  EXPECT_FALSE(plus(bits(INFINITY), bits(1.0L), r));
  EXPECT_FALSE(mal(bits(std::ldexp(1.0L, 16000)), bits(std::ldexp(1.0L, 16000)), r));
  // 1 + 2^-100: more than 64 significant bits
  const __float128 fein =
      static_cast<__float128>(1.0L) + static_cast<__float128>(std::ldexp(1.0L, -100));
  u128 b;
  std::memcpy(&b, &fein, sizeof b);
  EXPECT_FALSE(plus(b, bits(1.0L), r));
}

}  // namespace
}  // namespace fk::achtzig
