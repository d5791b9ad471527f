#pragma once

#include "analysis/tabelle.h"
#include "surface/zeichenflaeche.h"

namespace fk {

// The small picture of a table read, as the panels "Eigene Kennlinie" show it before OK.
inline constexpr int vorschau_breite = 240;
inline constexpr int vorschau_hoehe = 140;

// The place of the curve within the small picture: x from `links` to `rechts`, y from `unten`
// (the least y) up to `oben` (the greatest), in its pixels.
struct TVorschauRahmen {
  int links = 0;
  int oben = 0;
  int rechts = 0;
  int unten = 0;
};

// Where the curve goes in a preview of breite × hoehe: a column at the left for the y range's
// numbers, a line below for the x range's.
TVorschauRahmen vorschau_rahmen(const TTabelle& t, int breite, int hoehe);

// The table's curve on a black ground, as the characteristic diagram draws a curve: its frame
// and the axes through 0 (where they fall inside) dotted grey, the points joined in magenta,
// from the first to the last point across the frame's width and from the least to the
// greatest y across its height (a constant y in the middle); the greatest and least y at the
// left of the frame's top and bottom, the first and last x below its ends, in white, with the
// picture's minus "-".
void tabellen_vorschau(Zeichenflaeche& f, const TTabelle& t, int breite = vorschau_breite,
                       int hoehe = vorschau_hoehe);

}  // namespace fk
