/*
 * Draws curve pictures on a recording surface and checks the logged operations pixel by pixel. The
 * fixture holds the surface, the display state, the palette and the layout; a drawing takes all
 * four, and the tests then read the surface's log. They find their part by position: grid first,
 * then axes with labels, then the trace, so one operation more or less in a block shifts all that
 * follows it. The log grows until it is cleared, so a test that draws more than once clears it in
 * between.
 */
#include "diagrams/kurvenbild.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "diagrams/aufzeichnung_hilfen.h"

namespace fk {
namespace {

using test::Art;

// Pixel columns and rows of the grid lines at -1.0, -0.9, …, +1.0 in the fixed layout.
constexpr std::array<int, 21> gitter_spalten = {15,  29,  44,  58,  73,  87,  101,
                                                116, 130, 145, 159, 173, 188, 202,
                                                217, 231, 245, 260, 274, 289, 303};
// Listed from the top down: row 55 is y = +1 and row 343 is y = -1, since rows count downwards.
constexpr std::array<int, 21> gitter_zeilen = {55,  69,  84,  98,  113, 127, 141,
                                               156, 170, 185, 199, 213, 228, 242,
                                               257, 271, 285, 300, 314, 329, 343};

// 21 columns and 21 rows.
constexpr std::size_t gitter_ops = 42;
// Two axes, each with a shaft, two arrow strokes and a label.
constexpr std::size_t achsen_ops = 8;
// One operation for each point i = 0..576; the first point counts too, as a line of no length.
constexpr std::size_t kurven_ops = 577;

class Kurvenbild : public ::testing::Test {
 protected:
  Kurvenbild() {
    z.x_name = "u";
    z.y_name = "i";
    f.schrift_farbe(p.farbe_text);  // as the palette leaves the surface's font
  }

  const std::vector<TOperation>& zeichnen(std::uint8_t kurve_nr) {
    zeichne_kurvenbild({f, z, p, l}, kurve_nr);
    return f.operationen();
  }

  // The trace: (column, row) of points i = 0..576.
  std::vector<std::pair<int, int>> spur(std::uint8_t kurve_nr) {
    const auto& ops = zeichnen(kurve_nr);
    // Copies the trace's slice out of the log. The log must hold at least 42 + 8 + 577 = 627
    // operations, as the iterators are not checked against its end.
    return test::punkte({ops.begin() + gitter_ops + achsen_ops,
                         ops.begin() + gitter_ops + achsen_ops + kurven_ops});
  }

  AufzeichnungsFlaeche f;
  TAnzeigeZustand z;
  TFarbPalette p = palette_schwarz;
  // The pixel numbers in these tests hold for this layout: origin at column 159, row 199, and 144
  // pixels to the unit.
  TLayout l = layout_fest();
};

TEST_F(Kurvenbild, DrawsGridThenAxesThenTraceAndNothingElse) {
  const auto& ops = zeichnen(1);
  // Stops the test on a wrong count, so the indexing below stays inside the log.
  ASSERT_EQ(ops.size(), gitter_ops + achsen_ops + kurven_ops);
  for (std::size_t i = 0; i < 21; ++i) {
    const std::string c = std::to_string(gitter_spalten[i]);
    const std::string r = std::to_string(gitter_zeilen[i]);
    // Columns and rows alternate: operation 2i is a vertical line, 2i + 1 a horizontal one.
    EXPECT_EQ(operation_als_zeile(ops[2 * i]), "line " + c + " 343 " + c + " 54 #808080 1 dot")
        << i;
    EXPECT_EQ(operation_als_zeile(ops[2 * i + 1]), "line 15 " + r + " 303 " + r + " #808080 1 dot")
        << i;
  }
}

TEST_F(Kurvenbild, AxesArrowsAndLabelsInBothLabellingModes) {
  struct Fall {
    bool xy_modus;
    const char* x_name;
    const char* y_name;
    const char* x_text;
    const char* y_text;
  };
  for (const Fall& fall :
       {Fall{false, "u", "i", "text 311 204 #FFFFFF \"x = u\"", "text 169 38 #FFFFFF \"y = i\""},
        Fall{true, "x", "y", "text 311 204 #FFFFFF \"x\"", "text 169 38 #FFFFFF \"y\""}}) {
    f.leeren();
    z.xy_modus = fall.xy_modus;
    z.x_name = fall.x_name;
    z.y_name = fall.y_name;
    const std::vector<std::string> erwartet = {
        "line 159 348 159 40 #FFFFFF 1 solid",  "line 159 40 153 46 #FFFFFF 1 solid",
        "line 159 40 165 46 #FFFFFF 1 solid",   fall.x_text,
        "line 10 199 319 199 #FFFFFF 1 solid",  "line 318 199 312 193 #FFFFFF 1 solid",
        "line 318 199 312 205 #FFFFFF 1 solid", fall.y_text,
    };
    EXPECT_EQ(test::zeilen(zeichnen(1), gitter_ops, achsen_ops), erwartet) << fall.xy_modus;
  }
}

TEST_F(Kurvenbild, SetsTheBrushClearBeforeDrawingAndLeavesTheCurvePen) {
  f.pinsel_farbe(clBlack);
  f.pinsel_stil(PinselStil::solid);  // as a change of window colour leaves it
  // A leftover width that must not reach the trace, which is checked for 3 below.
  f.stift_breite(5);
  const auto& ops = zeichnen(1);
  for (const TOperation& t : test::nur(ops, Art::text)) {
    EXPECT_EQ(t.pinsel.stil, PinselStil::klar) << t.text;
  }
  for (std::size_t i = gitter_ops + achsen_ops; i < ops.size(); ++i) {
    ASSERT_EQ(ops[i].farbe, clFuchsia) << i;
    ASSERT_EQ(ops[i].breite, 3) << i;
    ASSERT_EQ(ops[i].stil, StiftStil::solid) << i;
  }
  EXPECT_EQ(f.pinsel().stil, PinselStil::klar);
  EXPECT_EQ(f.stift().breite, 3);
  EXPECT_EQ(f.stift().farbe, clFuchsia);
  EXPECT_EQ(f.stift().stil, StiftStil::solid);
}

// Without its own move the trace would begin with a stroke from wherever the axes left the pen.
TEST_F(Kurvenbild, TraceStartsWithAMoveToItsOwnFirstPoint) {
  for (std::uint8_t nr : {1, 5, 15}) {
    f.leeren();
    const auto& ops = zeichnen(nr);
    const TOperation& erste = ops[gitter_ops + achsen_ops];
    EXPECT_EQ(erste.x0, erste.x1) << int(nr);
    EXPECT_EQ(erste.y0, erste.y1) << int(nr);
    EXPECT_EQ(erste.x0, 15) << int(nr);
  }
}

TEST_F(Kurvenbild, CurveOneIsTheDiagonal) {
  const auto s = spur(1);
  ASSERT_EQ(s.size(), kurven_ops);
  EXPECT_EQ(s.front(), std::make_pair(15, 343));
  EXPECT_EQ(s.back(), std::make_pair(303, 55));
  // i/288 - 1 is not exact in binary, so where 144·x is a tie in decimal the row may fall
  // either way: the points stay within one pixel of the diagonal.
  for (std::size_t i = 0; i < s.size(); ++i) {
    ASSERT_LE(std::abs(s[i].first + s[i].second - 358), 1) << i;
    // For even i, 144·x = i/2 - 144 is a whole number, so nothing is tied: i = 2 gives column 16
    // and row 342.
    if (i % 2 == 0) {
      ASSERT_EQ(s[i].first + s[i].second, 358) << i;
    }
  }
}

// Point i lies in column offset round(i/2), ties to even: 0, 0, 1, 2, 2, 2, 3, 4, 4, 4, …
TEST_F(Kurvenbild, ColumnsTakeOneOrThreePointsByTiesToEven) {
  const auto s = spur(1);
  std::map<int, int> je_spalte;
  for (const auto& [x, y] : s) {
    ++je_spalte[x - 15];
  }
  ASSERT_EQ(je_spalte.size(), 289u);
  for (const auto& [offset, anzahl] : je_spalte) {
    // Offset 1 gets only i = 2, while offset 2 gets i = 3, 4 and 5 (1.5 and 2.5 both round to 2).
    // The ends lack a neighbour on one side: offset 0 has i = 0 and 1. In sum 2·2 + 144·1 + 143·3
    // = 577.
    const int erwartet = offset == 0 || offset == 288 ? 2 : offset % 2 == 1 ? 1 : 3;
    EXPECT_EQ(anzahl, erwartet) << "offset " << offset;
  }
  const std::vector<int> anfang = {0, 0, 1, 2, 2, 2, 3, 4, 4, 4, 5, 6};
  for (std::size_t i = 0; i < anfang.size(); ++i) {
    EXPECT_EQ(s[i].first - 15, anfang[i]) << i;
  }
}

TEST_F(Kurvenbild, JumpsAndLimitsLandOnTheRightPixels) {
  struct Fall {
    std::uint8_t kurve_nr;
    int i;
    int spalte;
    int zeile;
  };
  // Column is 15 + round(i/2), row is 199 - 144·y rounded. For curve 7 at i = 144, x = -0.5 gives
  // column 15 + 72 = 87, and y = -0.5 gives row 199 + 72 = 271.
  const Fall faelle[] = {
      {5, 287, 159, 343},  // sgn: the jump is a vertical stroke in column 159
      {5, 288, 159, 199},
      {5, 289, 159, 55},
      {6, 431, 231, 199},  // comparator: 431/2 rounds to
                           // 216, same column as the jump
      {6, 432, 231, 55},
      {7, 0, 15, 271},
      {7, 144, 87, 271},
      {7, 432, 231, 127},
      {7, 576, 303, 127},
      {15, 0, 15, 252},    // y(-1) = -0.3679: 53 pixels below the axis
      {15, 576, 303, 55},  // y(1) = 1.00004 rounds to the row of 1
  };
  for (const Fall& fall : faelle) {
    f.leeren();
    const auto s = spur(fall.kurve_nr);
    EXPECT_EQ(s[fall.i], std::make_pair(fall.spalte, fall.zeile))
        << "curve " << int(fall.kurve_nr) << " i " << fall.i;
  }
}

TEST_F(Kurvenbild, FlatStretchesOfTheLimiterAndComparator) {
  // Holds its own copy of the points, so clearing the log further down does not touch it.
  const auto begrenzer = spur(7);
  for (int i = 0; i <= 144; ++i) {
    EXPECT_EQ(begrenzer[i].second, 271) << i;
  }
  for (int i = 432; i <= 576; ++i) {
    EXPECT_EQ(begrenzer[i].second, 127) << i;
  }
  f.leeren();
  const auto komparator = spur(6);
  for (int i = 0; i <= 576; ++i) {
    // The upper level already applies at the threshold itself: i = 432 is x = 0.5.
    EXPECT_EQ(komparator[i].second, i < 432 ? 199 : 55) << i;
  }
}

TEST_F(Kurvenbild, CurveNumbersOutsideTheRangeLieOnTheXAxis) {
  // The neighbours of the valid range 1 to 15, and the largest value the type can hold.
  for (std::uint8_t nr : {0, 16, 255}) {
    f.leeren();
    for (const auto& [x, y] : spur(nr)) {
      // The cast makes the message show a number; a uint8_t would be streamed as a character.
      ASSERT_EQ(y, 199) << int(nr) << " at column " << x;
    }
  }
}

}  // namespace
}  // namespace fk
