/*
 * Draws the two bar charts of the Fourier coefficients onto a recording surface and checks the
 * operations one by one. Both frames come first, then the 21 bars of a, then the 20 bars of b, so
 * a bar is found by its offset. A bar grows from the zero row 560 at 110 pixels per unit, upwards
 * for positive values, and consists of a line and two marker boxes around its tip. The frames are
 * compared as whole text lists, the bars mostly through a helper that builds the expected lines
 * from x and tip row.
 */
#include "results/spektrum.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "diagrams/aufzeichnung_hilfen.h"

namespace fk {
namespace {

// Title, six axis and arrow lines, the "n", 20 vertical and 12 horizontal grid lines and three
// scale labels: 43 operations for each chart.
constexpr std::size_t rahmen_ops = 1 + 6 + 1 + 20 + 12 + 3;
constexpr std::size_t balken_ops = 3;
constexpr std::size_t a_balken_start = 2 * rahmen_ops;
// 86 frame operations and 63 for the bars of a put the first bar of b at 149. That bar is b[1], so
// b[n] is found n - 1 bars further on.
constexpr std::size_t b_balken_start = a_balken_start + 21 * balken_ops;

class Spektrum : public ::testing::Test {
 protected:
  // The pen and font start in the palette's text colour, so the grey grid and the yellow bars come
  // out right only if the charts set their own colours.
  Spektrum() {
    // What the results panel leaves behind.
    f.stift_stil(StiftStil::solid);
    f.stift_breite(1);
    f.stift_farbe(p.farbe_text);
    f.schrift_farbe(p.farbe_text);
    f.pinsel_stil(PinselStil::klar);
  }

  const std::vector<TOperation>& zeichnen() {
    spektrum_zeigen({f, z, p, l}, t);
    return f.operationen();
  }

  // The three operations of bar n of a chart: the bar, the thick square, the thin frame.
  static std::vector<std::string> balken(int x, int y) {
    // Builds the texts from x and the tip row y alone; the line always starts at the zero row 560,
    // so a zero coefficient gives a line of no length with its boxes still drawn.
    const auto s = [](int v) { return std::to_string(v); };
    return {
        "line " + s(x) + " 560 " + s(x) + " " + s(y) + " #FFFF00 3 solid",
        "rect " + s(x - 1) + " " + s(y - 1) + " " + s(x + 2) + " " + s(y + 2) +
            " #FFFF00 3 solid clear",
        "rect " + s(x - 2) + " " + s(y - 2) + " " + s(x + 3) + " " + s(y + 3) +
            " #FFFFFF 1 solid clear",
    };
  }

  AufzeichnungsFlaeche f;
  TAnzeigeZustand z;
  TFarbPalette p = palette_schwarz;
  TLayout l = layout_fest();
  TAnalyseTabellen t;
};

TEST_F(Spektrum, FramesOfBothChartsBeforeAnyBar) {
  const auto& ops = zeichnen();
  ASSERT_EQ(ops.size(), 2 * rahmen_ops + 41 * balken_ops);
  struct Rahmen {
    int X0;
    std::vector<std::string> kopf;  // title, axes with arrows, "n"
    std::vector<std::string> beschriftung;
  };
  const Rahmen rahmen[] = {
      {394,
       {"text 395 390 #FFFFFF \"FOURIER-Koeffizienten   a [ n ] / A ;    n = 0 ( 1 ) 20\"",
        "line 390 560 654 560 #FFFFFF 1 solid", "line 654 560 648 566 #FFFFFF 1 solid",
        "line 654 560 648 554 #FFFFFF 1 solid", "line 394 708 394 410 #FFFFFF 1 solid",
        "line 394 410 388 416 #FFFFFF 1 solid", "line 394 410 400 416 #FFFFFF 1 solid",
        "text 650 570 #FFFFFF \"n\""},
       {"text 380 555 #FFFFFF \"0\"", "text 375 445 #FFFFFF \"+1\"",
        "text 375 665 #FFFFFF \"-1\""}},
      {740,
       {"text 741 390 #FFFFFF \"FOURIER-Koeffizienten   b [ n ] / A ;    n = 1 ( 1 ) 20\"",
        "line 736 560 1000 560 #FFFFFF 1 solid", "line 1000 560 994 566 #FFFFFF 1 solid",
        "line 1000 560 994 554 #FFFFFF 1 solid", "line 740 708 740 410 #FFFFFF 1 solid",
        "line 740 410 734 416 #FFFFFF 1 solid", "line 740 410 746 416 #FFFFFF 1 solid",
        "text 996 570 #FFFFFF \"n\""},
       {"text 726 555 #FFFFFF \"0\"", "text 721 445 #FFFFFF \"+1\"",
        "text 721 665 #FFFFFF \"-1\""}},
  };
  for (std::size_t c = 0; c < 2; ++c) {
    const Rahmen& r = rahmen[c];
    std::vector<std::string> erwartet = r.kopf;
    for (int n = 1; n <= 20; ++n) {
      // Columns are 12 pixels apart, so n = 20 stands 240 pixels right of the axis, at 634 for a
      // and 980 for b.
      const std::string x = std::to_string(r.X0 + 12 * n);
      erwartet.push_back("line " + x + " 705 " + x + " 415 #808080 1 dot");
    }
    const std::string links = std::to_string(r.X0);
    const std::string rechts = std::to_string(r.X0 + 240);
    // Rows are 22 pixels apart, a fifth of a unit, first the six above the zero row going up, then
    // the six below going down. The fifth of each half, 450 and 670, marks +1 and -1. The
    // comparison is ordered, so this sequence matters.
    for (int y : {538, 516, 494, 472, 450, 428, 582, 604, 626, 648, 670, 692}) {
      const std::string ys = std::to_string(y);
      erwartet.push_back("line " + links + " " + ys + " " + rechts + " " + ys + " #808080 1 dot");
    }
    erwartet.insert(erwartet.end(), r.beschriftung.begin(), r.beschriftung.end());
    EXPECT_EQ(test::zeilen(ops, c * rahmen_ops, rahmen_ops), erwartet) << r.X0;
  }
}

TEST_F(Spektrum, TitlesFollowTheLabellingMode) {
  z.xy_modus = true;
  const auto texte = test::nur(zeichnen(), test::Art::text);
  // Five texts for each chart, the title, the "n" and three labels, so text 5 is the title of b;
  // bars add no text.
  ASSERT_EQ(texte.size(), 10u);
  EXPECT_EQ(texte[0].text, "FOURIER-Koeffizienten   a [ n ] ;    n = 0 ( 1 ) 20");
  EXPECT_EQ(texte[5].text, "FOURIER-Koeffizienten   b [ n ] ;    n = 1 ( 1 ) 20");
}

TEST_F(Spektrum, BarHeightsRoundToEvenAndGrowUpwards) {
  struct Fall {
    long double wert;
    int spitze_y;
  };
  // The tip row is 560 minus 110 times the value, rounded with ties to even: 4/π gives 140.06, so
  // 140 and row 420, and -0.25 gives -27.5, so -28 and row 588.
  const Fall faelle[] = {
      {0.0L, 560},   {1.0L, 450}, {-1.0L, 670}, {4 / 3.14159265358979323846L, 420},
      {0.25L, 532},                // 27.5 → 28
      {0.75L, 478},                // 82.5 → 82
      {-0.25L, 588}, {1.5L, 395},  // beyond the axes: drawn at full length
      {-1.5L, 725},
  };
  for (const Fall& fall : faelle) {
    f.leeren();
    t.a.fill(0);
    t.b.fill(0);
    t.a[3] = fall.wert;
    t.b[20] = fall.wert;
    const auto& ops = zeichnen();
    EXPECT_EQ(test::zeilen(ops, a_balken_start + 3 * balken_ops, balken_ops),
              balken(394 + 36, fall.spitze_y))
        << static_cast<double>(fall.wert);
    // b[20] is the twentieth bar of its chart, hence the offset of 19 bars.
    EXPECT_EQ(test::zeilen(ops, b_balken_start + 19 * balken_ops, balken_ops),
              balken(740 + 240, fall.spitze_y))
        << static_cast<double>(fall.wert);
  }
}

TEST_F(Spektrum, BarZeroOfTheAChartStandsOnItsAxisAndTheBChartStartsAtOne) {
  t.a[0] = 0.5L;
  t.b[0] = 0.9L;  // never shown
  t.b[1] = -0.5L;
  const auto& ops = zeichnen();
  EXPECT_EQ(test::zeilen(ops, a_balken_start, balken_ops), balken(394, 505));
  // The first bar of b stands one column right of the axis, at 740 + 12, and reaches 55 pixels
  // down for -0.5; a bar for b[0] would have shown up here at 740.
  EXPECT_EQ(test::zeilen(ops, b_balken_start, balken_ops), balken(752, 615));
  for (int n = 1; n <= 20; ++n) {
    EXPECT_EQ(test::zeilen(ops, a_balken_start + n * balken_ops, balken_ops),
              balken(394 + 12 * n, 560))
        << n;
  }
}

// A height beyond int32 is clamped to it, and the tip row so that the marker boxes around it
// (tip - 2 … tip + 3) stay in range: nothing overflows, whatever the analysis hands over.
TEST_F(Spektrum, HugeOrInvalidCoefficientsStayInTheIntegerRange) {
  constexpr int min = std::numeric_limits<int>::min();
  constexpr int max = std::numeric_limits<int>::max();
  t.a[1] = 1e30L;
  t.a[2] = -1e30L;
  t.a[3] = std::numeric_limits<long double>::infinity();
  t.a[4] = std::numeric_limits<long double>::quiet_NaN();
  t.a[5] = 1e7L;          // large, but fits: drawn at its full length
  // The tip would be row 560 + 2147483250 = 2147483810, which is 163 above the int maximum,
  // although the height itself fits.
  t.a[6] = -19522575.0L;  // 110·c = -2147483250: fits, the tip row would not
  const auto& ops = zeichnen();
  // The tip row is the end point of the bar's line, the first of its three operations.
  const auto spitze = [&ops](int n) { return ops[a_balken_start + n * balken_ops].y1; };
  EXPECT_EQ(spitze(1), 560 - max);
  EXPECT_EQ(spitze(2), max - 3);
  EXPECT_EQ(spitze(3), 560 - max);
  // Not a number has no direction or size, so the bar is drawn with height zero.
  EXPECT_EQ(spitze(4), 560);
  EXPECT_EQ(spitze(5), 560 - 1100000000);
  EXPECT_EQ(spitze(6), max - 3);
  // The outer box ends 3 rows below the tip, so a tip at max - 3 puts its edge exactly on the
  // largest int.
  EXPECT_EQ(ops[a_balken_start + 2 * balken_ops + 2].y1, max);
  EXPECT_EQ(ops[a_balken_start + 1 * balken_ops + 2].y0, 560 - max - 2);
  EXPECT_GE(560 - max - 2, min);
}

TEST_F(Spektrum, LeavesTheBarPenAndTheFontColour) {
  zeichnen();
  EXPECT_EQ(f.stift().stil, StiftStil::solid);
  EXPECT_EQ(f.stift().breite, 1);
  // The last thing drawn is a thin white box, so a yellow pen of width 1 means that the colour is
  // set back after it.
  EXPECT_EQ(f.stift().farbe, clYellow);
  EXPECT_EQ(f.schrift_farbe(), clWhite);
}

}  // namespace
}  // namespace fk
