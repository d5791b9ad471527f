#include "analysis/kennlinie.h"

#include <algorithm>
#include <cmath>

#include "model/kurven.h"

namespace fk {

TKennlinie kennlinie_der_kurve(std::uint8_t kurve_nr) {
  TKennlinie k;
  if (kurve_nr == 8) {
    k.wert = [](long double x) { return zwei_durch_pi * asinl(std::clamp(x, -1.0L, 1.0L)); };
  } else {
    k.wert = [kurve_nr](long double x) { return kurven_wert(kurve_nr, x); };
  }
  switch (kurve_nr) {
    case 2:
    case 3:
    case 4:
    case 5:
      k.bruchstellen = {0.0L};
      break;
    case 6:
      k.bruchstellen = {0.5L};
      break;
    case 7:
      k.bruchstellen = {-0.5L, 0.5L};
      break;
    case 8:
      k.bruchstellen = {-1.0L, 1.0L};
      break;
    default:
      break;
  }
  return k;
}

}  // namespace fk
