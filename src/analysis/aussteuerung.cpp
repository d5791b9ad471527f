#include "analysis/aussteuerung.h"

#include <cmath>

namespace fk {

TAussteuerungsFehler aussteuerung_pruefen(const TAussteuerung& s) {
  const long double t = aussteuerung_toleranz;
  // Written so that NaN fails every comparison and is refused.
  if (!(s.amplitude >= amplitude_min - t && s.amplitude <= amplitude_max + t)) {
    return TAussteuerungsFehler::amplitude;
  }
  if (!(std::fabs(s.offset) <= offset_max + t)) {
    return TAussteuerungsFehler::offset;
  }
  if (!(std::fabs(s.offset) + s.amplitude <= 1 + t)) {
    return TAussteuerungsFehler::summe;
  }
  return TAussteuerungsFehler::keiner;
}

}  // namespace fk
