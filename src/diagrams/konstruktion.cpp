#include "diagrams/konstruktion.h"

#include <algorithm>
#include <cmath>

#include "diagrams/zeitverlauf.h"
#include "model/kurven.h"
#include "zeichnen/pixel.h"
#include "zeichnen/zeichenkontext.h"

namespace fk {

namespace {

constexpr int pause_kurz_ms = 350;
constexpr int pause_lang_ms = 1000;

TKonstruktionsSchritt kreis(int x, int y) {
  TKonstruktionsSchritt s;
  s.art = TKonstruktionsSchritt::Art::kreis;
  s.x0 = x;
  s.y0 = y;
  return s;
}

TKonstruktionsSchritt linie(int x0, int y0, int x1, int y1) {
  TKonstruktionsSchritt s;
  s.art = TKonstruktionsSchritt::Art::strich;
  s.x0 = x0;
  s.y0 = y0;
  s.x1 = x1;
  s.y1 = y1;
  return s;
}

TKonstruktionsSchritt pause(int ms) {
  TKonstruktionsSchritt s;
  s.art = TKonstruktionsSchritt::Art::pause;
  s.pause_ms = ms;
  return s;
}

void konstruktions_stift(Zeichenflaeche& f, const TFarbPalette& palette) {
  f.stift_stil(StiftStil::solid);
  f.stift_farbe(palette.farbe_konstruktion);
  f.stift_breite(1);
}

// A circle 9 pixels across centred on (x, y); the box leaves out its right and bottom edge.
void punkt_markieren(Zeichenflaeche& f, const TFarbPalette& palette, int x, int y) {
  konstruktions_stift(f, palette);
  f.ellipse(x - 4, y - 4, x + 5, y + 5);
  f.stift_stil(StiftStil::solid);
}

}  // namespace

// For the instants i·22.5°, i = 0..16: input point on the input diagram, up or down to the
// curve, across to the output diagram, down or up to its time axis.
std::vector<TKonstruktionsSchritt> konstruktion_schritte(std::uint8_t kurve_nr, Eingang eingang,
                                                         const TLayout& layout,
                                                         const TAussteuerung& aussteuerung,
                                                         const TKennlinie* eigene, bool xy_modus,
                                                         const TSkala& skala) {
  const std::optional<TTextFeld> feld =
      eingang_beschriftung_feld(xy_modus, eingang, aussteuerung, layout);
  const int x_start = eingang == Eingang::sinus ? layout.kurve_x0 : layout.kurve_x0 - 3;
  std::vector<TKonstruktionsSchritt> schritte;
  schritte.reserve(17 * 11);
  for (int i = 0; i <= 16; ++i) {
    const long double theta = (static_cast<long double>(i * 45) * pi_l) / 360;
    const long double s =
        gesteuert(eingang == Eingang::sinus ? sinl(theta) : cosl(theta), aussteuerung);
    const int y_e = layout.ein_y0 + 18 * i;
    const int x_a = layout.aus_x0 + 18 * i;
    const int x_e = (layout.kurve_x0 - 144) + pixel_runden((1 + s) * 144);
    // The own characteristic's point on its scale, which holds every point of the band; held at
    // the frame all the same for a scale made for another band.
    const int y_k =
        eigene ? layout.kurve_y0 -
                     pixel_runden(std::clamp(eigene->wert(s) / skala.wert, -1.0L, 1.0L) * 144)
               : layout.kurve_y0 - pixel_runden(kurven_wert(kurve_nr, s) * 144);

    schritte.push_back(kreis(x_e, y_e));
    schritte.push_back(linie(x_start, y_e, x_e + 2, y_e));
    schritte.push_back(pause(pause_kurz_ms));
    if (feld && x_e >= feld->links - 1 && x_e <= feld->rechts && y_k < feld->oben - 1) {
      schritte.push_back(linie(x_e, y_e, x_e, feld->unten));
      schritte.push_back(linie(x_e, feld->oben - 2, x_e, y_k));
    } else {
      schritte.push_back(linie(x_e, y_e, x_e, y_k));
    }
    schritte.push_back(pause(pause_kurz_ms));
    schritte.push_back(kreis(x_e, y_k));
    schritte.push_back(linie(x_e, y_k, x_a, y_k));
    schritte.push_back(pause(pause_kurz_ms));
    schritte.push_back(kreis(x_a, y_k));
    schritte.push_back(linie(x_a, y_k, x_a, layout.kurve_y0));
    schritte.push_back(pause(pause_lang_ms));
  }
  return schritte;
}

void schritt_zeichnen(Zeichenflaeche& f, const TKonstruktionsSchritt& s,
                      const TFarbPalette& palette) {
  switch (s.art) {
    case TKonstruktionsSchritt::Art::kreis:
      punkt_markieren(f, palette, s.x0, s.y0);
      break;
    case TKonstruktionsSchritt::Art::strich:
      konstruktions_stift(f, palette);
      strich(f, s.x0, s.y0, s.x1, s.y1);
      break;
    case TKonstruktionsSchritt::Art::pause:
      break;
  }
}

}  // namespace fk
