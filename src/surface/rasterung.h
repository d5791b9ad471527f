#pragma once

#include <cstdint>

namespace fk {

// Receives the pixels of a shape as horizontal runs: row y, columns x0 .. x1 - 1.
// Runs arrive clipped to the picture and never empty; runs of one shape may overlap.
class SpannenZiel {
 public:
  virtual ~SpannenZiel() = default;
  virtual void spanne(int y, int x0, int x1) = 0;
  // The same run on rows y0 .. y1 - 1.
  virtual void block(int y0, int y1, int x0, int x1) {
    for (int y = y0; y < y1; ++y) spanne(y, x0, x1);
  }
};

// Our own pixel rules, shared by the raster and the SVG surface so both give the same pixels.
// Every shape is clipped to 0 .. breite - 1 × 0 .. hoehe - 1; coordinates may lie anywhere
// in the int range.
//
//   linie     Bresenham from (x0, y0) towards (x1, y1), the end point not set. Along the
//             major axis every step sets one pixel; the minor coordinate is the exact one
//             rounded to the nearest integer, halves towards the start point. A dotted pen
//             sets the pixels 0, 2, 4, ... of the path. A pen wider than 1 stamps its brush
//             (pinsel_zeile) on every pixel it sets.
//   kasten    fills columns l .. r - 1 and rows t .. b - 1.
//   rechteck  the outline of the same box: its border pixels, for width w widened to a band
//             of w pixels centred on them (width 3: one pixel further out and in), square at
//             the corners. A dotted pen walks the border clockwise from (l, t).
//   ellipse   the ellipse through the centres of the box's outermost pixels (l .. r - 1,
//             t .. b - 1): per column and per row the pixel nearest to the curve, halves
//             outwards; symmetric in both axes. The fill takes every pixel whose centre lies
//             inside or on the curve.
// Boxes with r < l or b < t are turned round first; an empty box draws nothing. Pens wider
// than 4096 pixels draw 4096 wide.
class Rasterung {
 public:
  Rasterung(int breite, int hoehe, SpannenZiel& ziel)
      : breite_(breite), hoehe_(hoehe), ziel_(ziel) {}

  void linie(int x0, int y0, int x1, int y1, int stift_breite, bool punktiert);
  void kasten(std::int64_t l, std::int64_t t, std::int64_t r, std::int64_t b);
  void rechteck(int l, int t, int r, int b, int stift_breite, bool punktiert);
  void ellipse_flaeche(int l, int t, int r, int b);
  // Dotted pens draw ellipse outlines solid.
  void ellipse_rand(int l, int t, int r, int b, int stift_breite);

  // The brush of a pen of width w: the pixels whose centres lie within w/2 − 1/4 of the
  // brush centre, which for even w sits half a pixel right of and below the pixel. Width
  // <= 1: one pixel; 2: a 2×2 block; 3: the 5-pixel plus; 5: a 5×5 square without corners.
  // For row offset dy (-(w-1)/2 .. w/2) gives the column offsets dx_von .. dx_bis.
  static bool pinsel_zeile(int stift_breite, int dy, int& dx_von, int& dx_bis);

 private:
  void punkt(std::int64_t x, std::int64_t y);
  void stempel(std::int64_t x, std::int64_t y, int stift_breite);
  void pfad_punkt(std::int64_t x, std::int64_t y, int stift_breite);

  int breite_;
  int hoehe_;
  SpannenZiel& ziel_;
};

}  // namespace fk
