#pragma once

#include <cstdint>
#include <vector>

#include "analysis/aussteuerung.h"
#include "analysis/kennlinie.h"
#include "diagrams/skala.h"
#include "model/anzeige.h"
#include "model/tabellen.h"
#include "surface/zeichenflaeche.h"

namespace fk {

// One step of the point-wise construction: a marker circle centred on (x0, y0), a stroke
// from (x0, y0) to (x1, y1), or a pause.
struct TKonstruktionsSchritt {
  enum class Art { kreis, strich, pause };
  Art art = Art::pause;
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  int pause_ms = 0;
  bool operator==(const TKonstruktionsSchritt&) const = default;
};

// The whole construction for 17 instants of one period, in drawing order, pauses included.
// The input points follow the drive u = B + A·sin or cos. Off the default drive a stroke up
// from the input diagram leaves a gap where the input's formula stands above it (its text
// differs in the x/y labelling), as the time lines leave one for their numbers. The own
// characteristic's points lie on its y scale `skala`, as its diagrams draw it.
std::vector<TKonstruktionsSchritt> konstruktion_schritte(std::uint8_t kurve_nr, Eingang eingang,
                                                         const TLayout& layout,
                                                         const TAussteuerung& aussteuerung = {},
                                                         const TKennlinie* eigene = nullptr,
                                                         bool xy_modus = false,
                                                         const TSkala& skala = {});

// Draws one step (a pause draws nothing). Each step sets the construction pen itself, so
// whatever was drawn between two steps cannot change its look.
void schritt_zeichnen(Zeichenflaeche& f, const TKonstruktionsSchritt& s,
                      const TFarbPalette& palette);

}  // namespace fk
