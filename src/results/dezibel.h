#pragma once

#include <optional>
#include <string>

namespace fk {

// The dB view's fixed magnitude scale: +20 dB at the top down to -240 dB, that is 10 A down to
// 1e-12 A (or the plain numbers in the x/y labelling). The bottom is the limit below which the
// results table already draws a coefficient as zero; it also lies two decades above the
// accuracy the true output's quadrature is held to (1e-14), so every bar is a real harmonic
// and nothing below the scale is more than round-off. The top leaves room for the largest
// coefficient any of the fifteen curves gives at any drive (below 2, +6 dB); an own
// characteristic's larger one ends at the top under a double chevron, as in the linear charts.
inline constexpr long double db_oben = 20;
inline constexpr long double db_unten = -240;

// The magnitude c = √(a² + b²) in dB, 20·lg c; empty where c is 0 or does not reach above the
// scale's bottom (c <= 1e-12), so no bar is drawn.
std::optional<long double> betrag_db(long double a, long double b);

// The phase of a[n]·cos nφ + b[n]·sin nφ = c[n]·sin(nφ + φ[n]) in degrees, -180 < φ[n] <= 180:
// φ[n] = atan2(a[n], b[n]). 0 for a pure sine term, +90 for a pure cosine term.
long double phase_grad(long double a, long double b);

// A ratio (distortion factor, THD) in dB, 20·lg x; empty for x <= 0.
std::optional<long double> verhaeltnis_db(long double x);

// A level with one decimal, a point as separator, no padding: "-12.5", "0.0", "6.0". No minus
// sign for a value that rounds to zero.
std::string db_format(long double wert);

}  // namespace fk
