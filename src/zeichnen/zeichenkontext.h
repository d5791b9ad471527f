#pragma once

#include "model/anzeige.h"
#include "surface/zeichenflaeche.h"

namespace fk {

// What every drawing routine works with: the surface it draws on and the records it reads.
struct TZeichenKontext {
  Zeichenflaeche& flaeche;
  const TAnzeigeZustand& zustand;
  const TFarbPalette& palette;
  const TLayout& layout;
};

// A stroke with the current pen: MoveTo(x0, y0), LineTo(x1, y1); (x1, y1) itself is not set.
inline void strich(Zeichenflaeche& f, int x0, int y0, int x1, int y1) {
  f.move_to(x0, y0);
  f.line_to(x1, y1);
}

}  // namespace fk
