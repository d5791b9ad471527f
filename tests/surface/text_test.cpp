/*
 * Draws texts on the raster surface and checks where their pixels land. As a rule a test draws
 * white glyphs on black, with a red box behind them when the brush is solid, and umriss then
 * measures the bounds of one colour. Those bounds are compared with text_breite and the line
 * constants, which ties the drawn picture to the measures used for layout.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <string>

#include "bild_hilfen.h"
#include "surface/raster.h"
#include "surface/schriftmass.h"

namespace fk {
namespace {

// Bounds of the pixels of one colour.
struct TUmriss {
  // A colour that does not occur leaves these values as they are, with each minimum above its
  // maximum.
  int x_min = 1 << 30, x_max = -1, y_min = 1 << 30, y_max = -1;
};

TUmriss umriss(const QImage& bild, TColor farbe) {
  TUmriss u;
  for (int y = 0; y < bild.height(); ++y) {
    for (int x = 0; x < bild.width(); ++x) {
      // The mask removes the alpha byte that QImage returns on top of the 0xRRGGBB value.
      if ((bild.pixel(x, y) & 0xFFFFFFu) != farbe) continue;
      u.x_min = std::min(u.x_min, x), u.x_max = std::max(u.x_max, x);
      u.y_min = std::min(u.y_min, y), u.y_max = std::max(u.y_max, y);
    }
  }
  return u;
}

TEST(RasterText, TopLeftCornerAndTwoColoursWithClearBrush) {
  RasterFlaeche f(60, 30, RasterFlaeche::TextModus::zeichnen);
  f.fuellen(clBlack);
  f.schrift_farbe(clWhite);
  f.pinsel_stil(PinselStil::klar);
  f.text_out(10, 8, "HH");
  const std::string pixel = test::als_text(test::qbild(f));
  // Any third colour would mean smoothed edges; glyph pixels are either fully set or left alone.
  EXPECT_EQ(pixel.find_first_not_of(".#\n"), std::string::npos) << "only black and white";
  const TUmriss u = umriss(test::qbild(f), clWhite);
  EXPECT_GE(u.x_min, 10);
  EXPECT_LT(u.x_max, 10 + text_breite("HH"));
  // With the baseline 10 below the top at 8, the last row of the H is row 17.
  EXPECT_EQ(u.y_max, 8 + schrift_oberlaenge - 1) << "H stands on the baseline 10 below the top";
  EXPECT_GE(u.y_min, 8);
}

TEST(RasterText, SolidBrushPutsABoxOfAdvanceTimesLineHeightBehind) {
  RasterFlaeche f(120, 30, RasterFlaeche::TextModus::zeichnen);
  f.fuellen(clBlack);
  f.schrift_farbe(clWhite);
  f.pinsel_farbe(clRed);
  f.pinsel_stil(PinselStil::solid);
  // The trailing space counts towards the box, though it sets no glyph pixel. The white letters
  // cover parts of the red, but one red pixel on each side is enough for the bounds.
  f.text_out(5, 4, "Klirrfaktor : ");
  const TUmriss kasten = umriss(test::qbild(f), clRed);
  EXPECT_EQ(kasten.x_min, 5);
  EXPECT_EQ(kasten.x_max, 5 + text_breite("Klirrfaktor : ") - 1);
  EXPECT_EQ(kasten.y_min, 4);
  EXPECT_EQ(kasten.y_max, 4 + schrift_zeilenhoehe - 1);
  const TUmriss schrift = umriss(test::qbild(f), clWhite);
  EXPECT_GE(schrift.x_min, kasten.x_min);
  EXPECT_LE(schrift.x_max, kasten.x_max);
  const std::string pixel = test::als_text(test::qbild(f));
  EXPECT_EQ(pixel.find_first_not_of(".#r\n"), std::string::npos);
}

// The background box is as wide as the advances the SVG surface uses for its boxes, and
// kerning pairs do not narrow it.
TEST(RasterText, BackgroundBoxIsTheTextAdvance) {
  std::string ascii;
  for (char c = ' '; c <= '~'; ++c) ascii += c;
  const std::string texte[] = {
      ascii,
      "FOURIER-Koeffizienten   a [ n ] / A ;    n = 0 ( 1 ) 20",
      "u ( t ) = 1 V · sin ( w1 · t )",
      "  2. Gerade mit Knick :     y = 0.5·x  für x<0;  y = x  für x>=0",
      " 14. Wie ein FET im Arbeitspunkt :  y = 0.25·x^2 + 0.75·x",
      "ENTFÄLLT  Minimalauflösung  Öß Ü ä ö ²",
      "AVAWAT To Yo LT",  // kerning pairs, which must not count
  };
  for (const std::string& t : texte) {
    // The picture has to be wider than the longest text, or the box would be cut off at column 599
    // and the measured width would be too small.
    RasterFlaeche f(600, 20, RasterFlaeche::TextModus::zeichnen);
    f.fuellen(clBlack);
    f.schrift_farbe(clWhite);
    f.pinsel_farbe(clRed);
    f.pinsel_stil(PinselStil::solid);
    f.text_out(0, 0, t);
    // The text starts at column 0, so the last red column plus one is the width of the box.
    EXPECT_EQ(umriss(test::qbild(f), clRed).x_max + 1, text_breite(t)) << t;
  }
}

TEST(RasterText, ClippedAtTheEdgesAndLeftOutOnRequest) {
  RasterFlaeche f(20, 10, RasterFlaeche::TextModus::zeichnen);
  f.fuellen(clBlack);
  f.schrift_farbe(clWhite);
  f.pinsel_farbe(clRed);
  f.pinsel_stil(PinselStil::solid);
  // Starts above and to the left, so just the lower right part of its box is visible, from row 0
  // on.
  f.text_out(-30, -5, "Gleichanteil :");
  f.text_out(15, 6, "Effektivwert");
  // Lies far outside and must leave the picture untouched, even though adding a width or height to
  // such coordinates can exceed an int.
  f.text_out(-2147483647, 2147483647, "x");
  const TUmriss kasten = umriss(test::qbild(f), clRed);
  EXPECT_EQ(kasten.y_min, 0);
  EXPECT_EQ(kasten.x_max, 19);

  RasterFlaeche ohne(20, 10, RasterFlaeche::TextModus::weglassen);
  ohne.fuellen(clBlack);
  ohne.schrift_farbe(clWhite);
  ohne.pinsel_farbe(clRed);
  ohne.pinsel_stil(PinselStil::solid);
  ohne.text_out(2, 2, "Effektivwert");
  // Leaving text out includes its background box: despite the solid red brush the picture stays
  // black.
  EXPECT_EQ(test::als_text(test::qbild(ohne)).find_first_not_of(".\n"), std::string::npos);
}

}  // namespace
}  // namespace fk
