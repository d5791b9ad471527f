#pragma once

#include <cstdint>

#include "model/tabellen.h"

namespace fk {

// Closed-form stage: assigns the Fourier coefficients the closed form gives for this curve
// and input (exactly the entries its row names; every other entry keeps its value) and
// returns the stored RMS value and distortion factor, or 0 where the numeric stage
// recomputes them. Curves 9 and 15 write nothing.
TKennwerte formelwerte_setzen(TAnalyseTabellen& t, std::uint8_t kurve_nr, Eingang eingang);

}  // namespace fk
