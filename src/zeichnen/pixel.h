#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace fk {

// A computed value as a pixel: nearest integer, ties to the even one (nearbyintl under the
// default rounding mode, which nothing in the program changes). Values beyond the int32 range
// are clamped to its ends; NaN gives 0.
inline std::int32_t pixel_runden(long double v) {
  constexpr long double unten = std::numeric_limits<std::int32_t>::min();
  constexpr long double oben = std::numeric_limits<std::int32_t>::max();
  if (std::isnan(v)) {
    return 0;
  }
  const long double r = nearbyintl(v);
  if (r <= unten) {
    return std::numeric_limits<std::int32_t>::min();
  }
  if (r >= oben) {
    return std::numeric_limits<std::int32_t>::max();
  }
  return static_cast<std::int32_t>(r);
}

// Offset of grid line i (0..20, one line every 0.1) from the diagram's edge: (144·i)/10.
inline std::int32_t gitter_versatz(int i) {
  return pixel_runden((144.0L * static_cast<long double>(i)) / 10);
}

}  // namespace fk
