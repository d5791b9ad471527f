#pragma once

#include <optional>

#include "analysis/aussteuerung.h"
#include "analysis/kennlinie.h"
#include "diagrams/skala.h"
#include "model/tabellen.h"
#include "zeichnen/zeichenkontext.h"

namespace fk {

// The input diagram x(t) below the characteristic (time runs downwards) and the output
// diagram y(t) to its right (time runs to the right), one period in 288 pixels, for the input
// u = B + A·sin or cos. Stores the 289 output samples in y_abtast whether or not the output
// trace is shown. Leaves the brush clear and the pen solid, width 3, farbe_y. Sets no font.
// The own characteristic's output is drawn on the y scale `skala`, written at the ends of the
// output's y axis in place of "+1" and "-1".
void zeichne_zeitverlauf(const TZeichenKontext& k, Eingang eingang, TAnalyseTabellen& t,
                         const TAussteuerung& aussteuerung = {}, const TKennlinie* eigene = nullptr,
                         const TSkala& skala = {});

// Where the input's formula stands above the input diagram off the default drive, in pixels:
// its text's left and top, and the first column and row past it. Empty at the default drive,
// where the diagram has no such line.
struct TTextFeld {
  int links = 0, oben = 0, rechts = 0, unten = 0;
};
std::optional<TTextFeld> eingang_beschriftung_feld(bool xy_modus, Eingang eingang,
                                                   const TAussteuerung& aussteuerung,
                                                   const TLayout& layout);

// The driven input at sample k: B + A·eingang_abtastwert(eingang, k), kept within [−1, 1];
// at the default drive exactly eingang_abtastwert.
long double gesteuerter_abtastwert(Eingang eingang, int k, const TAussteuerung& aussteuerung);

// The driven input for a value s of the sine or cosine: B + A·s within [−1, 1]; s itself at
// the default drive.
long double gesteuert(long double s, const TAussteuerung& aussteuerung);

}  // namespace fk
