#include "zeichnen/pixel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace fk {
namespace {

constexpr auto min32 = std::numeric_limits<std::int32_t>::min();
constexpr auto max32 = std::numeric_limits<std::int32_t>::max();

// Nearest integer, ties to the even one; beyond the int32 range the ends; NaN gives 0.
TEST(PixelRunden, TableOfValues) {
  struct Fall {
    long double wert;
    std::int32_t pixel;
  };
  const Fall faelle[] = {
      {0.0L, 0},
      {0.5L, 0},  // ties go to the even neighbour
      {1.5L, 2},
      {2.5L, 2},
      {-0.5L, 0},
      {-1.5L, -2},
      {-2.5L, -2},
      // one unit of the last place beside a tie: nearest
      {std::nextafter(0.5L, 0.0L), 0},
      {std::nextafter(0.5L, 1.0L), 1},
      {std::nextafter(2.5L, 3.0L), 3},
      {std::nextafter(-0.5L, -1.0L), -1},
      {143.99999L, 144},
      {1e30L, max32},
      {-1e30L, min32},
      {2147483647.4L, max32},
      {2147483648.0L, max32},
      {-2147483648.0L, min32},
      {-2147483649.0L, min32},
      {std::numeric_limits<long double>::infinity(), max32},
      {-std::numeric_limits<long double>::infinity(), min32},
      {std::numeric_limits<long double>::quiet_NaN(), 0},
  };
  for (const Fall& f : faelle) {
    EXPECT_EQ(pixel_runden(f.wert), f.pixel) << static_cast<double>(f.wert);
  }
  // i/2 for i = 0 … 5 gives 0, 0, 1, 2, 2, 2.
  const std::int32_t halbe[] = {0, 0, 1, 2, 2, 2};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(pixel_runden(i / 2.0L), halbe[i]) << i;
}

// Grid lines every 0.1 at 144 pixels per unit: 14.4 → 14, 28.8 → 29, 43.2 → 43, …
TEST(PixelRunden, GridOffsets) {
  const std::int32_t soll[21] = {0,   14,  29,  43,  58,  72,  86,  101, 115, 130, 144,
                                 158, 173, 187, 202, 216, 230, 245, 259, 274, 288};
  for (int i = 0; i <= 20; ++i) EXPECT_EQ(gitter_versatz(i), soll[i]) << i;
}

}  // namespace
}  // namespace fk
