/*
 * Builds an SVG document as a growing string of elements. A shape is rasterised into a Sammler,
 * and pfad_schreiben merges the collected runs into rectangles and appends them to koerper_ as one
 * path; texts are appended as text elements. SVG paints in document order, so the order of the
 * calls decides what covers what. svg_text wraps the body collected so far in the header and the
 * group that sets the font.
 */
#include "surface/svg.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>

#include "basis/utf8.h"
#include "surface/rasterung.h"
#include "surface/schriftmass.h"

namespace fk {

namespace {

void zahl(std::string& s, std::int64_t v) {
  // A 64-bit number takes at most 20 characters with its sign, so to_chars cannot run out of room
  // here and its error code needs no check.
  std::array<char, 24> buf{};
  const auto ergebnis = std::to_chars(buf.data(), buf.data() + buf.size(), v);
  s.append(buf.data(), ergebnis.ptr);
}

void farbe(std::string& s, TColor c) {
  static constexpr char hex[] = "0123456789abcdef";
  s += '#';
  // Highest hex digit first, six digits from the low 24 bits: 0x0A20FF becomes #0a20ff.
  for (int shift = 20; shift >= 0; shift -= 4) s += hex[(c >> shift) & 0xF];
}

// ` name="wert"`
void attribut(std::string& s, std::string_view name, std::int64_t wert) {
  s += ' ';
  s += name;
  s += "=\"";
  zahl(s, wert);
  s += '"';
}

void farb_attribut(std::string& s, TColor c) {
  s += " fill=\"";
  farbe(s, c);
  s += '"';
}

// The characters XML 1.0 allows. The others may not appear even as numeric references, so xml_text
// has to drop them.
bool xml_erlaubt(char32_t c) {
  return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
         (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

}  // namespace

std::string xml_text(std::string_view utf8) {
  std::string s;
  // Only a starting size: entities and U+FFFD replacements can make the result longer than the
  // input.
  s.reserve(utf8.size());
  for (std::size_t pos = 0; pos < utf8.size();) {
    const char32_t c = utf8_zeichen(utf8, pos);
    switch (c) {
      case U'&':
        s += "&amp;";
        break;
      case U'<':
        s += "&lt;";
        break;
      case U'>':
        s += "&gt;";
        break;
      case U'"':
        s += "&quot;";
        break;
      case U'\'':
        s += "&apos;";
        break;
      default:
        if (xml_erlaubt(c)) utf8_anhaengen(s, c);
    }
  }
  return s;
}

// Keeps the runs in the order they arrive; sorting and merging are left to pfad_schreiben.
class SvgFlaeche::Sammler : public SpannenZiel {
 public:
  void spanne(int y, int x0, int x1) override { spannen.push_back({y, x0, x1}); }
  std::vector<TSpanne> spannen;
};

// At least 1 × 1, because a viewBox with a zero side turns off rendering and a negative one is an
// error.
SvgFlaeche::SvgFlaeche(int breite, int hoehe)
    : breite_(std::max(breite, 1)), hoehe_(std::max(hoehe, 1)) {}

// Works in two passes, first joining runs within a row, then stacking equal runs of neighbouring
// rows. A shape that left no runs, such as one wholly off the picture, writes no element.
void SvgFlaeche::pfad_schreiben(std::vector<TSpanne>& spannen, TColor c) {
  if (spannen.empty()) return;
  // Rows first: overlapping or touching runs of a row become one.
  std::sort(spannen.begin(), spannen.end(), [](const TSpanne& a, const TSpanne& b) {
    return a.y != b.y ? a.y < b.y : a.x0 < b.x0;
  });
  std::vector<TSpanne> laeufe;
  for (const TSpanne& sp : spannen) {
    if (!laeufe.empty() && laeufe.back().y == sp.y && sp.x0 <= laeufe.back().x1) {
      // The maximum matters when a run lies inside the one before: 0 .. 9 followed by 2 .. 5 must
      // stay 0 .. 9. Touching runs join as well, since x1 is exclusive: 0 .. 4 and 4 .. 9 give 0
      // .. 9.
      laeufe.back().x1 = std::max(laeufe.back().x1, sp.x1);
    } else {
      laeufe.push_back(sp);
    }
  }
  // Emptied so that the same Sammler can collect the outline after the fill.
  spannen.clear();

  // Then runs with the same columns in consecutive rows become one rectangle.
  struct TRechteck {
    int x0, x1, y0, y1;  // y1 exclusive
  };
  std::string d;
  // Writes a closed box with relative steps: x0 2, x1 5, y0 1, y1 3 gives M2 1h3v2h-3z.
  auto ausgeben = [&](const TRechteck& r) {
    d += 'M';
    zahl(d, r.x0);
    d += ' ';
    zahl(d, r.y0);
    d += 'h';
    zahl(d, r.x1 - r.x0);
    d += 'v';
    zahl(d, r.y1 - r.y0);
    d += 'h';
    zahl(d, r.x0 - r.x1);
    d += 'z';
  };
  // offen holds the rectangles that reach down to the last row handled, weiter those of the
  // current row. Both are ordered by x0, which lets the single index k walk offen alongside the
  // runs.
  std::vector<TRechteck> offen, weiter;
  std::size_t i = 0;
  while (i < laeufe.size()) {
    const int y = laeufe[i].y;
    weiter.clear();
    std::size_t k = 0;
    for (; i < laeufe.size() && laeufe[i].y == y; ++i) {
      const TSpanne& lauf = laeufe[i];
      while (k < offen.size() && offen[k].x0 < lauf.x0) ausgeben(offen[k++]);
      // Grows a rectangle only if it ends right above this row and has the same columns. Runs 2 ..
      // 5 on rows 1 and 2 followed by 2 .. 6 on row 3 give two rectangles; after an empty row y1
      // == y fails and a new one starts.
      if (k < offen.size() && offen[k].y1 == y && offen[k].x0 == lauf.x0 &&
          offen[k].x1 == lauf.x1) {
        weiter.push_back({lauf.x0, lauf.x1, offen[k].y0, y + 1});
        ++k;
      } else {
        weiter.push_back({lauf.x0, lauf.x1, y, y + 1});
      }
    }
    // What is left found no continuation in this row, so it is finished.
    for (; k < offen.size(); ++k) ausgeben(offen[k]);
    std::swap(offen, weiter);
  }
  for (const TRechteck& r : offen) ausgeben(r);

  koerper_ += "<path";
  farb_attribut(koerper_, c);
  koerper_ += " d=\"";
  koerper_ += d;
  koerper_ += "\"/>\n";
}

void SvgFlaeche::linie(const TStift& stift, int x0, int y0, int x1, int y1) {
  Sammler sammler;
  Rasterung(breite_, hoehe_, sammler)
      .linie(x0, y0, x1, y1, stift.breite, stift.stil == StiftStil::punktiert);
  pfad_schreiben(sammler.spannen, stift.farbe);
}

void SvgFlaeche::rechteck(int l, int t, int r, int b, const TStift& stift, const TPinsel& pinsel) {
  Sammler sammler;
  Rasterung rasterung(breite_, hoehe_, sammler);
  if (pinsel.stil == PinselStil::solid) {
    // The fill is written before the outline so that the pen lies on top; a clear brush leaves
    // just the outline.
    rasterung.kasten(std::min(l, r), std::min(t, b), std::max(l, r), std::max(t, b));
    pfad_schreiben(sammler.spannen, pinsel.farbe);
  }
  rasterung.rechteck(l, t, r, b, stift.breite, stift.stil == StiftStil::punktiert);
  pfad_schreiben(sammler.spannen, stift.farbe);
}

void SvgFlaeche::ellipse_zeichnen(int l, int t, int r, int b, const TStift& stift,
                                  const TPinsel& pinsel) {
  Sammler sammler;
  Rasterung rasterung(breite_, hoehe_, sammler);
  if (pinsel.stil == PinselStil::solid) {
    rasterung.ellipse_flaeche(l, t, r, b);
    pfad_schreiben(sammler.spannen, pinsel.farbe);
  }
  rasterung.ellipse_rand(l, t, r, b, stift.breite);
  pfad_schreiben(sammler.spannen, stift.farbe);
}

void SvgFlaeche::alles_fuellen(TColor c) {
  koerper_.clear();  // everything before lies underneath
  koerper_ += "<rect";
  attribut(koerper_, "width", breite_);
  attribut(koerper_, "height", hoehe_);
  farb_attribut(koerper_, c);
  koerper_ += "/>\n";
}

// The background box goes first so that it lies under the letters. The sums are made in 64 bits,
// so a position near the int limit does not overflow before clipping.
void SvgFlaeche::text(int x, int y, TColor c, const TPinsel& pinsel, std::string_view utf8) {
  if (pinsel.stil == PinselStil::solid) {
    Sammler sammler;
    Rasterung(breite_, hoehe_, sammler)
        .kasten(x, y, std::int64_t{x} + text_breite(utf8), std::int64_t{y} + schrift_zeilenhoehe);
    pfad_schreiben(sammler.spannen, pinsel.farbe);
  }
  koerper_ += "<text";
  attribut(koerper_, "x", x);
  // SVG places text by its baseline, not its top: y 20 is written as 30.
  attribut(koerper_, "y", std::int64_t{y} + schrift_oberlaenge);
  farb_attribut(koerper_, c);
  koerper_ += '>';
  koerper_ += xml_text(utf8);
  koerper_ += "</text>\n";
}

// Leaves koerper_ as it is, so drawing can go on afterwards and a later call returns the longer
// document.
std::string SvgFlaeche::svg_text() const {
  std::string s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  s += R"(<svg xmlns="http://www.w3.org/2000/svg" version="1.1")";
  attribut(s, "width", breite_);
  attribut(s, "height", hoehe_);
  s += " viewBox=\"0 0 ";
  zahl(s, breite_);
  s += ' ';
  zahl(s, hoehe_);
  s += "\" shape-rendering=\"crispEdges\" text-rendering=\"optimizeSpeed\">\n";
  // Blanks in texts count (titles hold runs of them); no kerning, as on the raster surface.
  s += "<g font-family=\"Arial, Liberation Sans, sans-serif\" font-size=\"11px\" "
       "xml:space=\"preserve\" style=\"white-space:pre;font-kerning:none\">\n";
  s += koerper_;
  s += "</g>\n</svg>\n";
  return s;
}

}  // namespace fk
