#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "analysis/eigene_kennlinie.h"
#include "surface/zeichenflaeche.h"

namespace fk {

// Where the picture names the own characteristic: on the label's line, right of "Formkurve",
// no wider than the curve selector reaches.
inline constexpr int titel_x = 76;
inline constexpr int titel_y = 12;
inline constexpr int titel_breite_max = 584;

// "16. Eigene Kennlinie: y = <formula>" or "… : <table's file name>", shortened at a whole
// character and ended with "…" where it would be wider than `breite_max` pixels.
std::string eigener_titel(const TEigeneKennlinie& k, int breite_max = titel_breite_max);

// The curve selector's sixteenth item, in the style of the other fifteen: " 16. Eigene
// Kennlinie" while no own characteristic has been accepted, then with its formula or its
// table's file name, shortened to `eintrag_zeichen_max` characters with "…". Choosing the item
// changes nothing by itself: the front end opens the panel "Eigene Kennlinie", and the curve
// it accepts is taken by TProgramm::eigene_kennlinie_setzen.
inline constexpr std::string_view eigener_eintrag_leer = " 16. Eigene Kennlinie";
inline constexpr std::size_t eintrag_zeichen_max = 96;
std::string eigener_eintrag(const TEigeneKennlinie* k);

// The title as the picture's own text, in the current font colour.
void eigener_titel_zeichnen(Zeichenflaeche& f, const TEigeneKennlinie& k);

}  // namespace fk
