#pragma once

#include <optional>

#include "model/tabellen.h"

namespace fk {

// Powers of the electrical reading: a 1 V amplitude voltage u driving the current i in A.
struct TLeistungen {
  long double S = 0;  // apparent power in VA
  long double P = 0;  // active power in W
  long double Q = 0;  // reactive power in var
};

// S = √2·0.5·RMS, P = half the in-phase fundamental (b[1] for sine, a[1] for cosine input),
// Q = √(RMS²/2 − P²).
TLeistungen leistungen_berechnen(const TAnalyseTabellen& t, const TKennwerte& k, Eingang eingang);

// Harmonics n = 2..200 against the fundamental alone (as circuit simulators report
// distortion); empty when the fundamental is zero.
std::optional<long double> klirr_bezogen_auf_grundwelle(const TAnalyseTabellen& t);

}  // namespace fk
