#pragma once

#include "model/kurven.h"

namespace fk {

// Extended-precision constants of the analysis, each the 80-bit value nearest to the exact one
// (pi_l and zwei_durch_pi come with the curves).
inline constexpr long double eins_durch_zwei_pi = 0.159154943091895335768883763372514362L;
inline constexpr long double eins_durch_pi = 0.318309886183790671537767526745028724L;
inline constexpr long double vier_durch_pi = 1.27323954473516268615107010698011490L;
inline constexpr long double zwei_pi = 6.28318530717958647692528676655900577L;
inline constexpr long double vier_pi = 12.5663706143591729538505735331180115L;
inline constexpr long double pi_sechstel = 0.523598775598298873077107230546583814L;
inline constexpr long double fuenf_pi_sechstel = 2.61799387799149436538553615273291907L;
inline constexpr long double pi_drittel = 1.04719755119659774615421446109316763L;
// The square of the extended π (not the value nearest to the true π², which is one unit lower).
inline constexpr long double pi_quadrat = 9.8696044010893586194L;

}  // namespace fk
