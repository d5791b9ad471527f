#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace fk {

inline constexpr int anzahl_kurven = 15;

// Extended-precision constants shared by the curves, the sampling and the analysis.
inline constexpr long double pi_l = 3.14159265358979323846264338327950288L;
inline constexpr long double zwei_durch_pi = 0.63661977236758134308L;

// y = f(kurve_nr, x) for the fifteen characteristics; 0 for any other number.
// Callers pass x in [-1, 1].
long double kurven_wert(std::uint8_t kurve_nr, long double x);

// Curves 4, 10 and 12 are even functions: driven by the full sine or cosine their output
// has no fundamental, so the program shows no distortion factor for them.
inline constexpr bool ohne_grundwelle(std::uint8_t kurve_nr) {
  return kurve_nr == 4 || kurve_nr == 10 || kurve_nr == 12;
}

// The texts of the curve selector, item k-1 for curve k (UTF-8, middle dot U+00B7).
extern const std::array<std::string_view, anzahl_kurven> kurven_texte;

}  // namespace fk
