#pragma once

#include <vector>

#include "surface/aufzeichnung.h"
#include "surface/zeichenflaeche.h"

namespace fk {

// Draws recorded operations once more on `ziel`, each with the pen, brush and font colour it
// was recorded with. Changes `ziel`'s drawing state.
void abspielen(const std::vector<TOperation>& ops, Zeichenflaeche& ziel);
void abspielen(const TOperation& op, Zeichenflaeche& ziel);

}  // namespace fk
