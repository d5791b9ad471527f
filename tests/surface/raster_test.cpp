/*
 * Draws small figures on a RasterFlaeche and compares the result, turned into rows of characters,
 * with pictures written out in the tests: '.' is black, '#' white, 'r' red and 'y' yellow.
 * Kleinbild supplies the common starting state, and each test then changes pen or brush before it
 * draws, since a shape takes the settings in force at that moment. Lines, rectangles and ellipses
 * are covered with their half-open ends, dotted and wide pens, and clipping up to the limits of
 * int. The last tests cover filling and saving as PNG.
 */
#include "surface/raster.h"
#include "surface/png.h"

#include <gtest/gtest.h>

#include <QImage>
#include <climits>
#include <filesystem>

#include "bild_hilfen.h"
#include "gemeinsam/png_lesen.h"
#include "model/anzeige.h"

namespace fk {
namespace {

using test::als_text;
using test::bild_aus;

// A small black picture without text, white pen, clear brush.
struct Kleinbild {
  // Pen width and style stay at the surface's defaults; the tests that don't set them expect a
  // solid line one pixel wide.
  explicit Kleinbild(int w, int h) : f(w, h, RasterFlaeche::TextModus::weglassen) {
    f.fuellen(clBlack);
    f.stift_farbe(clWhite);
    f.pinsel_stil(PinselStil::klar);
  }
  // The pen position stays at (x1, y1) afterwards, so a following f.line_to continues from there.
  void linie(int x0, int y0, int x1, int y1) {
    f.move_to(x0, y0);
    f.line_to(x1, y1);
  }
  std::string text() const { return als_text(test::qbild(f)); }
  RasterFlaeche f;
};

TEST(RasterLinie, EndPointIsNotSetInAnyDirection) {
  struct Fall {
    const char* name;
    int x0, y0, x1, y1;
    std::string erwartet;
  };
  // Each path runs from its start up to but not including its end: 1 to 5 sets columns 1..4, while
  // 5 to 1 sets 5..2. Equal start and end therefore leave nothing.
  const Fall faelle[] = {
      {"rightwards", 1, 1, 5, 1, bild_aus("......", ".####.", "......")},
      {"leftwards", 5, 1, 1, 1, bild_aus("......", "..####", "......")},
      {"downwards", 2, 0, 2, 2, bild_aus("..#...", "..#...", "......")},
      {"diagonal", 0, 0, 3, 3, bild_aus("#.....", ".#....", "..#...")},
      {"zero length", 3, 1, 3, 1, bild_aus("......", "......", "......")},
  };
  for (const Fall& fall : faelle) {
    Kleinbild k(6, 3);
    k.linie(fall.x0, fall.y0, fall.x1, fall.y1);
    EXPECT_EQ(k.text(), fall.erwartet) << fall.name;
  }
}

TEST(RasterLinie, HalvesRoundTowardsTheStart) {
  // (0,0) → (4,2): at x = 1 and x = 3 the exact y is a half.
  Kleinbild hin(5, 3);
  // The exact y of 0.5 at x = 1 becomes 0 and 1.5 at x = 3 becomes 1. Drawn backwards, the same
  // halves become 1 and 2, so the two directions do not cover the same pixels.
  hin.linie(0, 0, 4, 2);
  EXPECT_EQ(hin.text(), bild_aus("##...", "..##.", "....."));
  Kleinbild zurueck(5, 3);
  zurueck.linie(4, 2, 0, 0);
  EXPECT_EQ(zurueck.text(), bild_aus(".....", ".##..", "...##"));
}

TEST(RasterLinie, DottedPatternStartsAfreshWithEachStroke) {
  // (3,0) ends the first stroke unset and starts the second, which sets it.
  Kleinbild k(7, 4);
  k.f.stift_stil(StiftStil::punktiert);
  // Steps 0 and 2 are set, and the end point (3,0) is left out. The second stroke counts from 0
  // again, which sets (3,0) and (3,2).
  k.linie(0, 0, 3, 0);
  k.f.line_to(3, 3);
  EXPECT_EQ(k.text(), bild_aus("#.##...", ".......", "...#...", "......."));
}

TEST(RasterLinie, DottedSetsEveryOtherPixelFromTheStart) {
  Kleinbild k(10, 3);
  k.f.stift_stil(StiftStil::punktiert);
  k.linie(0, 0, 9, 0);  // 0..8 on the path: 0, 2, 4, 6, 8 set
  k.linie(9, 2, 0, 2);  // leftwards from 9: 9, 7, 5, 3, 1
  EXPECT_EQ(k.text(), bild_aus("#.#.#.#.#.", "..........", ".#.#.#.#.#"));
}

TEST(RasterLinie, DottedPatternCountsFromTheStartOutsideThePicture) {
  Kleinbild k(6, 2);
  k.f.stift_stil(StiftStil::punktiert);
  // Clipping has to count the skipped pixels too: column 0 is step 3 of this stroke and stays
  // black. A pattern restarted at the edge would set it.
  k.linie(-3, 0, 6, 0);  // on at -3, -1, 1, 3, 5
  k.linie(-4, 1, 6, 1);  // on at -4, -2, 0, 2, 4
  EXPECT_EQ(k.text(), bild_aus(".#.#.#", "#.#.#."));
}

TEST(RasterLinie, WidthThreeStampsAPlusOnEveryPathPixel) {
  Kleinbild einzeln(5, 5);
  einzeln.f.stift_breite(3);
  einzeln.linie(2, 2, 3, 2);  // one path pixel
  EXPECT_EQ(einzeln.text(), bild_aus(".....", "..#..", ".###.", "..#..", "....."));

  Kleinbild waagrecht(8, 4);
  waagrecht.f.stift_breite(3);
  waagrecht.linie(2, 1, 6, 1);
  EXPECT_EQ(waagrecht.text(), bild_aus("..####..", ".######.", "..####..", "........"));

  Kleinbild schraeg(6, 6);
  schraeg.f.stift_breite(3);
  // The path pixels are (1,1), (2,2) and (3,3); their plus shapes overlap, so the diagonal band
  // has no holes.
  schraeg.linie(1, 1, 4, 4);
  EXPECT_EQ(schraeg.text(), bild_aus(".#....", "###...", ".###..", "..###.", "...#..", "......"));
}

TEST(RasterLinie, WiderPensUseARoundBrush) {
  struct Fall {
    int breite;
    std::string erwartet;
  };
  // Width 0 still draws one pixel. An even width has no centre pixel, so width 2 extends to the
  // right and downwards from the path. Width 5 is a 5 × 5 square without its four corner pixels.
  const Fall faelle[] = {
      {0, bild_aus(".......", ".......", ".......", "...#...", ".......", ".......", ".......")},
      {2, bild_aus(".......", ".......", ".......", "...##..", "...##..", ".......", ".......")},
      {5, bild_aus(".......", "..###..", ".#####.", ".#####.", ".#####.", "..###..", ".......")},
  };
  for (const Fall& fall : faelle) {
    Kleinbild k(7, 7);
    k.f.stift_breite(fall.breite);
    k.linie(3, 3, 4, 3);
    EXPECT_EQ(k.text(), fall.erwartet) << "width " << fall.breite;
  }
}

TEST(RasterLinie, ClipsAtEveryEdgeAndAnyCoordinate) {
  Kleinbild k(5, 4);
  k.linie(-5, -5, 3, 3);            // enters at the top-left corner
  // The length INT_MAX - INT_MIN does not fit into an int, so these strokes also exercise the
  // arithmetic of the clipping, not just its result.
  k.linie(INT_MIN, 3, INT_MAX, 3);  // the whole bottom row
  k.linie(4, INT_MAX, 4, INT_MIN);  // the whole right column, upwards
  EXPECT_EQ(k.text(), bild_aus("#...#", ".#..#", "..#.#", "#####"));

  Kleinbild rand(4, 3);
  rand.f.stift_breite(3);
  rand.linie(-10, -1, 10, -1);  // path above the picture; the brush reaches row 0
  EXPECT_EQ(rand.text(), bild_aus("####", "....", "...."));

  Kleinbild steil(3, 3);
  steil.linie(INT_MIN, INT_MIN, INT_MAX, INT_MAX);  // passes the picture on its diagonal
  EXPECT_EQ(steil.text(), bild_aus("#..", ".#.", "..#"));
}

TEST(RasterRechteck, CoversItsBoxWithoutRightAndBottomEdge) {
  Kleinbild klar(7, 6);
  // The right and bottom coordinates are exclusive: the box covers columns 1..5 and rows 1..4.
  klar.f.rectangle(1, 1, 6, 5);
  EXPECT_EQ(klar.text(),
            bild_aus(".......", ".#####.", ".#...#.", ".#...#.", ".#####.", "......."));

  Kleinbild gedreht(7, 6);  // corners given the other way round: the same box
  gedreht.f.rectangle(6, 5, 1, 1);
  EXPECT_EQ(gedreht.text(), klar.text());

  Kleinbild voll(7, 6);
  voll.f.pinsel_stil(PinselStil::solid);
  voll.f.pinsel_farbe(clRed);
  voll.f.rectangle(1, 1, 6, 5);
  EXPECT_EQ(voll.text(),
            bild_aus(".......", ".#####.", ".#rrr#.", ".#rrr#.", ".#####.", "......."));
}

TEST(RasterRechteck, WideOutlineIsCentredOnTheBorderPixels) {
  Kleinbild k(11, 10);
  k.f.stift_breite(3);
  // The outline reaches one pixel to either side and covers columns 1..9 and rows 1..8, which
  // leaves a hole at columns 4..6 and rows 4..5. The outer corners such as (1,1) are filled,
  // although the plus brush of a width-3 line would not reach them.
  k.f.rectangle(2, 2, 9, 8);  // border pixels 2..8 × 2..7
  EXPECT_EQ(k.text(),
            bild_aus("...........", ".#########.", ".#########.", ".#########.", ".###...###.",
                     ".###...###.", ".#########.", ".#########.", ".#########.", "..........."));
}

TEST(RasterRechteck, BarMarkerIsAThickSquareInAThinFrame) {
  // The tip of a bar at (3,3): width-3 square (x-1, y-1, x+2, y+2) in yellow, then the
  // one-pixel frame (x-2, y-2, x+3, y+3) in white over its outer ring.
  Kleinbild k(7, 7);
  // The order matters: the yellow outline around pixels 2..4 spreads to 1..5 and also covers the
  // centre, then the white frame replaces its outer ring and leaves 3 × 3 yellow.
  k.f.stift_farbe(clYellow);
  k.f.stift_breite(3);
  k.f.rectangle(2, 2, 5, 5);
  k.f.stift_breite(1);
  k.f.stift_farbe(clWhite);
  k.f.rectangle(1, 1, 6, 6);
  EXPECT_EQ(k.text(),
            bild_aus(".......", ".#####.", ".#yyy#.", ".#yyy#.", ".#yyy#.", ".#####.", "......."));
}

TEST(RasterRechteck, ClearingRectangleCoversTheWholeClientArea) {
  // bild_loeschen: pen and brush in the window colour, box 0,0 .. 1024,768.
  RasterFlaeche f(client_breite, client_hoehe, RasterFlaeche::TextModus::weglassen);
  ASSERT_EQ(test::qbild(f).size(), QSize(client_breite, client_hoehe));
  // White ground first, so that a pixel the black rectangle misses would show up in the
  // comparison.
  f.fuellen(clWhite);
  f.stift_farbe(clBlack);
  f.pinsel_farbe(clBlack);
  f.pinsel_stil(PinselStil::solid);
  f.rectangle(0, 0, 1024, 768);
  QImage schwarz(test::qbild(f).size(), QImage::Format_RGB32);
  schwarz.fill(Qt::black);
  EXPECT_TRUE(test::qbild(f) == schwarz);
}

TEST(RasterRechteck, DottedOutlineWalksTheBorder) {
  Kleinbild k(6, 5);
  k.f.stift_stil(StiftStil::punktiert);
  // Even steps are set without a restart at the corners: step 4 is the corner (4,0), step 6 is
  // (4,2), step 8 is (3,3) and step 12 is (0,2).
  k.f.rectangle(0, 0, 5, 4);  // 14 border pixels clockwise from (0,0)
  EXPECT_EQ(k.text(), bild_aus("#.#.#.", "......", "#...#.", ".#.#..", "......"));
}

TEST(RasterEllipse, MarkerCircleIsNinePixelsAcrossAndCentred) {
  // punkt_markieren(6, 6): Ellipse(x − 4, y − 4, x + 5, y + 5).
  Kleinbild k(13, 13);
  k.f.ellipse(2, 2, 11, 11);
  EXPECT_EQ(k.text(), bild_aus(".............",  //
                               ".............",  //
                               ".....###.....",  //
                               "...##...##...",  //
                               "...#.....#...",  //
                               "..#.......#..",  //
                               "..#.......#..",  //
                               "..#.......#..",  //
                               "...#.....#...",  //
                               "...##...##...",  //
                               ".....###.....",  //
                               ".............",  //
                               "............."));
}

TEST(RasterEllipse, FillsTheInsideWithASolidBrush) {
  Kleinbild k(7, 7);
  k.f.pinsel_stil(PinselStil::solid);
  k.f.pinsel_farbe(clRed);
  // The outline belongs to the box of columns and rows 1..5; the red brush fills just what lies
  // within it.
  k.f.ellipse(1, 1, 6, 6);
  EXPECT_EQ(k.text(),
            bild_aus(".......", "..###..", ".#rrr#.", ".#rrr#.", ".#rrr#.", "..###..", "......."));
}

// For many boxes: the outline touches every side of its box and no pixel outside it, is
// symmetric in both axes, and has no gap (every pixel has a neighbour in the outline).
TEST(RasterEllipse, OutlineFillsItsBoxSymmetricallyWithoutGaps) {
  struct Box {
    int l, t, r, b;
  };
  // Odd and even sizes are mixed, along with a box one column wide and one of a single pixel,
  // where the curve degenerates. Each leaves free pixels to its right and below, so an outline
  // that is too large gets noticed.
  const Box boxen[] = {{2, 2, 11, 11}, {1, 3, 15, 10}, {3, 1, 9, 16}, {2, 2, 4, 4},
                       {1, 1, 30, 6},  {2, 2, 3, 9},   {4, 4, 5, 5},  {0, 0, 32, 32}};
  for (const Box& box : boxen) {
    Kleinbild k(34, 34);
    k.f.ellipse(box.l, box.t, box.r, box.b);
    const QImage& bild = test::qbild(k.f);
    auto gesetzt = [&](int x, int y) {
      return x >= 0 && y >= 0 && x < 34 && y < 34 && bild.pixel(x, y) == QColor(Qt::white).rgb();
    };
    // The start values lie outside the picture, so an outline with no pixels at all fails the four
    // bounds checks below.
    int x_min = 99, x_max = -1, y_min = 99, y_max = -1;
    for (int y = 0; y < 34; ++y) {
      for (int x = 0; x < 34; ++x) {
        if (!gesetzt(x, y)) continue;
        x_min = std::min(x_min, x), x_max = std::max(x_max, x);
        y_min = std::min(y_min, y), y_max = std::max(y_max, y);
        // The mirror image uses the last covered column, r - 1: in the box 2..11 column 2 pairs
        // with column 10.
        EXPECT_TRUE(gesetzt(box.l + box.r - 1 - x, y)) << box.l << "," << box.t;
        EXPECT_TRUE(gesetzt(x, box.t + box.b - 1 - y)) << box.l << "," << box.t;
        // The single-pixel box is exempt, because its one pixel can have no neighbour.
        bool nachbar = box.r - box.l == 1 && box.b - box.t == 1;
        for (int dy = -1; dy <= 1; ++dy) {
          for (int dx = -1; dx <= 1; ++dx)
            nachbar = nachbar || ((dx || dy) && gesetzt(x + dx, y + dy));
        }
        EXPECT_TRUE(nachbar) << "lone pixel " << x << "," << y;
      }
    }
    EXPECT_EQ(x_min, box.l);
    EXPECT_EQ(x_max, box.r - 1);
    EXPECT_EQ(y_min, box.t);
    EXPECT_EQ(y_max, box.b - 1);
  }
}

TEST(RasterEllipse, ClipsPartlyVisibleAndHugeEllipses) {
  Kleinbild teil(6, 6);
  // The box covers -4..4 in both axes, so its centre is pixel (0,0) and column 4 is the rightmost
  // one set.
  teil.f.ellipse(-4, -4, 5, 5);  // marker circle around (0,0): its lower right quarter
  EXPECT_EQ(teil.text(), bild_aus("....#.", "....#.", "...#..", "..##..", "##....", "......"));

  Kleinbild riesig(4, 4);  // far larger than the picture; nothing of the outline is inside
  riesig.f.ellipse(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
  riesig.f.stift_breite(3);
  // Near the picture the curve is so flat that the edge stays in column -1 for all four rows, and
  // the width-3 brush carries it into column 0.
  riesig.f.ellipse(-1, -40000000, 40000000, 40000000);  // left edge in column -1, brush to 0
  EXPECT_EQ(riesig.text(), bild_aus("#...", "#...", "#...", "#..."));
}

TEST(RasterFuellen, PaintsEveryPixel) {
  Kleinbild k(4, 3);
  k.linie(0, 0, 4, 3);
  k.f.fuellen(clRed);
  EXPECT_EQ(k.text(), bild_aus("rrrr", "rrrr", "rrrr"));
}

TEST(RasterBild, SavedPngReadsBackTheSame) {
  Kleinbild k(9, 5);
  k.f.stift_farbe(clAqua);
  k.linie(0, 4, 9, 0);
  const std::string pfad = testing::TempDir() + "raster_test_bild.png";
  ASSERT_EQ(speichern_png(k.f, pfad), std::nullopt);
  const test::TPngBild gelesen = test::png_lesen(pfad);
  ASSERT_EQ(gelesen.breite, 9);
  ASSERT_EQ(gelesen.hoehe, 5);
  EXPECT_TRUE(std::equal(gelesen.pixel.begin(), gelesen.pixel.end(), k.f.pixel()));
  std::filesystem::remove(pfad);

  // The directory does not exist, so saving must return a message, and that message has to name
  // the path.
  const auto fehler = speichern_png(k.f, testing::TempDir() + "fehlt/bild.png");
  ASSERT_TRUE(fehler.has_value());
  EXPECT_NE(fehler->find("fehlt/bild.png"), std::string::npos) << *fehler;
}

}  // namespace
}  // namespace fk
