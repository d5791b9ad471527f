#pragma once

// Quadruple precision (113-bit significand) from libquadmath, for reference values that must
// be far more exact than the long double values they check.

#include <quadmath.h>

namespace fk::test {

using vierfach = __float128;

inline vierfach vierfach_pi() {
  static const vierfach pi =
      strtoflt128("3.14159265358979323846264338327950288419716939937510582097494459", nullptr);
  return pi;
}

// sin and cos of m·π/144.
inline vierfach gitter_sin(int m) { return sinq(m * vierfach_pi() / 144); }
inline vierfach gitter_cos(int m) { return cosq(m * vierfach_pi() / 144); }

}  // namespace fk::test
