#pragma once

#include <string>

#include "analysis/eigene_kennlinie.h"
#include "surface/zeichenflaeche.h"

namespace fk {

// Where the picture names the own characteristic: on the label's line, right of "Formkurve",
// no wider than the curve selector reaches.
inline constexpr int titel_x = 76;
inline constexpr int titel_y = 12;
inline constexpr int titel_breite_max = 584;

// "16. Eigene Kennlinie: y = <formula>" or "… : <table's file name>", shortened at a whole
// character and ended with "..." where it would be wider than `breite_max` pixels.
std::string eigener_titel(const TEigeneKennlinie& k, int breite_max = titel_breite_max);

// The title as the picture's own text, in the current font colour.
void eigener_titel_zeichnen(Zeichenflaeche& f, const TEigeneKennlinie& k);

}  // namespace fk
