/*
 * Draws the input and output time diagrams on a recording surface and compares the recorded
 * operations with expected lines, points and counts. The fixture holds the surface, display state,
 * palette, layout and sample table; a test changes the state, draws, and looks at a slice of the
 * recording. The slices rest on a fixed order: input grid, axes and trace, then output grid, axes
 * and trace. A test that draws repeatedly clears the surface or takes a fresh one, or the slices
 * would still show the earlier drawing.
 */
#include "diagrams/zeitverlauf.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "diagrams/aufzeichnung_hilfen.h"

namespace fk {
namespace {

using test::Art;

// Twenty equal steps across 288 pixels, each rounded to the nearest pixel: step 1 is 14.4 and
// gives 14, step 2 is 28.8 and gives 29, step 5 is exactly 72.
constexpr std::array<int, 21> gitter_offsets = {0,   14,  29,  43,  58,  72,  86,
                                                101, 115, 130, 144, 158, 173, 187,
                                                202, 216, 230, 245, 259, 274, 288};

// Operation counts of the parts, in drawing order.
constexpr std::size_t ein_gitter = 21 + 2 * 17 + 8;
// Two axes of three strokes each, two axis names, and for +1 and -1 a number with its tick stroke:
// 6 + 2 + 4.
constexpr std::size_t ein_achsen = 12;
// One line for each sample k = 0 to 288; the first has no length and only marks the starting
// point.
constexpr std::size_t spur = 289;
constexpr std::size_t aus_gitter = 2 * 16 + 8 + 21;
constexpr std::size_t aus_achsen = 12;
// The positions add up to 75 for the input trace, 364 for the output diagram and 437 for its
// trace; a complete drawing has 437 + 289 = 726 operations.
constexpr std::size_t ein_spur_start = ein_gitter + ein_achsen;
constexpr std::size_t aus_start = ein_spur_start + spur;
constexpr std::size_t aus_spur_start = aus_start + aus_gitter + aus_achsen;

class Zeitverlauf : public ::testing::Test {
 protected:
  Zeitverlauf() {
    z.kurve_nr = 1;
    z.x_name = "u";
    z.y_name = "i";
    f.schrift_farbe(p.farbe_text);
  }

  const std::vector<TOperation>& zeichnen(Eingang e = Eingang::sinus) {
    zeichne_zeitverlauf({f, z, p, l}, e, t);
    return f.operationen();
  }

  // A full trace of 289 operations must follow von. With the output trace hidden the recording
  // ends at aus_spur_start, and this range would run past its end.
  std::vector<std::pair<int, int>> punkte(std::size_t von) {
    const auto& ops = f.operationen();
    return test::punkte({ops.begin() + von, ops.begin() + von + spur});
  }

  AufzeichnungsFlaeche f;
  TAnzeigeZustand z;
  TFarbPalette p = palette_weiss;
  TLayout l = layout_fest();
  TAnalyseTabellen t;
};

TEST_F(Zeitverlauf, InputGridAndTickNumbers) {
  const auto& ops = zeichnen();
  ASSERT_EQ(ops.size(), aus_spur_start + spur);
  std::vector<std::string> erwartet;
  for (int r : gitter_offsets) {
    const std::string c = std::to_string(15 + r);
    erwartet.push_back("line " + c + " 681 " + c + " 392 #C0C0C0 1 dot");
  }
  // One row for each sixteenth of the period, 288 / 16 = 18 pixels apart, in two halves: the gap
  // between x 142 and 154 holds the numbers at x 149.
  for (int j = 0; j <= 16; ++j) {
    const std::string y = std::to_string(393 + 18 * j);
    erwartet.push_back("line 154 " + y + " 303 " + y + " #C0C0C0 1 dot");
    erwartet.push_back("line 15 " + y + " 142 " + y + " #C0C0C0 1 dot");
  }
  // Number k marks the row k eighths of a period down, at 393 + 36 · k, and is placed 8 pixels
  // higher: k = 1 gives 421 for row 429, k = 8 gives 673 for row 681.
  for (int k = 1; k <= 8; ++k) {
    erwartet.push_back("text 149 " + std::to_string(421 + 36 * (k - 1)) + " #000000 \"" +
                       std::to_string(k) + "\"");
  }
  EXPECT_EQ(test::zeilen(ops, 0, ein_gitter), erwartet);
}

TEST_F(Zeitverlauf, OutputGridAndTickNumbers) {
  const auto& ops = zeichnen();
  std::vector<std::string> erwartet;
  // Starts at 1 because column 0 would be x 353, where the value axis stands. The order counts
  // too: here the numbers come before the value lines, in the input grid after them.
  for (int k = 1; k <= 16; ++k) {
    const std::string x = std::to_string(353 + 18 * k);
    erwartet.push_back("line " + x + " 202 " + x + " 55 #C0C0C0 1 dot");
    erwartet.push_back("line " + x + " 217 " + x + " 343 #C0C0C0 1 dot");
  }
  for (int k = 1; k <= 8; ++k) {
    erwartet.push_back("text " + std::to_string(387 + 36 * (k - 1)) + " 201 #000000 \"" +
                       std::to_string(k) + "\"");
  }
  for (int r : gitter_offsets) {
    const std::string y = std::to_string(55 + r);
    erwartet.push_back("line 353 " + y + " 641 " + y + " #C0C0C0 1 dot");
  }
  EXPECT_EQ(test::zeilen(ops, aus_start, aus_gitter), erwartet);
}

TEST_F(Zeitverlauf, AxesAndLabelsInBothLabellingModes) {
  struct Fall {
    bool xy_modus;
    const char* x_name;
    const char* y_name;
    const char* ein_text;
    const char* aus_text;
  };
  for (const Fall& fall : {Fall{false, "u", "i", "u ( t ) / V", "i ( t ) / A"},
                           Fall{true, "x", "y", "x ( t )", "y ( t )"}}) {
    f.leeren();
    z.xy_modus = fall.xy_modus;
    z.x_name = fall.x_name;
    z.y_name = fall.y_name;
    const auto& ops = zeichnen();
    // The ticks lie 144 pixels either side of the zero line at x 159: +1 at 303 and -1 at 15.
    const std::vector<std::string> ein = {
        "line 159 388 159 696 #000000 1 solid",
        "line 159 696 153 690 #000000 1 solid",
        "line 159 696 165 690 #000000 1 solid",
        "text 171 686 #000000 \"t / [ T / 8 ]\"",
        "line 10 393 319 393 #000000 1 solid",
        "line 318 393 312 387 #000000 1 solid",
        "line 318 393 312 399 #000000 1 solid",
        std::string("text 311 398 #000000 \"") + fall.ein_text + "\"",
        "text 298 378 #000000 \"+1\"",
        "line 303 390 303 397 #000000 1 solid",
        "text 10 378 #000000 \"-1\"",
        "line 15 390 15 397 #000000 1 solid",
    };
    const std::vector<std::string> aus = {
        "line 353 348 353 40 #000000 1 solid",
        "line 353 40 347 46 #000000 1 solid",
        "line 353 40 359 46 #000000 1 solid",
        std::string("text 363 38 #000000 \"") + fall.aus_text + "\"",
        "text 336 43 #000000 \"+1\"",
        "line 350 55 357 55 #000000 1 solid",
        "text 336 342 #000000 \"-1\"",
        "line 350 343 357 343 #000000 1 solid",
        "line 348 199 657 199 #000000 1 solid",
        "line 656 199 650 193 #000000 1 solid",
        "line 656 199 650 205 #000000 1 solid",
        "text 653 206 #000000 \"t\"",
    };
    EXPECT_EQ(test::zeilen(ops, ein_gitter, ein_achsen), ein) << fall.xy_modus;
    EXPECT_EQ(test::zeilen(ops, aus_start + aus_gitter, aus_achsen), aus) << fall.xy_modus;
  }
}

// Time runs downwards: sample k lies at column 159 + 144 · value and row 393 + k. The sine is 1 at
// k = 72, giving (303, 465), and -1 at k = 216, giving (15, 609).
TEST_F(Zeitverlauf, InputTraceOfSineAndCosine) {
  struct Fall {
    Eingang e;
    int k;
    int spalte;
    int zeile;
  };
  const Fall faelle[] = {
      {Eingang::sinus, 0, 159, 393},    {Eingang::sinus, 72, 303, 465},
      {Eingang::sinus, 144, 159, 537},  {Eingang::sinus, 216, 15, 609},
      {Eingang::sinus, 288, 159, 681},  {Eingang::kosinus, 0, 303, 393},
      {Eingang::kosinus, 144, 15, 537}, {Eingang::kosinus, 288, 303, 681},
  };
  for (const Fall& fall : faelle) {
    f.leeren();
    zeichnen(fall.e);
    EXPECT_EQ(punkte(ein_spur_start)[fall.k], std::make_pair(fall.spalte, fall.zeile))
        << (fall.e == Eingang::sinus ? "sin" : "cos") << " k " << fall.k;
  }
  // The trace starts at its own first point, drawn with the input pen.
  for (Eingang e : {Eingang::sinus, Eingang::kosinus}) {
    f.leeren();
    const TOperation erste = zeichnen(e)[ein_spur_start];
    EXPECT_EQ(std::make_pair(erste.x0, erste.y0), std::make_pair(erste.x1, erste.y1));
    // Counted over the whole drawing, so no grid or axis line may use the blue pen of width 3.
    EXPECT_EQ(test::linien_mit(f.operationen(), clBlue, 3).size(), spur);
  }
}

// Time runs to the right: sample k lies at column 353 + k and row 199 - 144 · y, so y = 1 gives 55
// and y = -1 gives 343. Curve 6 is 0 at the samples around the cosine's minimum at k = 144.
TEST_F(Zeitverlauf, OutputTraceFollowsTheCurve) {
  struct Fall {
    std::uint8_t kurve_nr;
    Eingang e;
    int k;
    int zeile;
  };
  const Fall faelle[] = {
      {1, Eingang::sinus, 0, 199},     {1, Eingang::sinus, 72, 55},
      {1, Eingang::sinus, 216, 343},   {1, Eingang::sinus, 288, 199},
      {6, Eingang::kosinus, 0, 55},    {6, Eingang::kosinus, 130, 199},
      {6, Eingang::kosinus, 144, 199}, {6, Eingang::kosinus, 158, 199},
  };
  for (const Fall& fall : faelle) {
    f.leeren();
    z.kurve_nr = fall.kurve_nr;
    zeichnen(fall.e);
    const auto s = punkte(aus_spur_start);
    EXPECT_EQ(s[fall.k], std::make_pair(353 + fall.k, fall.zeile))
        << "curve " << int(fall.kurve_nr) << " k " << fall.k;
  }
  // Curve 6 with the cosine input starts at y(1) = 1, its MoveTo and first point coincide.
  const TOperation erste = f.operationen()[aus_spur_start];
  // Reads the drawing the loop left on the surface, so the last row of the table has to stay curve
  // 6 with the cosine.
  EXPECT_EQ(erste.x0, 353);
  EXPECT_EQ(erste.y0, 55);
  EXPECT_EQ(test::linien_mit(f.operationen(), clRed, 3).size(), spur);
}

// The analysis integrates y_abtast: it must hold exactly the samples of the shared sampling
// functions, for the curve and phase drawn, overwriting whatever was there.
TEST_F(Zeitverlauf, StoresTheSamplesOfTheDrawnCurveAndPhase) {
  for (std::uint8_t nr : {1, 6, 9, 15}) {
    for (Eingang e : {Eingang::sinus, Eingang::kosinus}) {
      t.y_abtast.fill(7.0L);
      z.kurve_nr = nr;
      f.leeren();
      zeichnen(e);
      for (int k = 0; k <= 288; ++k) {
        // Compared without a tolerance: the diagram must store the sampling function's result
        // itself, not a value worked back from pixels.
        ASSERT_EQ(t.y_abtast[k], ausgang_abtastwert(nr, e, k)) << int(nr) << " k " << k;
      }
    }
  }
}

TEST_F(Zeitverlauf, HiddenOutputTraceStillFillsTheSamples) {
  z.kurve_nr = 9;
  zeichnen(Eingang::kosinus);
  // Kept as copies, since the second drawing reuses the same table and surface.
  const auto gezeigt = t.y_abtast;
  const std::vector<TOperation> mit_spur = f.operationen();

  f.leeren();
  // Without this the comparison below would also pass on the values left by the first drawing.
  t.y_abtast.fill(0);
  z.y_zeigen = false;
  const auto& ops = zeichnen(Eingang::kosinus);
  EXPECT_EQ(t.y_abtast, gezeigt);
  ASSERT_EQ(ops.size(), aus_spur_start);
  EXPECT_EQ(test::zeilen(mit_spur, 0, aus_spur_start), test::zeilen(ops, 0, ops.size()));
  EXPECT_TRUE(test::linien_mit(ops, clRed, 3).empty());
  // The pen is still set and the MoveTo still made.
  EXPECT_EQ(f.stift().farbe, clRed);
  EXPECT_EQ(f.stift().breite, 3);
  EXPECT_EQ(f.stift().stil, StiftStil::solid);
  EXPECT_EQ(f.pos_x(), 353);
  EXPECT_EQ(f.pos_y(), 199 - 144);  // y(1) of curve 9 is sin(π/2) = 1
}

TEST_F(Zeitverlauf, TextsHaveNoBackgroundBox) {
  // Starts from a solid brush, so the texts only pass if the drawing itself switches to the clear
  // one.
  f.pinsel_stil(PinselStil::solid);
  const auto& ops = zeichnen();
  const auto texte = test::nur(ops, Art::text);
  EXPECT_EQ(texte.size(), 2u * (8 + 4));
  for (const TOperation& op : texte) {
    EXPECT_EQ(op.pinsel.stil, PinselStil::klar) << op.text;
  }
}

// Off the default drive the input's formula stands above the input diagram, in the labelling's
// names; at the default the diagram keeps its twelve texts.
TEST_F(Zeitverlauf, TheDriveIsWrittenAboveTheInputDiagram) {
  struct Fall {
    bool xy;
    Eingang eingang;
    TAussteuerung s;
    const char* text;  // empty: no such line
  };
  // The offset stands before the amplitude, both with two decimals, and an offset of 0 is left
  // out. The unit V appears only in the labelling without xy.
  const Fall faelle[] = {
      {false, Eingang::sinus, {}, ""},
      {false, Eingang::sinus, {0.8L, 0.2L}, "u ( t ) = 0.20 V + 0.80 V · sin ( w1 · t )"},
      {true, Eingang::kosinus, {0.5L, 0}, "x ( t ) = 0.50 · cos ( w1 · t )"},
      {false, Eingang::kosinus, {0.05L, -0.95L}, "u ( t ) = -0.95 V + 0.05 V · cos ( w1 · t )"},
  };
  for (const Fall& fall : faelle) {
    AufzeichnungsFlaeche flaeche;
    flaeche.schrift_farbe(p.farbe_text);
    z.xy_modus = fall.xy;
    z.x_name = fall.xy ? "x" : "u";
    zeichne_zeitverlauf({flaeche, z, p, l}, fall.eingang, t, fall.s);
    const auto texte = test::nur(flaeche.operationen(), Art::text);
    const std::string zeile = std::string("text 10 361 #000000 \"") + fall.text + "\"";
    std::size_t gefunden = 0;
    for (const TOperation& op : texte) {
      gefunden += operation_als_zeile(op) == zeile ? 1 : 0;
    }
    EXPECT_EQ(texte.size(), 2u * (8 + 4) + (*fall.text ? 1u : 0u)) << fall.text;
    EXPECT_EQ(gefunden, *fall.text ? 1u : 0u) << zeile;
  }
}

}  // namespace
}  // namespace fk
