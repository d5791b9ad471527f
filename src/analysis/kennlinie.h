#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace fk {

// A static characteristic as the true analysis needs it: the value y = f(x) and the x positions
// where f is not smooth (a kink, a jump, or an infinite slope), in ascending order. Between two
// neighbouring break points f must be smooth (analytic); the analysis splits the period where
// the input crosses one and never evaluates f at a break point itself, so the value a jump takes
// exactly there does not matter. Curves, formulas and tables alike can be described this way.
struct TKennlinie {
  std::function<long double(long double)> wert;
  std::vector<long double> bruchstellen;
  // Those break points where f is not analytic even on either side alone (a root's infinite
  // slope, |x|^1.5): the analysis grades its pieces geometrically toward them.
  std::vector<long double> singulaer;
  // The work of one call of wert in units of formel_aufwand, for an own formula; 0 where it
  // is not counted (the fifteen curves, a table: their analyses are bounded by the nodes).
  std::uint64_t aufwand = 0;
};

// The largest |y| the analysis takes. The squares of such values, their sums over thousands of
// nodes and every result made of them stay far inside long double's range (about 1.19e4932);
// a characteristic with larger values is refused instead of giving ∞ or NaN.
inline constexpr long double wert_max = 1e2400L;

// The work one search of a formula's band, or one plan of an analysis's nodes for it, may take,
// in units of formel_aufwand (about 50 ms on a desktop, 250 ms in the page): a formula that
// needs more is refused. Counted, not timed, so a formula is taken or refused alike everywhere.
inline constexpr std::uint64_t formel_aufwand_max = 5'000'000;

// The fifteen curves: 2, 3, 4 kink at 0; 5 jumps at 0; 6 jumps at 0.5; 7 kinks at ±0.5;
// 8 (arcsine) has an infinite slope at ±1, listed as break points although no allowed drive
// crosses them; the others are smooth. The values are kurven_wert's, except that the arcsine
// is asinl of x clamped to [−1, 1] (exact near ±1, where 1 − x·x loses digits) and curve 15's
// e^x − 1 is computed from the four operations alone (the same bits in the page). Any other
// number: y = 0 without break points, as kurven_wert.
TKennlinie kennlinie_der_kurve(std::uint8_t kurve_nr);

}  // namespace fk
