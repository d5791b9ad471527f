/*
 * Draws the results panel onto a recording surface and compares the recorded operations with
 * expected positions, texts and colours. The operations come in a fixed order, first the
 * coefficient table, then the characteristic values, then the powers, so the tests find an entry
 * by its offset. The fixture holds the display state, tables and characteristic values a test
 * changes before it draws. A test that draws repeatedly empties the recording first, because the
 * offsets count from its beginning.
 */
#include "results/ergebnis_tafel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "diagrams/aufzeichnung_hilfen.h"
#include "surface/schriftmass.h"

namespace fk {
namespace {

// Two heading texts and a rule, 21 index numbers, 21 values a[0] to a[20] and 20 values b[1] to
// b[20]: 65 operations, so the characteristic values start at index 65.
constexpr std::size_t tabelle_ops = 3 + 21 + 21 + 20;
// Title, rule and three pairs of label and value; the values therefore sit at offsets 3, 5 and 7
// within this block.
constexpr std::size_t kennwerte_ops = 8;
// Title, rule and one text each for S, P and Q; the block is absent in the x-y reading.
constexpr std::size_t leistungen_ops = 5;

class ErgebnisTafel : public ::testing::Test {
 protected:
  // The wide pen in the curve's colour differs from what the panel's rules need, so a panel that
  // relied on the pen it finds would fail the comparison of its lines.
  ErgebnisTafel() {
    z.kurve_nr = 1;
    z.x_name = "u";
    z.y_name = "i";
    // What the redraw cycle and the diagrams leave behind.
    f.stift_stil(StiftStil::solid);
    f.stift_breite(3);
    f.stift_farbe(p.farbe_y);
    f.schrift_farbe(p.farbe_text);
    f.pinsel_stil(PinselStil::klar);
  }

  // Returns a reference to the surface's own list, not a copy, so clearing or drawing again
  // changes what an earlier result refers to.
  const std::vector<TOperation>& zeichnen(Eingang e = Eingang::sinus) {
    tabelle_zeigen({f, z, p, l}, t, kw, e);
    return f.operationen();
  }

  // Valid after a drawing, for n from 0 to 20; a_text(0) is operation 24.
  const TOperation& a_text(int n) { return f.operationen()[3 + 21 + n]; }
  // Valid for n from 1 to 20, since the table has no b[0]; the -1 puts b_text(1) at operation 45
  // and b_text(20) at 64, the table's last.
  const TOperation& b_text(int n) { return f.operationen()[3 + 21 + 21 + n - 1]; }

  AufzeichnungsFlaeche f;
  TAnzeigeZustand z;
  TFarbPalette p = palette_weiss;
  TLayout l = layout_fest();
  TAnalyseTabellen t;
  TKennwerte kw;
};

TEST_F(ErgebnisTafel, HeadingsRulesAndIndexColumn) {
  const auto& ops = zeichnen();
  ASSERT_EQ(ops.size(), tabelle_ops + kennwerte_ops + leistungen_ops);
  std::vector<std::string> erwartet = {
      "text 850 10 #000000 \"FOURIER-Koeffizienten zu  i ( t )\"",
      "text 853 28 #000000 \"n      a [ n ] / A         b [ n ] / A\"",
      "line 850 45 1000 45 #000000 1 solid",
  };
  // Rows are 14 pixels apart, from 50 for n = 0 to 330 for n = 20; one-digit numbers get a leading
  // blank to line up with the two-digit ones.
  for (int n = 0; n <= 20; ++n) {
    erwartet.push_back("text 850 " + std::to_string(50 + 14 * n) + " #000000 \"" +
                       (n < 10 ? " " : "") + std::to_string(n) + "\"");
  }
  EXPECT_EQ(test::zeilen(ops, 0, 3 + 21), erwartet);
  for (int n = 0; n <= 20; ++n) {
    EXPECT_EQ(a_text(n).x0, 870);
    EXPECT_EQ(a_text(n).y0, 50 + 14 * n);
  }
  for (int n = 1; n <= 20; ++n) {
    EXPECT_EQ(b_text(n).x0, 940);
    EXPECT_EQ(b_text(n).y0, 50 + 14 * n);
  }
}

// |c| <= 1e-12 counts as zero for the colour, the threshold itself included; the digits
// are shown all the same.
TEST_F(ErgebnisTafel, CoefficientColoursAndTexts) {
  struct Fall {
    long double wert;
    const char* text;
    TColor farbe;
  };
  // The neighbour just above 1e-12 prints the same digits as the threshold but is red, which shows
  // that the colour depends on the value and not on the rounded text.
  const Fall faelle[] = {
      {0.0L, "0.000E+000", clGray},     {-0.0L, "0.000E+000", clGray},
      {1e-12L, "1.000E-012", clGray},   {-1e-12L, "-1.000E-012", clGray},
      {3.1e-17L, "3.100E-017", clGray}, {std::nextafter(1e-12L, 1.0L), "1.000E-012", clRed},
      {0.5L, "5.000E-001", clRed},      {-0.2122L, "-2.122E-001", clRed},
  };
  for (int i = 0; i < static_cast<int>(std::size(faelle)); ++i) {
    t.a[i] = faelle[i].wert;
    // Running down from b[20] while a runs up from a[0] puts the same case in different rows of
    // the two columns, so a mix-up of the columns or rows shows.
    t.b[20 - i] = faelle[i].wert;
  }
  zeichnen();
  for (int i = 0; i < static_cast<int>(std::size(faelle)); ++i) {
    EXPECT_EQ(a_text(i).text, faelle[i].text) << i;
    EXPECT_EQ(a_text(i).farbe, faelle[i].farbe) << i;
    EXPECT_EQ(b_text(20 - i).text, faelle[i].text) << i;
    EXPECT_EQ(b_text(20 - i).farbe, faelle[i].farbe) << i;
  }
  // The last b entry is red; the next text is in the text colour again.
  EXPECT_EQ(f.operationen()[tabelle_ops].farbe, clBlack);
}

TEST_F(ErgebnisTafel, CharacteristicValuesAndPowersOfTheElectricalReading) {
  // S is the effective value over √2: 0.8 / 1.4142 = 0.5657. Q follows as √(S² - P²): for sine P =
  // 0.2 / 2 = 0.1 and Q = √(0.32 - 0.01) = 0.5568, for cosine P = 0.6 / 2 = 0.3 and Q = √(0.32 -
  // 0.09) = 0.4796.
  kw.effektivwert = 0.8L;
  kw.klirrfaktor = 0.399L;
  z.kurve_nr = 3;
  // Rounds to zero at four decimals, and the text must then carry no minus sign.
  t.a[0] = -0.00003L;
  t.a[1] = 0.6L;
  t.b[1] = 0.2L;
  const std::vector<std::string> kennwerte = {
      "text 680 60 #000000 \"Kennwerte von  i ( t )\"",
      "line 678 75 786 75 #000000 1 solid",
      "text 680 85 #000000 \"Effektivwert :\"",
      "text 770 85 #000000 \"0.8000 A\"",
      "text 680 100 #000000 \"Gleichanteil :\"",
      "text 770 100 #000000 \"0.0000 A\"",
      "text 680 115 #000000 \"Klirrfaktor : \"",
      "text 770 115 #000000 \" 39.9%\"",
      "text 680 155 #000000 \"Umgesetzte Leistungen\"",
      "line 678 170 797 170 #000000 1 solid",
      "text 680 180 #000000 \"Scheinleistung S = 0.5657 VA\"",
  };
  // P is half the fundamental in phase with the input: b[1] for sine, a[1] for cosine.
  struct Fall {
    Eingang e;
    const char* P;
    const char* Q;
  };
  for (const Fall& fall :
       {Fall{Eingang::sinus, "text 680 195 #000000 \"Wirkleistung     P = 0.1000 W\"",
             "text 680 210 #000000 \"Blindleistung    Q = 0.5568 var\""},
        Fall{Eingang::kosinus, "text 680 195 #000000 \"Wirkleistung     P = 0.3000 W\"",
             "text 680 210 #000000 \"Blindleistung    Q = 0.4796 var\""}}) {
    f.leeren();
    std::vector<std::string> erwartet = kennwerte;
    erwartet.push_back(fall.P);
    erwartet.push_back(fall.Q);
    const auto& ops = zeichnen(fall.e);
    EXPECT_EQ(test::zeilen(ops, tabelle_ops, kennwerte_ops + leistungen_ops + 1), erwartet);
  }
}

TEST_F(ErgebnisTafel, XyReadingHasNoUnitsAndNoPowers) {
  z.xy_modus = true;
  z.x_name = "x";
  z.y_name = "y";
  kw.effektivwert = 0.5L;
  t.a[0] = 0.5L;
  const auto& ops = zeichnen();
  // The recording ends after the characteristic values: without units there are no powers to
  // state.
  ASSERT_EQ(ops.size(), tabelle_ops + kennwerte_ops);
  EXPECT_EQ(ops[0].text, "FOURIER-Koeffizienten zu  y ( t )");
  EXPECT_EQ(ops[1].text, "n         a [ n ]              b [ n ]");
  EXPECT_EQ(ops[tabelle_ops].text, "Kennwerte von  y ( t )");
  EXPECT_EQ(ops[tabelle_ops + 3].text, "0.5000");
  EXPECT_EQ(ops[tabelle_ops + 5].text, "0.5000");
  EXPECT_EQ(ops[tabelle_ops + 7].text, "  0.0%");
}

TEST_F(ErgebnisTafel, DistortionFactorIsOmittedForTheEvenCurves) {
  kw.klirrfaktor = 0.25L;
  for (int nr = 1; nr <= 15; ++nr) {
    f.leeren();
    z.kurve_nr = static_cast<std::uint8_t>(nr);
    const auto& ops = zeichnen();
    // For these three curves the word replaces the number even though kw holds a distortion factor
    // of 0.25.
    const bool entfaellt = nr == 4 || nr == 10 || nr == 12;
    EXPECT_EQ(ops[tabelle_ops + 7].text, entfaellt ? "ENTFÄLLT" : " 25.0%") << nr;
  }
}

// An own characteristic's values may be any size: every value's text stays in its place (a
// coefficient in its column, a characteristic value or a power left of the coefficients'
// table), the fixed format switching to the scientific one, then to fewer digits.
TEST_F(ErgebnisTafel, EveryValueFitsItsPlaceAtAnySize) {
  z.kurve_nr = 16;
  for (const long double w : {0.5L, -48.34L, 9999.5L, 5e5L, -1.7e16L, 1e400L, -1e4000L}) {
    f.leeren();
    kw.effektivwert = fabsl(w);
    kw.klirrfaktor = 0.5L;
    for (int n = 0; n <= 20; ++n) {
      // The opposite sign in b gives both columns a negative value in each round, and the minus
      // sign makes the text wider.
      t.a[n] = w;
      t.b[n] = -w;
    }
    for (const TOperation& op : test::nur(zeichnen(), test::Art::text)) {
      const int rechts = op.x0 + text_breite(op.text);
      // The limits leave 4 pixels before the table at 850 and before the b column at 940. Texts
      // starting at 850 or 853, the index numbers and headings, match no branch because their
      // length does not depend on the values.
      if (op.x0 < 850) {
        EXPECT_LE(rechts, 846) << w << ": " << op.text;
      } else if (op.x0 == 870) {
        EXPECT_LE(rechts, 936) << w << ": " << op.text;
      } else if (op.x0 == 940) {
        EXPECT_LE(rechts, 1006) << w << ": " << op.text;
      }
    }
  }
  // Where the fixed format fits, it stays; where it does not, the scientific one says the
  // same value.
  f.leeren();
  // 1e9 with four decimals is too wide for its place and turns scientific, while 12.5 in the next
  // row stays fixed: the format is chosen for each value separately.
  kw.effektivwert = 1e9L;
  t.a[0] = 12.5L;
  const auto& ops = zeichnen();
  EXPECT_EQ(ops[tabelle_ops + 3].text, "1.000E+009 A");
  EXPECT_EQ(ops[tabelle_ops + 5].text, "12.5000 A");
}

TEST_F(ErgebnisTafel, LeavesTheTextPenAndFontColour) {
  t.b[20] = 1;  // last table entry in farbe_y
  z.xy_modus = true;
  zeichnen();
  EXPECT_EQ(f.stift().stil, StiftStil::solid);
  EXPECT_EQ(f.stift().breite, 1);
  EXPECT_EQ(f.stift().farbe, clBlack);
  EXPECT_EQ(f.schrift_farbe(), clBlack);
  for (const TOperation& op : test::nur(f.operationen(), test::Art::text)) {
    EXPECT_EQ(op.pinsel.stil, PinselStil::klar) << op.text;
  }
}

}  // namespace
}  // namespace fk
