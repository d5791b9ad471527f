#pragma once

#include "model/tabellen.h"
#include "zeichnen/zeichenkontext.h"

namespace fk {

// The input diagram x(t) below the characteristic (time runs downwards) and the output
// diagram y(t) to its right (time runs to the right), one period in 288 pixels. Stores the
// 289 output samples in y_abtast whether or not the output trace is shown. Leaves the brush
// clear and the pen solid, width 3, farbe_y. Sets no font.
void zeichne_zeitverlauf(const TZeichenKontext& k, Eingang eingang, TAnalyseTabellen& t);

}  // namespace fk
