#pragma once

#include "model/tabellen.h"
#include "zeichnen/zeichenkontext.h"

namespace fk {

// The dB view's two bar charts in place of a[n] and b[n]: at the left axis (x = 394) the
// magnitude c[n] = √(a[n]² + b[n]²) for n = 0..20 in dB on the fixed scale +20 … -240 dB
// (1 pixel per dB, 0 dB at y = 440, bars rising from the -240 dB line at y = 680); at the right
// axis (x = 740) the phase φ[n] of c[n]·sin(nφ + φ[n]) for n = 1..20 in degrees, zero line at
// y = 560, 22 pixels per 30°. An order without a magnitude bar (c = 0 or below the scale) has
// no phase bar either. Above the charts one line says what k and THD compare.
// Expects and leaves what spektrum_zeigen does.
void spektrum_db_zeigen(const TZeichenKontext& k, const TAnalyseTabellen& t);

// Pixel rows of a level and of a phase: 440 - round(dB), 560 - round(φ·22/30).
int db_zeile(long double db);
int phase_zeile(long double grad);

}  // namespace fk
