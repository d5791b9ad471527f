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

// The driven input u = B + A·sin or B + A·cos as sound, on the output's scale: its AC component
// A·sin(2π·f0·t) or A·cos(2π·f0·t), the DC B left out as the output's is. At A = 1 these are
// the samples of klang/klang.h's eingang_klang.
std::vector<std::int16_t> eingang_klang(Eingang eingang, const TKlangParameter& p,
                                        const TAussteuerung& aussteuerung);

}  // namespace fk
