#pragma once

#include <cstdint>

#include "analysis/aussteuerung.h"
#include "analysis/kennlinie.h"
#include "diagrams/skala.h"
#include "zeichnen/zeichenkontext.h"

namespace fk {

// The characteristic diagram y = f(x), x from -1 to +1, around (kurve_x0, kurve_y0): dotted
// grid every 0.1, axes with arrow heads and labels, the curve trace of 577 points. Off the
// default drive, the driven band [B − A, B + A] on the x axis (farbe_x) and a circle on the
// operating point (B, f(B)) follow. Leaves the brush clear and the pen solid, width 3,
// farbe_kurve. Sets no font. The own characteristic `eigene` is drawn on the y scale `skala`
// (the frame's top row is y = skala.wert); off 1 the scale stands at the y axis's top tick.
void zeichne_kurvenbild(const TZeichenKontext& k, std::uint8_t kurve_nr,
                        const TAussteuerung& aussteuerung = {}, const TKennlinie* eigene = nullptr,
                        const TSkala& skala = {});

}  // namespace fk
