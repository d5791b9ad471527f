/*
 * Drives whole programs by clicks and checks what they draw on a recording surface, along with
 * their palette, selectors, samples and coefficients. A Lauf starts a program and runs a list of
 * actions; the test then reads the state or a stretch of the log. The log only grows, so a test
 * either notes its size before an action or looks from the last full repaint on. Several tests
 * compare a picture with that of a fresh run that reached the same state by a shorter way. Counts
 * and positions are exact, so a changed drawing order fails here even where the pixels agree.
 */
#include "app/programm.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/klick_handlungen.h"
#include "diagrams/aufzeichnung_hilfen.h"
#include "model/kurven.h"

namespace fk {
namespace {

using test::Art;
using test::Handlung;
using test::invertieren, test::sw, test::y_knopf, test::xy, test::koeff, test::konstruktion;
using test::kurve, test::phase;

// The counts rest on 288 samples: the curve has 577 = 2 · 288 + 1 lines, a time trace 289 = 288 +
// 1, one for each k from 0 to 288.
constexpr std::size_t kurvenbild_ops = 42 + 8 + 577;
constexpr std::size_t zeitverlauf_ops = 63 + 12 + 289 + 61 + 12 + 289;
// The 3 are the clearing rect, the fill and the label, so a cycle has 3 + 627 + 726 = 1356
// operations. This holds while the output trace is shown; without it the last 289 are missing.
constexpr std::size_t zyklus_ops = 3 + kurvenbild_ops + zeitverlauf_ops;
constexpr std::size_t tafel_ops = 65 + 8 + 5;
// The 86 operations of the two charts come first, then 41 bars of 3 operations each: 21 for a[0]
// to a[20], 20 for b[1] to b[20].
constexpr std::size_t spektrum_ops = 2 * 43 + 41 * 3;

// One program with its own surface, started and then taken through the given actions in order. The
// log holds the start cycle too, so an index into it has to allow for everything drawn before.
struct Lauf {
  explicit Lauf(const std::vector<Handlung>& handlungen = {}) {
    programm.starten();
    for (const Handlung& h : handlungen) {
      h(programm);
    }
  }
  const std::vector<TOperation>& ops() const { return flaeche.operationen(); }

  // Index of the last full repaint of the window: what is drawn from there on is the picture.
  std::size_t letzte_fuellung() const {
    // Counts down with the test before the decrement, so the unsigned index ends at 0 without
    // wrapping. With no fill in the log the result is its size, which makes the picture empty.
    for (std::size_t i = ops().size(); i-- > 0;) {
      if (ops()[i].art == Art::fuellen) {
        return i;
      }
    }
    return ops().size();
  }
  // The picture begins at the fill and leaves out the rect before it. That rect has a pen 1 wide
  // at the start but 3 wide on a later redraw, so including it would make equal pictures differ.
  std::vector<std::string> bild() const {
    return test::zeilen(ops(), letzte_fuellung(), ops().size());
  }

  // Must stay declared before the program: members are built in this order and destroyed in
  // reverse, so the surface exists as long as the program that draws on it.
  AufzeichnungsFlaeche flaeche;
  TProgramm programm{flaeche};
};

std::vector<std::string> texte_ab(const std::vector<TOperation>& ops, std::size_t von) {
  std::vector<std::string> t;
  for (std::size_t i = von; i < ops.size(); ++i) {
    if (ops[i].art == Art::text) {
      t.push_back(ops[i].text);
    }
  }
  return t;
}

// Compares whole texts, not parts: "x" is not found in "x ( t )", and padded values such as "
// 0.0%" need their leading blanks.
bool enthaelt(const std::vector<std::string>& texte, const std::string& text) {
  return std::find(texte.begin(), texte.end(), text) != texte.end();
}

TEST(Programm, StartPicture) {
  const Lauf lauf;
  const TProgramm& p = lauf.programm;
  EXPECT_EQ(p.zustand().kurve_nr, 1);
  EXPECT_EQ(p.zustand().x_name, "u");
  EXPECT_EQ(p.zustand().y_name, "i");
  EXPECT_FALSE(p.zustand().xy_modus);
  EXPECT_EQ(p.eingang(), Eingang::sinus);
  EXPECT_EQ(p.palette(), palette_schwarz);

  const TBedienelemente& b = p.bedienelemente();
  EXPECT_EQ(b.cb_kenn_index, 0);
  EXPECT_EQ(b.rg_x_index, 0);
  EXPECT_EQ(b.rg_x_item0, "u ( t ) = 1 V · sin ( w1 · t )");
  EXPECT_EQ(b.rg_x_item1, "u ( t ) = 1 V · cos ( w1 · t )");
  EXPECT_EQ(b.fenster_farbe, clBlack);
  EXPECT_EQ(b.fenster_schrift_farbe, clWhite);
  EXPECT_EQ(b.cb_farbe, clBlack);
  EXPECT_EQ(b.cb_schrift_farbe, clWhite);
  EXPECT_FALSE(b.b_sw_sichtbar);
  EXPECT_TRUE(b.b_y_sichtbar);

  // Cleared in the designed window colour, then the window repaints itself in black and the
  // label is drawn; the new window colour has turned the brush solid.
  const auto& ops = lauf.ops();
  ASSERT_EQ(ops.size(), zyklus_ops);
  const std::vector<std::string> anfang = {
      "rect 0 0 1024 768 #FFFFFF 1 solid #FFFFFF",
      "fill #000000",
      "text 12 12 #FFFFFF \"Formkurve\"",
  };
  EXPECT_EQ(test::zeilen(ops, 0, 3), anfang);
  EXPECT_EQ(ops[2].pinsel.stil, PinselStil::solid);
  EXPECT_EQ(ops[2].pinsel.farbe, clBlack);
  EXPECT_EQ(test::linien_mit(ops, clFuchsia, 3).size(), 577u);
  EXPECT_EQ(test::linien_mit(ops, clAqua, 3).size(), 289u);
  EXPECT_EQ(test::linien_mit(ops, clYellow, 3).size(), 289u);
  // Starts behind the label, which is at index 2 and has the solid brush checked above. The texts
  // after it are written with a clear brush.
  for (std::size_t i = 3; i < ops.size(); ++i) {
    if (ops[i].art == Art::text) {
      EXPECT_EQ(ops[i].farbe, clWhite) << ops[i].text;
      EXPECT_EQ(ops[i].pinsel.stil, PinselStil::klar) << ops[i].text;
    }
  }
}

TEST(Programm, EveryStateOfThePalette) {
  struct Fall {
    const char* name;
    std::vector<Handlung> handlungen;
    TFarbPalette palette;
    TColor fenster;
    bool b_sw;
  };
  // Inverting in the monochrome state shows nothing at once: palette and window stay as they were.
  // It is still remembered, as the next sw reveals: "invert, sw, sw" returns to the white palette,
  // but "invert, sw, invert, sw" ends in the black one. The b_sw column is true exactly where the
  // window is white.
  const Fall faelle[] = {
      {"start", {}, palette_schwarz, clBlack, false},
      {"invert", {invertieren}, palette_weiss, clWhite, true},
      {"invert twice", {invertieren, invertieren}, palette_schwarz, clBlack, false},
      {"invert, sw", {invertieren, sw}, palette_mono, clWhite, true},
      {"invert, sw, sw", {invertieren, sw, sw}, palette_weiss, clWhite, true},
      {"invert, sw, invert", {invertieren, sw, invertieren}, palette_mono, clWhite, true},
      {"invert, sw, invert, sw",
       {invertieren, sw, invertieren, sw},
       palette_schwarz,
       clBlack,
       false},
  };
  for (const Fall& fall : faelle) {
    const Lauf lauf(fall.handlungen);
    const TProgramm& p = lauf.programm;
    const TBedienelemente& b = p.bedienelemente();
    EXPECT_EQ(p.palette(), fall.palette) << fall.name;
    EXPECT_EQ(b.fenster_farbe, fall.fenster) << fall.name;
    EXPECT_EQ(b.b_sw_sichtbar, fall.b_sw) << fall.name;
    EXPECT_TRUE(b.b_y_sichtbar) << fall.name;
    EXPECT_EQ(b.cb_farbe, fall.fenster) << fall.name;
    EXPECT_EQ(b.cb_schrift_farbe, fall.palette.farbe_text) << fall.name;
    EXPECT_EQ(b.fenster_schrift_farbe, fall.palette.farbe_text) << fall.name;

    // The picture of the last cycle: window colour, label and traces in the palette.
    const auto& ops = lauf.ops();
    const std::size_t fuellung = lauf.letzte_fuellung();
    // One less than a full cycle, because the clearing rect lies before the fill.
    EXPECT_EQ(ops.size() - fuellung, zyklus_ops - 1) << fall.name;
    EXPECT_EQ(ops[fuellung].farbe, fall.fenster) << fall.name;
    EXPECT_EQ(ops[fuellung + 1].text, "Formkurve") << fall.name;
    EXPECT_EQ(ops[fuellung + 1].farbe, fall.palette.farbe_text) << fall.name;
    const std::vector<TOperation> bild(ops.begin() + fuellung, ops.end());
    // In the monochrome palette the three traces share black and cannot be told apart by colour,
    // so their sum is checked: 577 + 289 + 289 = 1155.
    if (fall.palette == palette_mono) {
      EXPECT_EQ(test::linien_mit(bild, clBlack, 3).size(), 577u + 289 + 289) << fall.name;
    } else {
      EXPECT_EQ(test::linien_mit(bild, fall.palette.farbe_kurve, 3).size(), 577u) << fall.name;
      EXPECT_EQ(test::linien_mit(bild, fall.palette.farbe_x, 3).size(), 289u) << fall.name;
      EXPECT_EQ(test::linien_mit(bild, fall.palette.farbe_y, 3).size(), 289u) << fall.name;
    }
  }
}

// The option button recolours first; the cycle then clears and repaints in the new colour.
TEST(Programm, NewBackgroundLeavesNoTraceOfTheOldOne) {
  Lauf lauf;
  const std::size_t vorher = lauf.ops().size();
  lauf.programm.invertieren_click();
  // The pen is 3 wide here, as in the traces that ended the cycle before; the rect of the start
  // picture has 1.
  const std::vector<std::string> anfang = {
      "rect 0 0 1024 768 #FFFFFF 3 solid #FFFFFF",
      "fill #FFFFFF",
      "text 12 12 #000000 \"Formkurve\"",
  };
  EXPECT_EQ(test::zeilen(lauf.ops(), vorher, 3), anfang);
  EXPECT_EQ(lauf.ops().size() - vorher, zyklus_ops);
}

TEST(Programm, OutputTraceSwitchesOffAndOnAgain) {
  Lauf lauf({y_knopf});
  EXPECT_FALSE(lauf.programm.zustand().y_zeigen);
  const std::vector<TOperation> einmal(lauf.ops().begin() + lauf.letzte_fuellung(),
                                       lauf.ops().end());
  EXPECT_TRUE(test::linien_mit(einmal, clYellow, 3).empty());
  EXPECT_EQ(test::linien_mit(einmal, clAqua, 3).size(), 289u);
  // Hiding the trace affects the drawing only: the output samples are still computed, and must
  // equal the model's values exactly, without a tolerance.
  for (int k = 0; k <= 288; ++k) {
    ASSERT_EQ(lauf.programm.tabellen().y_abtast[k], ausgang_abtastwert(1, Eingang::sinus, k));
  }
  EXPECT_TRUE(lauf.programm.bedienelemente().b_y_sichtbar);

  lauf.programm.B_yClick();
  EXPECT_EQ(lauf.bild(), Lauf().bild());
}

TEST(Programm, LabellingModeKeepsThePhaseSelection) {
  Lauf lauf({phase(1), xy});
  const TProgramm& p = lauf.programm;
  EXPECT_EQ(p.zustand().x_name, "x");
  EXPECT_EQ(p.zustand().y_name, "y");
  EXPECT_EQ(p.bedienelemente().rg_x_item0, "x ( t ) = sin ( w1 · t )");
  EXPECT_EQ(p.bedienelemente().rg_x_item1, "x ( t ) = cos ( w1 · t )");
  EXPECT_EQ(p.bedienelemente().rg_x_index, 1);
  const auto texte = texte_ab(lauf.ops(), lauf.letzte_fuellung());
  for (const char* t : {"x", "y", "x ( t )", "y ( t )"}) {
    EXPECT_TRUE(enthaelt(texte, t)) << t;
  }
  EXPECT_FALSE(enthaelt(texte, "x = u"));

  lauf.programm.B_xyClick();
  EXPECT_EQ(p.zustand().x_name, "u");
  EXPECT_EQ(p.zustand().y_name, "i");
  EXPECT_EQ(p.bedienelemente().rg_x_item0, "u ( t ) = 1 V · sin ( w1 · t )");
  EXPECT_EQ(p.bedienelemente().rg_x_item1, "u ( t ) = 1 V · cos ( w1 · t )");
  EXPECT_EQ(p.bedienelemente().rg_x_index, 1);
  EXPECT_EQ(lauf.bild(), Lauf({phase(1)}).bild());
}

TEST(Programm, SelectorsSetCurveAndPhase) {
  // Items count from 0 and curves from 1, so item 5 is curve 6.
  Lauf lauf({kurve(5)});
  EXPECT_EQ(lauf.programm.zustand().kurve_nr, 6);
  EXPECT_EQ(lauf.programm.bedienelemente().cb_kenn_index, 5);
  EXPECT_EQ(lauf.programm.tabellen().y_abtast[0], 0.0L);
  // Sample 72 is a quarter of the 288, where the sine reaches 1; with the cosine that value moves
  // to sample 0.
  EXPECT_EQ(lauf.programm.tabellen().y_abtast[72], 1.0L);

  lauf.programm.x_click(1);
  EXPECT_EQ(lauf.programm.zustand().kurve_nr, 6);
  EXPECT_EQ(lauf.programm.eingang(), Eingang::kosinus);
  EXPECT_EQ(lauf.programm.tabellen().y_abtast[0], 1.0L);
  const auto& ops = lauf.ops();
  // Skips the fill and label (2), the curve picture and the 63 + 12 operations ahead of the input
  // trace, landing on its first line. At t = 0 the cosine is 1, drawn 144 pixels right of the
  // axis: 159 + 144 = 303. The line has no length because the trace starts there.
  const TOperation& ein_start = ops[lauf.letzte_fuellung() + 2 + kurvenbild_ops + 63 + 12];
  EXPECT_EQ(operation_als_zeile(ein_start), "line 303 393 303 393 #00FFFF 3 solid");

  lauf.programm.kenn_click(0);
  EXPECT_EQ(lauf.programm.zustand().kurve_nr, 1);
  EXPECT_EQ(lauf.programm.eingang(), Eingang::kosinus);
}

// Nothing but the selectors' own items is a choice: anything else draws and changes nothing.
TEST(Programm, ItemsOutsideTheSelectorsAreIgnored) {
  Lauf lauf({kurve(2), phase(1)});
  const std::size_t vorher = lauf.ops().size();
  // Item 15 stands for the own characteristic and is refused here because none has been set; the
  // others lie outside the selectors.
  for (const Handlung& h : {kurve(-1), kurve(15), kurve(1000), phase(-1), phase(2)}) {
    h(lauf.programm);
  }
  EXPECT_EQ(lauf.ops().size(), vorher);
  EXPECT_EQ(lauf.programm.zustand().kurve_nr, 3);
  EXPECT_EQ(lauf.programm.bedienelemente().cb_kenn_index, 2);
  EXPECT_EQ(lauf.programm.bedienelemente().rg_x_index, 1);
}

// After any redraw: the fixed layout, zeroed coefficients, the samples of the picture, and
// the same picture as without the results or construction drawn before it.
TEST(Programm, EveryRedrawStartsAfresh) {
  const std::vector<Handlung> redraws[] = {
      {kurve(3)}, {phase(1)}, {invertieren}, {sw}, {y_knopf}, {xy},
  };
  // Six redraws after either the results or the construction give twelve runs. The sw handler is
  // called directly, although its button is hidden on the black background.
  for (const auto& redraw : redraws) {
    for (const Handlung& davor : {koeff, konstruktion}) {
      std::vector<Handlung> folge = {kurve(13), davor};
      folge.insert(folge.end(), redraw.begin(), redraw.end());
      const Lauf lauf(folge);
      const TProgramm& p = lauf.programm;
      const TLayout& l = p.layout();
      EXPECT_EQ(l.rand, 15);
      EXPECT_EQ(l.abstand, 50);
      EXPECT_EQ(l.n_abtast, 288);
      EXPECT_EQ(l.kurve_x0, 159);
      EXPECT_EQ(l.kurve_y0, 199);
      // With a unit of 144 pixels the origins fit together: 159 + 144 + 50 = 353 across and 199 +
      // 144 + 50 = 393 down, 50 being abstand.
      EXPECT_EQ(l.aus_x0, 353);
      EXPECT_EQ(l.ein_y0, 393);
      for (int n = 0; n <= n_ordnung_max; ++n) {
        ASSERT_EQ(p.tabellen().a[n], 0.0L) << n;
        // The sine coefficients are checked from b[1] on; for n = 0 the index is turned to 1, so
        // b[0] is never read.
        ASSERT_EQ(p.tabellen().b[n == 0 ? 1 : n], 0.0L) << n;
      }
      for (int k = 0; k <= 288; ++k) {
        // Curve and phase are read from the program, since the redraw itself may have changed
        // them: kurve(3) leaves curve 4, not 14.
        ASSERT_EQ(p.tabellen().y_abtast[k],
                  ausgang_abtastwert(p.zustand().kurve_nr, p.eingang(), k));
      }
      // The same actions without the results or construction; equal pictures mean that neither
      // left a trace in the state the redraw uses.
      std::vector<Handlung> ohne = {kurve(13)};
      ohne.insert(ohne.end(), redraw.begin(), redraw.end());
      EXPECT_EQ(lauf.bild(), Lauf(ohne).bild());
    }
  }
}

TEST(Programm, CoefficientButtonDrawsPanelAndChartsOverThePicture) {
  Lauf lauf;
  const std::size_t vorher = lauf.ops().size();
  lauf.programm.koeff();
  const auto& ops = lauf.ops();
  ASSERT_EQ(ops.size() - vorher, tafel_ops + spektrum_ops);
  EXPECT_EQ(ops[vorher].text, "FOURIER-Koeffizienten zu  i ( t )");
  EXPECT_EQ(ops[vorher + tafel_ops].text,
            "FOURIER-Koeffizienten   a [ n ] / A ;    n = 0 ( 1 ) 20");
  // The fundamental b[1] = 1 of the straight line: a bar of 110 pixels at n = 1.
  EXPECT_EQ(operation_als_zeile(ops[vorher + tafel_ops + 2 * 43 + 3 * 0]),
            "line 394 560 394 560 #FFFF00 3 solid");
  EXPECT_EQ(operation_als_zeile(ops[vorher + tafel_ops + 2 * 43 + 21 * 3]),
            "line 752 560 752 450 #FFFF00 3 solid");

  // A second click draws the same over it.
  const std::vector<std::string> erstes = test::zeilen(ops, vorher, tafel_ops + spektrum_ops);
  // Would differ if the coefficients were added to those of the first click instead of being
  // computed anew.
  lauf.programm.koeff();
  EXPECT_EQ(test::zeilen(lauf.ops(), vorher + tafel_ops + spektrum_ops, tafel_ops + spektrum_ops),
            erstes);
}

TEST(Programm, CharacteristicValuesOfKnownCurves) {
  struct Fall {
    const char* name;
    std::vector<Handlung> handlungen;
    std::vector<std::string> texte;
  };
  // Expected values follow from the wave shapes. The straight line gives 1/√2 = 0.7071 effective
  // and S = 0.7071² = 0.5. The half wave has the effective value 1/2 and the mean 1/π = 0.3183. A
  // full-wave rectified sine has no fundamental, and ENTFÄLLT is expected there. The x/y reading
  // carries no units.
  const Fall faelle[] = {
      {"straight line, sine",
       {},
       {"0.7071 A", "0.0000 A", "  0.0%", "Scheinleistung S = 0.5000 VA",
        "Wirkleistung     P = 0.5000 W", "Blindleistung    Q = 0.0000 var"}},
      {"straight line, cosine",
       {phase(1)},
       {"0.7071 A", "0.0000 A", "  0.0%", "Scheinleistung S = 0.5000 VA",
        "Wirkleistung     P = 0.5000 W", "Blindleistung    Q = 0.0000 var"}},
      {"half-wave rectifier", {kurve(2)}, {"0.5000 A", "0.3183 A", " 39.9%"}},
      {"full-wave rectifier", {kurve(3)}, {"ENTFÄLLT"}},
      {"FET", {kurve(13)}, {" 16.4%"}},  // 1/√37
      {"x/y reading", {xy}, {"0.7071", "0.0000", "  0.0%"}},
  };
  for (const Fall& fall : faelle) {
    Lauf lauf(fall.handlungen);
    const std::size_t vorher = lauf.ops().size();
    lauf.programm.koeff();
    const auto texte = texte_ab(lauf.ops(), vorher);
    for (const std::string& t : fall.texte) {
      EXPECT_TRUE(enthaelt(texte, t)) << fall.name << ": " << t;
    }
    // The power section must appear with u and i and be absent in the x/y reading, so both
    // directions are checked.
    EXPECT_EQ(enthaelt(texte, "Umgesetzte Leistungen"), !lauf.programm.zustand().xy_modus)
        << fall.name;
  }
}

TEST(Programm, ConstructionOfTheCurrentCurveAndPhase) {
  Lauf lauf({kurve(5), phase(1), y_knopf});
  EXPECT_EQ(lauf.programm.konstruktion(),
            konstruktion_schritte(6, Eingang::kosinus, lauf.programm.layout()));
  const std::size_t vorher = lauf.ops().size();
  lauf.programm.konstruktion_zeichnen();
  const std::vector<TOperation> neu(lauf.ops().begin() + vorher, lauf.ops().end());
  // Seven operations are drawn for each of the 17 instants, three of them ellipses; the pauses
  // among the steps draw nothing.
  ASSERT_EQ(neu.size(), 17u * 7);
  // Output points are marked even with the output trace switched off.
  EXPECT_EQ(test::nur(neu, Art::ellipse).size(), 17u * 3);
  // The first instant with the cosine: the input 1 lies at x = 303, and the vertical line rises
  // from there to the curve's output 1 at y = 199 − 144 = 55.
  const std::vector<std::string> anfang = {
      "ellipse 299 389 308 398 #FFFFFF 1 solid clear",
      "line 156 393 305 393 #FFFFFF 1 solid",
      "line 303 393 303 55 #FFFFFF 1 solid",
  };
  EXPECT_EQ(test::zeilen(neu, 0, 3), anfang);
}

TEST(Programm, TwoProgramsShareNothing) {
  const std::vector<Handlung> folge = {kurve(6), invertieren,  koeff, phase(1),
                                       sw,       konstruktion, xy,    koeff,
                                       y_knopf,  kurve(14),    koeff};
  Lauf erster;
  Lauf zweiter;
  for (const Handlung& h : folge) {
    h(erster.programm);
  }
  Lauf dritter;  // started in between
  // The second and third program take turns after each action, while the first ran alone. State
  // shared between programs would make the logs differ, and whole logs are compared, not just the
  // last picture.
  for (const Handlung& h : folge) {
    h(zweiter.programm);
    h(dritter.programm);
  }
  const std::string log = operationen_als_text(erster.ops());
  EXPECT_EQ(log, operationen_als_text(zweiter.ops()));
  EXPECT_EQ(log, operationen_als_text(dritter.ops()));
}

}  // namespace
}  // namespace fk
