#include "diagrams/zeitverlauf.h"

#include <string>

#include "diagrams/schnitt.h"
#include "model/kurven.h"
#include "results/eingangstext.h"
#include "surface/schriftmass.h"
#include "zeichnen/pixel.h"

namespace fk {

namespace {

std::string ziffer(int k) { return std::string(1, static_cast<char>('0' + k)); }

// Below the characteristic: amplitude across (columns as in the characteristic), time
// downwards from row E, 18 pixels per T/16.
void eingang_rahmen(const TZeichenKontext& k, int X, int E) {
  Zeichenflaeche& f = k.flaeche;
  f.pinsel_stil(PinselStil::klar);
  f.stift_breite(1);
  f.stift_stil(StiftStil::punktiert);
  f.stift_farbe(k.palette.farbe_gitter);
  for (int i = 0; i <= 20; ++i) {
    const int r = gitter_versatz(i);
    strich(f, X - 144 + r, E + 288, X - 144 + r, E - 1);
  }
  // Each time line leaves a gap from X - 17 to X - 5 for the tick numbers.
  for (int j = 0; j <= 16; ++j) {
    strich(f, X - 5, E + 18 * j, X + 144, E + 18 * j);
    strich(f, X - 144, E + 18 * j, X - 17, E + 18 * j);
  }
  for (int n = 1; n <= 8; ++n) {
    f.text_out(X - 10, E + 36 * n - 8, ziffer(n));
  }

  f.stift_stil(StiftStil::solid);
  f.stift_farbe(k.palette.farbe_text);
  f.stift_breite(1);
  const TAnzeigeZustand& z = k.zustand;
  const std::string x_text = z.x_name + (z.xy_modus ? " ( t )" : " ( t ) / V");
  strich(f, X, E - 5, X, E + 303);
  strich(f, X, E + 303, X - 6, E + 297);
  strich(f, X, E + 303, X + 6, E + 297);
  f.text_out(X + 12, E + 293, "t / [ T / 8 ]");
  strich(f, X - 149, E, X + 160, E);
  strich(f, X + 159, E, X + 153, E - 6);
  strich(f, X + 159, E, X + 153, E + 6);
  f.text_out(X + 152, E + 5, x_text);
  f.text_out(X + 139, E - 15, "+1");
  strich(f, X + 144, E - 3, X + 144, E + 4);
  f.text_out(X - 149, E - 15, "-1");
  strich(f, X - 144, E - 3, X - 144, E + 4);
}

void eingang_kurve(const TZeichenKontext& k, Eingang eingang, const TAussteuerung& s, int X,
                   int E) {
  Zeichenflaeche& f = k.flaeche;
  if (s.ist_standard()) {
    f.move_to(eingang == Eingang::sinus ? X : X + 144, E);
  } else {
    f.move_to(X + pixel_runden(144 * gesteuerter_abtastwert(eingang, 0, s)), E);
  }
  f.stift_farbe(k.palette.farbe_x);
  f.stift_breite(3);
  for (int n = 0; n <= n_abtast_max; ++n) {
    f.line_to(X + pixel_runden(144 * gesteuerter_abtastwert(eingang, n, s)), E + n);
  }
}

// Off the default drive the input's formula stands above its diagram, as the phase selector's
// item reads; at the default the diagram has no such line.
void eingang_beschriftung(const TZeichenKontext& k, Eingang eingang, const TAussteuerung& s) {
  const std::optional<TTextFeld> feld =
      eingang_beschriftung_feld(k.zustand.xy_modus, eingang, s, k.layout);
  if (!feld) {
    return;
  }
  k.flaeche.text_out(feld->links, feld->oben, eingang_text(k.zustand.xy_modus, eingang, s));
}

// Right of the characteristic: time to the right from column A, amplitude rows as in the
// characteristic; the ends of the y axis name the scale, flush right where "+1" and "-1" end.
void ausgang_rahmen(const TZeichenKontext& k, const TSkala& skala, int A, int Y) {
  Zeichenflaeche& f = k.flaeche;
  f.stift_farbe(k.palette.farbe_gitter);
  f.stift_breite(1);
  f.stift_stil(StiftStil::punktiert);
  // Each time line leaves a gap from Y + 3 to Y + 18 for the tick numbers.
  for (int n = 1; n <= 16; ++n) {
    strich(f, A + 18 * n, Y + 3, A + 18 * n, Y - 144);
    strich(f, A + 18 * n, Y + 18, A + 18 * n, Y + 144);
  }
  for (int n = 1; n <= 8; ++n) {
    f.text_out(A + 36 * n - 2, Y + 2, ziffer(n));
  }
  for (int i = 0; i <= 20; ++i) {
    const int r = gitter_versatz(i);
    strich(f, A, Y - 144 + r, A + 288, Y - 144 + r);
  }

  f.stift_stil(StiftStil::solid);
  f.stift_farbe(k.palette.farbe_text);
  f.stift_breite(1);
  const TAnzeigeZustand& z = k.zustand;
  const std::string y_text = z.y_name + (z.xy_modus ? " ( t )" : " ( t ) / A");
  strich(f, A, Y + 149, A, Y - 159);
  strich(f, A, Y - 159, A - 6, Y - 153);
  strich(f, A, Y - 159, A + 6, Y - 153);
  f.text_out(A + 10, Y - 161, y_text);
  if (skala.wert == 1) {
    f.text_out(A - 17, Y - 156, "+1");
  } else {
    const std::string oben = "+" + skala_text(skala);
    f.text_out(A - 17 + text_breite("+1") - text_breite(oben), Y - 156, oben);
  }
  strich(f, A - 3, Y - 144, A + 4, Y - 144);
  if (skala.wert == 1) {
    f.text_out(A - 17, Y + 143, "-1");
  } else {
    const std::string unten = "-" + skala_text(skala);
    f.text_out(A - 17 + text_breite("-1") - text_breite(unten), Y + 143, unten);
  }
  strich(f, A - 3, Y + 144, A + 4, Y + 144);
  strich(f, A - 5, Y, A + 304, Y);
  strich(f, A + 303, Y, A + 297, Y - 6);
  strich(f, A + 303, Y, A + 297, Y + 6);
  f.text_out(A + 300, Y + 7, "t");
}

// Stores every sample, and draws it only when the output trace is shown.
void ausgang_kurve(const TZeichenKontext& k, Eingang eingang, const TAussteuerung& s,
                   TAnalyseTabellen& t, int A, int Y) {
  Zeichenflaeche& f = k.flaeche;
  const std::uint8_t kurve_nr = k.zustand.kurve_nr;
  const long double x0 = gesteuert(eingang == Eingang::sinus ? 0.0L : 1.0L, s);
  f.move_to(A, Y - pixel_runden(144 * kurven_wert(kurve_nr, x0)));
  f.stift_farbe(k.palette.farbe_y);
  f.stift_breite(3);
  for (int n = 0; n <= n_abtast_max; ++n) {
    const long double y = s.ist_standard()
                              ? ausgang_abtastwert(kurve_nr, eingang, n)
                              : kurven_wert(kurve_nr, gesteuerter_abtastwert(eingang, n, s));
    t.y_abtast[n] = y;
    if (k.zustand.y_zeigen) {
      f.line_to(A + n, Y - pixel_runden(144 * y));
    }
  }
}

// The own characteristic's output on its scale: every sample stored, the trace cut at the
// frame (y = ±skala), which the samples of a scale made for them never pass.
void eigener_ausgang(const TZeichenKontext& k, Eingang eingang, const TAussteuerung& s,
                     const TKennlinie& eigene, long double skala, TAnalyseTabellen& t, int A,
                     int Y) {
  Zeichenflaeche& f = k.flaeche;
  f.stift_farbe(k.palette.farbe_y);
  f.stift_breite(3);
  TSchnittZug zug(f, Y - 144, Y + 144);
  for (int n = 0; n <= n_abtast_max; ++n) {
    const long double y = eigene.wert(gesteuerter_abtastwert(eingang, n, s));
    t.y_abtast[n] = y;
    if (k.zustand.y_zeigen) {
      zug.punkt(A + n, Y - 144 * (y / skala));
    }
  }
}

}  // namespace

long double gesteuert(long double s, const TAussteuerung& aussteuerung) {
  if (aussteuerung.ist_standard()) {
    return s;
  }
  const long double u = aussteuerung.offset + aussteuerung.amplitude * s;
  // |B| + A may exceed 1 by the limits' slack; the curves are defined on [−1, 1] only.
  return u > 1 ? 1.0L : (u < -1 ? -1.0L : u);
}

std::optional<TTextFeld> eingang_beschriftung_feld(bool xy_modus, Eingang eingang,
                                                   const TAussteuerung& aussteuerung,
                                                   const TLayout& layout) {
  if (aussteuerung.ist_standard()) {
    return std::nullopt;
  }
  const int X = layout.kurve_x0;
  const int E = layout.kurve_y0 + 144 + layout.abstand;
  TTextFeld feld;
  feld.links = X - 149;
  feld.oben = E - 32;
  feld.rechts = feld.links + text_breite(eingang_text(xy_modus, eingang, aussteuerung));
  feld.unten = feld.oben + schrift_zeilenhoehe;
  return feld;
}

long double gesteuerter_abtastwert(Eingang eingang, int k, const TAussteuerung& aussteuerung) {
  return gesteuert(eingang_abtastwert(eingang, k), aussteuerung);
}

void zeichne_zeitverlauf(const TZeichenKontext& k, Eingang eingang, TAnalyseTabellen& t,
                         const TAussteuerung& aussteuerung, const TKennlinie* eigene,
                         const TSkala& skala) {
  const int X = k.layout.kurve_x0;
  const int Y = k.layout.kurve_y0;
  const int A = k.layout.kurve_x0 + 144 + k.layout.abstand;
  const int E = k.layout.kurve_y0 + 144 + k.layout.abstand;

  eingang_rahmen(k, X, E);
  eingang_kurve(k, eingang, aussteuerung, X, E);
  eingang_beschriftung(k, eingang, aussteuerung);
  ausgang_rahmen(k, eigene ? skala : TSkala{}, A, Y);
  if (eigene) {
    eigener_ausgang(k, eingang, aussteuerung, *eigene, skala.wert, t, A, Y);
  } else {
    ausgang_kurve(k, eingang, aussteuerung, t, A, Y);
  }
}

}  // namespace fk
