/*
 * Evaluates fifteen static characteristics and holds their selector texts. kurven_wert picks the
 * formula by number and keeps no state, so a result depends on its two arguments alone. Text and
 * formula are tied only by position, so reordering one side means reordering the other.
 */
#include "model/kurven.h"

#include <cmath>

namespace fk {

// Too few texts would still compile and leave empty entries at the end. The seventh entry is two
// adjacent literals joined into one.
const std::array<std::string_view, anzahl_kurven> kurven_texte = {
    "  1. Ursprungsgerade :     y = x",
    "  2. Gerade mit Knick :     y = 0.5·x  für x<0;  y = x  für x>=0",
    "  3. Einweggleichrichtung :     y = 0   für x<0;   y = x  für x>=0",
    "  4. Zweiweggleichrichtung :     y = |x|",
    "  5. Vorzeichenfunktion :     y = sgn(x)",
    "  6. Komparator :     y = 1  für x>=0.5;  y = 0  sonst",
    "  7. Symmetrische Begrenzung :     y = x  für |x|<=0.5;  y = 0.5  für x>0.5;  y = -0.5 für "
    "x<-0.5",
    "  8. arcsin- Funktion :     y = 2/pi·arcsin(x)",
    "  9. Approximation für Hysterese-Verhalten:     y = sin(x·pi/2)",
    " 10. Potenzfunktion ( n=2 ) :     y = x^2",
    " 11. Potenzfunktion ( n=3 ) :     y = x^3",
    " 12. Potenzfunktion ( n=4 ) :     y = x^4",
    " 13. Potenzfunktion ( n=5 ) :     y = x^5",
    " 14. Wie ein FET im Arbeitspunkt :  y = 0.25·x^2 + 0.75·x",
    " 15. Wie ein Bipolar-Transistor im Arbeitspunkt : y = 0.5820·( exp[x-2] - 1)",
};

long double kurven_wert(std::uint8_t kurve_nr, long double x) {
  switch (kurve_nr) {
    case 1:
      return x;
    case 2:
      return x < 0 ? 0.5L * x : x;
    case 3:
      return x < 0 ? 0.0L : x;
    case 4:
      return std::fabs(x);
    case 5: {
      long double y = 0;
      if (x > 0) {
        y = 1;
      } else if (x == 0) {
        y = 0;
      } else if (!(x >= 0)) {
        // NaN also ends here: it fails both tests above, and !(x >= 0) holds for it.
        y = -1;
      }
      return y;
    }
    case 6:
      return x >= 0.5L ? 1.0L : 0.0L;
    case 7:
      // ±0.5 itself falls through to the last return, so the curve meets its limits without a
      // jump.
      if (std::fabs(x) > 0.5L) {
        return x > 0.5L ? 0.5L : -0.5L;
      }
      return x;
    // Beyond |x| = 1 the root's argument turns negative and the result is NaN.
    case 8:
      // arcsin as atan2(x, sqrt(1 - x·x)): x = ±1 gives ±π/2 without a domain error.
      return zwei_durch_pi * atan2l(x, sqrtl(1 - x * x));
    case 9:
      return sinl((pi_l * x) / 2);
    case 10:
      return x * x;
    case 11:
      return (x * x) * x;
    case 12:
      return ((x * x) * x) * x;
    case 13:
      return (((x * x) * x) * x) * x;
    case 14:
      return (0.25L * x) * x + 0.75L * x;
    // x = 1 gives 0.582 · 1.71828, about 1.00004, and x = -1 about -0.368.
    case 15:
      // The selector's text reads exp[x-2]; the characteristic used everywhere is this one,
      // which passes through (0, 0).
      return 0.582L * (expl(x) - 1);
    default:
      return 0;
  }
}

}  // namespace fk
