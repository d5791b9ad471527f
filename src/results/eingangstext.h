#pragma once

#include <string>

#include "analysis/aussteuerung.h"
#include "model/tabellen.h"

namespace fk {

// The input's text as the diagrams and the analysis write it. At the default drive the fixed texts
// of the labelling ("u ( t ) = 1 V · sin ( w1 · t )"); any other drive with its two values, two
// decimals, a point as separator: "u ( t ) = 0.20 V + 0.80 V · sin ( w1 · t )",
// "x ( t ) = -0.20 + 0.80 · cos ( w1 · t )"; the offset is left out where it is 0.
std::string eingang_text(bool xy_modus, Eingang eingang, const TAussteuerung& aussteuerung);

// The phase selector's item: at the default drive the same fixed texts; any other drive in
// the short form "u = 0.20 V + 0.80 V · sin", "x = -0.25 + 0.50 · cos", which fits the
// selector's designed width (the long form would reach over the coefficient table's title).
std::string eingang_auswahl_text(bool xy_modus, Eingang eingang, const TAussteuerung& aussteuerung);

// A value with two decimals, rounded to nearest (ties to even), "-0.20", "1.00"; no
// minus sign for a value that rounds to zero.
std::string zwei_dezimalen(long double wert);

}  // namespace fk
