#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "analysis/aussteuerung.h"
#include "analysis/eigene_kennlinie.h"
#include "klang/klang.h"
#include "model/tabellen.h"

namespace fk {

// The output of curve `kurve` (1..15) driven by `eingang` at the given drive, as sound: the
// coefficient button's analysis (nothing is drawn; the true output's off the default drive),
// then the synthesis of klang/klang.h, which leaves out the DC component.
std::vector<std::int16_t> ausgang_klang(int kurve, Eingang eingang, const TKlangParameter& p,
                                        const TAussteuerung& aussteuerung = {});

// The same for the own characteristic (curve 16), from its true analysis; silence (an empty
// vector) where the drive cannot take it.
std::vector<std::int16_t> ausgang_klang(std::shared_ptr<const TEigeneKennlinie> eigene,
                                        Eingang eingang, const TKlangParameter& p,
                                        const TAussteuerung& aussteuerung);

}  // namespace fk
