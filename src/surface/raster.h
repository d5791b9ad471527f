#pragma once

#include <cstdint>
#include <vector>

#include "surface/speicherblock.h"
#include "surface/zeichenflaeche.h"

namespace fk {

// A picture in 32-bit pixels, drawn by our own pixel rules (see rasterung.h): lines without
// their end point, dotted pens on-off pixel by pixel, round brushes for wide pens, boxes
// without their right and bottom edge. Text comes from our own glyph table (schriftbild.h):
// "Arial" at 11 pixels, two colours, top-left at the given point; with a solid brush a box of
// its advance width and line height behind it. No toolkit: any front end shows pixel() as it
// is. A surface made with TextModus::weglassen draws no text and no text background.
class RasterFlaeche : public Zeichenflaeche {
 public:
  enum class TextModus { zeichnen, weglassen };

  // A white picture of breite × hoehe pixels (at least 1 × 1).
  RasterFlaeche(int breite, int hoehe, TextModus text = TextModus::zeichnen);

  int breite() const { return breite_; }
  int hoehe() const { return hoehe_; }
  // Row-major, breite() pixels a row, 0xFFRRGGBB each.
  const std::uint32_t* pixel() const { return pixel_; }

 protected:
  void linie(const TStift& stift, int x0, int y0, int x1, int y1) override;
  void text(int x, int y, TColor farbe, const TPinsel& pinsel, std::string_view utf8) override;
  void rechteck(int l, int t, int r, int b, const TStift& stift, const TPinsel& pinsel) override;
  void ellipse_zeichnen(int l, int t, int r, int b, const TStift& stift,
                        const TPinsel& pinsel) override;
  void alles_fuellen(TColor farbe) override;

 private:
  class BildZiel;

  int breite_;
  int hoehe_;
  Speicherblock speicher_;
  std::uint32_t* pixel_;  // in speicher_
  TextModus text_modus_;
};

}  // namespace fk
