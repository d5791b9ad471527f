#pragma once

#include <array>

#include "model/tabellen.h"

namespace fk {

// Orders of the grid's transform that are not repeats: 0 … 144. Order n > 144 has the cosine
// sum of 288 − n and the sine sum with the sign turned.
inline constexpr int n_gitter_ordnungen = n_abtast_max / 2;

// The cosine and sine sums of 288 values on the grid φk = k·π/144, k = 0 … 287:
//   c[n] = Σ y[k]·cos nφk,  s[n] = Σ y[k]·sin nφk,  n = 0 … 144.
struct TGitterSpektrum {
  std::array<long double, n_gitter_ordnungen + 1> c{};
  std::array<long double, n_gitter_ordnungen + 1> s{};
};

// One fast transform of 288 = 4·4·2·3·3 points; every twiddle factor is an entry of the table
// of grid angles, so no angle is rounded before its sine and cosine are taken.
TGitterSpektrum gitter_dft(const std::array<long double, n_abtast_max>& y);

}  // namespace fk
