#pragma once

#include <cstdint>

#include "zeichnen/zeichenkontext.h"

namespace fk {

// The characteristic diagram y = f(x), x from -1 to +1, around (kurve_x0, kurve_y0): dotted
// grid every 0.1, axes with arrow heads and labels, the curve trace of 577 points. Leaves the
// brush clear and the pen solid, width 3, farbe_kurve. Sets no font.
void zeichne_kurvenbild(const TZeichenKontext& k, std::uint8_t kurve_nr);

}  // namespace fk
