#pragma once

#include <string>

#include "analysis/aussteuerung.h"
#include "analysis/kennlinie.h"

namespace fk {

// The value the frame of the own characteristic's y axes stands for: the characteristic's and
// the output diagram's rows ±144 mean y = ±wert, a step of 1, 2 or 5 × 10^k. At 1 the
// diagrams are those of the fifteen curves.
struct TSkala {
  long double wert = 1;
  int ziffer = 1;    // 1, 2 or 5
  int exponent = 0;  // wert = ziffer · 10^exponent as a formula's constant reads it
  bool operator==(const TSkala&) const = default;
};

// The smallest step of 1, 2 or 5 × 10^k at or above `groesster_betrag`; but 1 where the values
// fit in ±1 and reach at least 0.1 there, so such a curve is drawn on the same axes as the
// fifteen (0.3·x beside curve 1), and 1 for 0, a value that is not finite or one so close to
// long double's largest that no step above it is finite.
TSkala skala_fuer(long double groesster_betrag);

// The scale as the axes write it, without a sign: "1", "5", "0.02", "5000", "2·10^4",
// "5·10^-4" (plain from 0.001 to 5000), with a decimal point in every locale.
std::string skala_text(const TSkala& s);

// The scale of the own characteristic `linie` at the drive `s`: over every value the diagrams
// draw inside the driven band (the characteristic's trace points in the band, the output's
// samples and the construction's points for sine and cosine alike), so the scale does not
// change with the phase, and a part of the trace outside the band may still leave the frame.
TSkala eigene_skala(const TKennlinie& linie, const TAussteuerung& s);

}  // namespace fk
