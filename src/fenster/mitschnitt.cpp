/*
 * Drawing goes through the record list: an override first calls the base class, then weitergeben
 * replays the newest entry on ziel_. The back buffer is thus drawn from the stored operation, not
 * from the arguments. A new override must keep this order.
 */
#include "fenster/mitschnitt.h"

#include "surface/abspielen.h"

namespace fk {

// back() needs a non-empty list, so this may run only after the base class has recorded; any
// earlier it would replay the previous operation.
void TMitschnittFlaeche::weitergeben() { abspielen(operationen().back(), ziel_); }

void TMitschnittFlaeche::linie(const TStift& stift, int x0, int y0, int x1, int y1) {
  AufzeichnungsFlaeche::linie(stift, x0, y0, x1, y1);
  weitergeben();
}

void TMitschnittFlaeche::text(int x, int y, TColor farbe, const TPinsel& pinsel,
                              std::string_view utf8) {
  AufzeichnungsFlaeche::text(x, y, farbe, pinsel, utf8);
  weitergeben();
}

void TMitschnittFlaeche::rechteck(int l, int t, int r, int b, const TStift& stift,
                                  const TPinsel& pinsel) {
  AufzeichnungsFlaeche::rechteck(l, t, r, b, stift, pinsel);
  weitergeben();
}

void TMitschnittFlaeche::ellipse_zeichnen(int l, int t, int r, int b, const TStift& stift,
                                          const TPinsel& pinsel) {
  AufzeichnungsFlaeche::ellipse_zeichnen(l, t, r, b, stift, pinsel);
  weitergeben();
}

void TMitschnittFlaeche::alles_fuellen(TColor farbe) {
  AufzeichnungsFlaeche::alles_fuellen(farbe);
  weitergeben();
}

}  // namespace fk
