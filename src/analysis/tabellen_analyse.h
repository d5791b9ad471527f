#pragma once

// A measured table's true output in closed form (the table's reading and its values are
// tabelle.*).

#include <optional>

#include "analysis/aussteuerung.h"
#include "analysis/tabelle.h"
#include "analysis/wahre_analyse.h"
#include "model/tabellen.h"

namespace fk {

// The true output's analysis in closed form: on each piece between the input's crossings of
// the points the output is α + β·cos θ, whose products with cos nθ and whose squares integrate
// exactly; empty for a drive aussteuerung_pruefen refuses. `knoten` is the number of pieces.
std::optional<TWahreAnalyse> tabellen_analyse(const TTabelle& t, Eingang eingang,
                                              const TAussteuerung& aussteuerung);

}  // namespace fk
