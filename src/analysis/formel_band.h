#pragma once

// A formula on the driven band: where it has kinks, jumps and infinite slopes, and whether it
// is finite there. The break points come from the syntax tree (the quantities whose zeros
// matter: the argument of abs, the two sides of a comparison, a root's argument, a divisor, …),
// searched on a grid over the band and located to neighbouring long doubles.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "analysis/formel.h"
#include "analysis/kennlinie.h"

namespace fk {

// What the analysis needs of a formula on the driven band [von, bis]: the x where it has a
// kink, a jump or an infinite slope (abs, sign, min, max, the comparisons, the root of sqrt,
// of a fractional power and the ends ±1 of asin and acos), searched a little beyond the band
// so a near singularity just outside is known; or why it is refused: the first x of the band
// where it is not finite (a root of a negative number, a logarithm of zero, a division by zero,
// a pole of tan, an overflow), with the place of the operation that fails.
struct TFormelImBand {
  std::vector<long double> bruchstellen;  // ascending
  std::vector<long double> singulaer;     // those of them with an infinite slope or the like
  std::optional<TFormelFehler> fehler;
  std::optional<long double> fehler_x;  // the x of `fehler` when it is one of the band
  std::uint64_t aufwand = 0;            // the work of the search (formel_aufwand's units)
};

// More break points than this in the searched range refuse the formula (time stays bounded).
inline constexpr std::size_t formel_bruchstellen_max = 500;

// Why a formula is refused whose search of the band (or plan of the analysis's nodes) would
// take more than formel_aufwand_max.
inline constexpr const char* formel_zu_aufwendig =
    "zu aufwendig für eine genaue Analyse in kurzer Zeit";

TFormelImBand formel_im_band(const TFormel& formel, long double von, long double bis);

// The characteristic of an accepted formula, with the break points found for its band.
TKennlinie formel_kennlinie(std::shared_ptr<const TFormel> formel,
                            std::vector<long double> bruchstellen,
                            std::vector<long double> singulaer = {});

}  // namespace fk
