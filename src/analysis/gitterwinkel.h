#pragma once

#include <array>

#include "model/tabellen.h"

namespace fk {

// Sine and cosine of the 288 grid angles m·2π/288 = m·π/144, m = 0 … 287, each the long double
// nearest to the exact value: 0 and ±1 exactly at the quarter points, ±0.5 exactly at π/6 and
// its images. On the grid, n·phi[k] is the angle (n·k mod 288)·π/144.
struct TGitterWinkel {
  std::array<long double, n_abtast_max> sin{};
  std::array<long double, n_abtast_max> cos{};
};

const TGitterWinkel& gitterwinkel();

}  // namespace fk
