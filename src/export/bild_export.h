#pragma once

#include <vector>

#include "export/export_optionen.h"
#include "surface/aufzeichnung.h"
#include "surface/zeichenflaeche.h"

namespace fk {

// The picture the options ask for, as the window would show it: the program starts, the
// options act as clicks (curve, input, the drive where it is not the default, --xy, --invert,
// --mono, --hide-output, each whenever it is given, whatever its value), then --results and
// --construction draw over it in the given order. Returns the operations of the last redraw
// cycle, from its clearing rectangle on, and everything drawn after it.
std::vector<TOperation> bild_operationen(const TExportOptionen& o);

}  // namespace fk
