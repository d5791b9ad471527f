#pragma once

#include <string>
#include <vector>

#include "surface/zeichenflaeche.h"

namespace fk {

// The picture as an SVG document. Shapes come out pixel for pixel as the raster surface
// draws them (same rules, rasterung.h): each operation is one path of whole-pixel rectangles
// in one colour, shape-rendering="crispEdges". Text is a <text> element in "Arial" 11px
// whose top-left lies at the given point (baseline 10 pixels lower); with a solid brush a
// background box of the text's advance width and line height comes first. fuellen covers
// everything, so it also drops all that was drawn before it.
class SvgFlaeche : public Zeichenflaeche {
 public:
  SvgFlaeche(int breite, int hoehe);

  // The whole document, UTF-8.
  std::string svg_text() const;

 protected:
  void linie(const TStift& stift, int x0, int y0, int x1, int y1) override;
  void text(int x, int y, TColor farbe, const TPinsel& pinsel, std::string_view utf8) override;
  void rechteck(int l, int t, int r, int b, const TStift& stift, const TPinsel& pinsel) override;
  void ellipse_zeichnen(int l, int t, int r, int b, const TStift& stift,
                        const TPinsel& pinsel) override;
  void alles_fuellen(TColor farbe) override;

 private:
  struct TSpanne {
    int y, x0, x1;
  };
  class Sammler;
  // Writes the collected spans as one path in the colour and empties the list.
  void pfad_schreiben(std::vector<TSpanne>& spannen, TColor farbe);

  int breite_;
  int hoehe_;
  std::string koerper_;
};

// Text as XML character data: & < > " ' as entities, malformed UTF-8 as U+FFFD, control
// characters that XML forbids left out.
std::string xml_text(std::string_view utf8);

}  // namespace fk
