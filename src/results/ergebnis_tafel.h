#pragma once

#include <string>

#include "analysis/leistungen.h"
#include "model/tabellen.h"
#include "zeichnen/zeichenkontext.h"

namespace fk {

// The results panel over the current picture: the coefficient table a[0..20], b[1..20] at the
// top right and, left of it, RMS value, DC component, distortion factor and, in the
// electrical reading (xy_modus false), the apparent, active and reactive power.
// Expects the font colour farbe_text, a clear brush and a solid pen; leaves the pen solid,
// width 1, farbe_text and the font colour farbe_text.
void tabelle_zeigen(const TZeichenKontext& k, const TAnalyseTabellen& t, const TKennwerte& kw,
                    Eingang eingang);

// The same panel with powers given by the caller (the true output's at a non-default drive)
// and "ENTFÄLLT" as the distortion factor when `keine_grundwelle`.
void tabelle_zeigen(const TZeichenKontext& k, const TAnalyseTabellen& t, const TKennwerte& kw,
                    const TLeistungen& leistungen, bool keine_grundwelle);

// The coefficient table a[0..20], b[1..20] alone, as both panels draw it.
void koeffizienten_tabelle_zeigen(const TZeichenKontext& k, const TAnalyseTabellen& t);

// A value's text for the panels left of the coefficient table: `vorn`, the value in the fixed
// format with four decimals, `einheit`, the whole drawn from x and ending left of the table. A
// value too wide for that is written in the coefficients' scientific format, with as many
// digits (four or fewer) as fit.
std::string wert_im_raum(long double wert, int x, const std::string& vorn,
                         const std::string& einheit);

}  // namespace fk
