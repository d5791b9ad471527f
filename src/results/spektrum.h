#pragma once

#include <string_view>

#include "model/tabellen.h"
#include "zeichnen/zeichenkontext.h"

namespace fk {

// The two bar charts a[0..20] (axis at x = 394) and b[1..20] (axis at x = 740), zero line at
// y = 560, 110 pixels per unit, bars 12 pixels apart; frames first, then the bars over them.
// Expects what tabelle_zeigen leaves: pen solid, width 1, farbe_text; font colour farbe_text;
// brush clear. Leaves the pen solid, width 1, farbe_y.
void spektrum_zeigen(const TZeichenKontext& k, const TAnalyseTabellen& t);

// A chart's title, its axes with arrows from the base row basis_y, "n", and the dotted grid's
// line for each order (the pen left dotted in the grid's colour for the rows' lines).
void spektrum_achsen(const TZeichenKontext& k, int X0, int basis_y, std::string_view titel);

// One bar of a chart at column x from the base row to the tip y, with the tip's marker.
void spektrum_balken(const TZeichenKontext& k, int x, int basis_y, int y);

// The same bar kept within the charts' frame (rows 416 … 704): a longer one ends on the edge
// under a small double chevron pointing beyond it.
void spektrum_balken_im_rahmen(const TZeichenKontext& k, int x, int basis_y, int y);

}  // namespace fk
