#include "diagrams/kurvenbild.h"

#include <algorithm>
#include <string>

#include "diagrams/schnitt.h"
#include "model/kurven.h"
#include "surface/schriftmass.h"
#include "zeichnen/pixel.h"

namespace fk {

namespace {

// 21 vertical and 21 horizontal dotted lines over the 288 × 288 square, x and y = -1.0 … +1.0.
void gitter(const TZeichenKontext& k, int X, int Y) {
  Zeichenflaeche& f = k.flaeche;
  for (int i = 0; i <= 20; ++i) {
    const int r = gitter_versatz(i);
    strich(f, X - 144 + r, Y + 144, X - 144 + r, Y - 145);
    strich(f, X - 144, Y - 144 + r, X + 144, Y - 144 + r);
  }
}

void achsen(const TZeichenKontext& k, int X, int Y) {
  Zeichenflaeche& f = k.flaeche;
  const TAnzeigeZustand& z = k.zustand;
  const std::string x_text = z.xy_modus ? z.x_name : "x = " + z.x_name;
  const std::string y_text = z.xy_modus ? z.y_name : "y = " + z.y_name;

  strich(f, X, Y + 149, X, Y - 159);
  strich(f, X, Y - 159, X - 6, Y - 153);
  strich(f, X, Y - 159, X + 6, Y - 153);
  f.text_out(X + 152, Y + 5, x_text);
  strich(f, X - 149, Y, X + 160, Y);
  strich(f, X + 159, Y, X + 153, Y - 6);
  strich(f, X + 159, Y, X + 153, Y + 6);
  f.text_out(X + 10, Y - 161, y_text);
}

// 577 points, x = i/288 - 1; point i lies in column offset round(i/2), so a jump of the
// curve becomes a vertical stroke within one column.
void kurve(const TZeichenKontext& k, std::uint8_t kurve_nr, int X, int Y) {
  Zeichenflaeche& f = k.flaeche;
  f.move_to(X - 144, Y - pixel_runden(144 * kurven_wert(kurve_nr, -1.0L)));
  f.stift_farbe(k.palette.farbe_kurve);
  f.stift_breite(3);
  for (int i = 0; i <= 576; ++i) {
    const long double x = static_cast<long double>(i) / 288 + -1.0L;
    const long double y = kurven_wert(kurve_nr, x);
    f.line_to(X - 144 + pixel_runden(static_cast<long double>(i) / 2), Y - pixel_runden(144 * y));
  }
}

// The own characteristic over the same 577 points on its scale, cut at the diagram's frame
// (y = ±skala).
void eigene_kurve(const TZeichenKontext& k, const TKennlinie& eigene, long double skala, int X,
                  int Y) {
  Zeichenflaeche& f = k.flaeche;
  f.stift_farbe(k.palette.farbe_kurve);
  f.stift_breite(3);
  TSchnittZug zug(f, Y - 144, Y + 144);
  for (int i = 0; i <= 576; ++i) {
    const long double x = static_cast<long double>(i) / 288 + -1.0L;
    zug.punkt(X - 144 + pixel_runden(static_cast<long double>(i) / 2),
              Y - 144 * (eigene.wert(x) / skala));
  }
}

// The driven band [B − A, B + A] as a thick stroke on the x axis and a circle 9 pixels across
// on the operating point (B, f(B)), both in the input's colour.
void aussteuerung_markieren(const TZeichenKontext& k, std::uint8_t kurve_nr, const TAussteuerung& s,
                            const TKennlinie* eigene, long double skala, int X, int Y) {
  Zeichenflaeche& f = k.flaeche;
  const long double links = s.offset - s.amplitude;
  const long double rechts = s.offset + s.amplitude;
  f.stift_farbe(k.palette.farbe_x);
  f.stift_breite(3);
  strich(f, X + pixel_runden(144 * links), Y, X + pixel_runden(144 * rechts), Y);
  f.stift_breite(1);
  const int px = X + pixel_runden(144 * s.offset);
  const long double y = eigene ? eigene->wert(s.offset) / skala : kurven_wert(kurve_nr, s.offset);
  const int py = Y - pixel_runden(144 * std::clamp(y, -1.0L, 1.0L));
  f.ellipse(px - 4, py - 4, px + 5, py + 5);
  f.stift_farbe(k.palette.farbe_kurve);
  f.stift_breite(3);
}

// The scale at the top of the y axis: a tick across the axis on the frame's top row and the
// value above it, flush right a few pixels left of the axis, as the output diagram writes its
// "+1".
void skala_schreiben(const TZeichenKontext& k, const TSkala& skala, int X, int Y) {
  Zeichenflaeche& f = k.flaeche;
  strich(f, X - 3, Y - 144, X + 4, Y - 144);
  const std::string text = "+" + skala_text(skala);
  f.text_out(X - 5 - text_breite(text), Y - 156, text);
}

}  // namespace

void zeichne_kurvenbild(const TZeichenKontext& k, std::uint8_t kurve_nr,
                        const TAussteuerung& aussteuerung, const TKennlinie* eigene,
                        const TSkala& skala) {
  Zeichenflaeche& f = k.flaeche;
  const int X = k.layout.kurve_x0;
  const int Y = k.layout.kurve_y0;

  f.pinsel_stil(PinselStil::klar);
  f.stift_breite(1);
  f.stift_stil(StiftStil::punktiert);
  f.stift_farbe(k.palette.farbe_gitter);
  gitter(k, X, Y);

  f.stift_stil(StiftStil::solid);
  f.stift_farbe(k.palette.farbe_text);
  achsen(k, X, Y);
  if (eigene && skala.wert != 1) {
    skala_schreiben(k, skala, X, Y);
  }

  if (eigene) {
    eigene_kurve(k, *eigene, skala.wert, X, Y);
  } else {
    kurve(k, kurve_nr, X, Y);
  }
  if (!aussteuerung.ist_standard()) {
    aussteuerung_markieren(k, kurve_nr, aussteuerung, eigene, skala.wert, X, Y);
  }
}

}  // namespace fk
