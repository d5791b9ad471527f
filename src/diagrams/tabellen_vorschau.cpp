/*
 * Draws a table's points as one joined curve inside a frame, with the ends of both ranges written
 * beside it. vorschau_rahmen turns the y range and the picture's size into the pixel rectangle,
 * and tabellen_vorschau maps each point into that rectangle. Both take the range from y_spanne and
 * the texts from zahl, so the column at the left is measured on the very numbers written there.
 */
#include "diagrams/tabellen_vorschau.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "analysis/dezimal.h"
#include "surface/schriftmass.h"
#include "zeichnen/pixel.h"

namespace fk {

namespace {

constexpr int rand_innen = 6;  // from the frame to the picture's edge

// A number as the picture writes its scales: the messages' decimals, with the picture's minus
// "-" (its font has no "−").
std::string zahl(long double v) {
  std::string t = formel_x_text(v);
  // The literal's size is cut off, not one char, because this minus takes several bytes in UTF-8.
  if (t.rfind("−", 0) == 0) t = "-" + t.substr(std::string_view("−").size());
  return t;
}

struct TSpanne {
  long double von;
  long double bis;
};

// Needs at least one y: on an empty table minmax_element returns end iterators, which must not be
// dereferenced.
TSpanne y_spanne(const TTabelle& t) {
  const auto [lo, hi] = std::minmax_element(t.y.begin(), t.y.end());
  return {*lo, *hi};
}

}  // namespace

TVorschauRahmen vorschau_rahmen(const TTabelle& t, int breite, int hoehe) {
  const TSpanne y = y_spanne(t);
  const int spalte = std::max(text_breite(zahl(y.von)), text_breite(zahl(y.bis))) + 4;
  TVorschauRahmen r;
  // Long numbers push the frame to the right, but never past the picture's middle.
  r.links = std::min(rand_innen + spalte, breite / 2);
  r.rechts = breite - rand_innen - 1;
  r.oben = rand_innen;
  r.unten = hoehe - rand_innen - schrift_zeilenhoehe - 2;
  return r;
}

void tabellen_vorschau(Zeichenflaeche& f, const TTabelle& t, int breite, int hoehe) {
  f.fuellen(clBlack);
  if (t.x.size() < 2) return;
  const TVorschauRahmen r = vorschau_rahmen(t, breite, hoehe);
  const long double x0 = t.x.front();
  const long double x1 = t.x.back();
  const TSpanne y = y_spanne(t);
  const auto px = [&](long double x) {
    return pixel_runden(r.links + (x - x0) / (x1 - x0) * (r.rechts - r.links));
  };
  const auto py = [&](long double v) {
    // A constant y would divide by zero below.
    if (y.bis == y.von) return pixel_runden((r.oben + r.unten) / 2.0L);
    // Subtracted from the bottom, since pixel rows grow downwards: y.von lands on r.unten, y.bis
    // on r.oben.
    return pixel_runden(r.unten - (v - y.von) / (y.bis - y.von) * (r.unten - r.oben));
  };

  f.stift_farbe(clGray);
  f.stift_breite(1);
  f.stift_stil(StiftStil::punktiert);
  f.move_to(r.links, r.oben);
  f.line_to(r.rechts, r.oben);
  f.line_to(r.rechts, r.unten);
  f.line_to(r.links, r.unten);
  f.line_to(r.links, r.oben);
  if (x0 < 0 && 0 < x1) {
    f.move_to(px(0), r.oben);
    f.line_to(px(0), r.unten);
  }
  if (y.von < 0 && 0 < y.bis) {
    f.move_to(r.links, py(0));
    f.line_to(r.rechts, py(0));
  }

  f.stift_farbe(clFuchsia);
  f.stift_stil(StiftStil::solid);
  f.move_to(px(t.x[0]), py(t.y[0]));
  for (std::size_t i = 1; i < t.x.size(); ++i) f.line_to(px(t.x[i]), py(t.y[i]));
  // line_to leaves out its end point: the last point drawn as well.
  f.line_to(f.pos_x() + 1, f.pos_y());

  f.schrift_farbe(clWhite);
  f.pinsel_stil(PinselStil::klar);
  const std::string y_oben = zahl(y.bis);
  const std::string y_unten = zahl(y.von);
  const std::string x_links = zahl(x0);
  const std::string x_rechts = zahl(x1);
  f.text_out(r.links - 4 - text_breite(y_oben), r.oben, y_oben);
  f.text_out(r.links - 4 - text_breite(y_unten), r.unten - schrift_zeilenhoehe, y_unten);
  f.text_out(r.links, r.unten + 2, x_links);
  f.text_out(r.rechts - text_breite(x_rechts), r.unten + 2, x_rechts);
}

}  // namespace fk
