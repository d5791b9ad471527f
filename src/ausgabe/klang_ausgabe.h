#pragma once

#include <cstdint>
#include <vector>

#include "klang/klang.h"
#include "model/tabellen.h"

namespace fk {

// The output of curve `kurve` (1..15) driven by `eingang`, as sound: the coefficient button's
// analysis (nothing is drawn), then the synthesis of klang/klang.h.
std::vector<std::int16_t> ausgang_klang(int kurve, Eingang eingang, const TKlangParameter& p);

}  // namespace fk
