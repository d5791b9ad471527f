#include "analysis/kennlinie.h"

#include <algorithm>
#include <cmath>

#include "analysis/portabel.h"
#include "model/kurven.h"

namespace fk {

namespace {

// e^x − 1 from long double's four operations alone: Taylor's series on x/2^m (|x/2^m| ≤ 1/16),
// then m doublings (e^2s − 1 = (e^s − 1)·(e^s + 1)). The C library's expl differs between
// platforms in its last bits (the x87's own instructions here, binary128 in the page); this
// gives the same bits wherever long double's operations round alike, within a few units of the
// last place, and keeps its relative accuracy near x = 0.
long double e_hoch_minus_eins(long double x) {
  int m = 0;
  long double s = x;
  while (std::fabs(s) > 0.0625L && m < 64) {
    s /= 2;
    ++m;
  }
  long double p = 0;
  for (int k = 16; k >= 1; --k) {
    p = s / k * (1 + p);
  }
  for (int i = 0; i < m; ++i) {
    p = p * (2 + p);
  }
  return p;
}

}  // namespace

TKennlinie kennlinie_der_kurve(std::uint8_t kurve_nr) {
  TKennlinie k;
  if (kurve_nr == 8) {
    k.wert = [](long double x) { return zwei_durch_pi * arkussinus(std::clamp(x, -1.0L, 1.0L)); };
  } else if (kurve_nr == 9) {
    k.wert = [](long double x) { return sinus((pi_l * x) / 2); };
  } else if (kurve_nr == 15) {
    k.wert = [](long double x) { return 0.582L * e_hoch_minus_eins(x); };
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
