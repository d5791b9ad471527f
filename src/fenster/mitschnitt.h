#pragma once

#include "surface/aufzeichnung.h"

namespace fk {

// The window's drawing surface: every operation goes on to the back buffer unchanged and is
// also kept, so the picture since the last redraw can be drawn once more on another surface
// (the SVG of "Bild speichern …"). The window empties the list before each redraw cycle.
class TMitschnittFlaeche : public AufzeichnungsFlaeche {
 public:
  explicit TMitschnittFlaeche(Zeichenflaeche& ziel) : ziel_(ziel) {}

 protected:
  void linie(const TStift& stift, int x0, int y0, int x1, int y1) override;
  void text(int x, int y, TColor farbe, const TPinsel& pinsel, std::string_view utf8) override;
  void rechteck(int l, int t, int r, int b, const TStift& stift, const TPinsel& pinsel) override;
  void ellipse_zeichnen(int l, int t, int r, int b, const TStift& stift,
                        const TPinsel& pinsel) override;
  void alles_fuellen(TColor farbe) override;

 private:
  // Draws the operation just kept on the back buffer.
  void weitergeben();

  Zeichenflaeche& ziel_;
};

}  // namespace fk
