// The drive u = B + A·sin or cos on the running program: what the picture, the phase
// selector's texts and the results show at a drive other than the default, and that the
// default drive brings back exactly today's picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "app/lauf.h"
#include "app/programm.h"
#include "diagrams/aufzeichnung_hilfen.h"
#include "model/kurven.h"
#include "results/eingangstext.h"

namespace fk {
namespace {

using test::Art;

TAussteuerung drive(long double a, long double b) {
  TAussteuerung s;
  s.amplitude = a;
  s.offset = b;
  return s;
}

struct Probe {
  AufzeichnungsFlaeche flaeche;
  TProgramm programm{flaeche};
  TLauf lauf{programm};
  Probe() { programm.starten(); }
  const std::vector<TOperation>& ops() const { return flaeche.operationen(); }
  // Everything from the last full repaint of the window on: the picture shown.
  std::vector<TOperation> bild() const {
    std::size_t i = ops().size();
    while (i > 0 && ops()[i - 1].art != Art::fuellen) --i;
    return {ops().begin() + static_cast<std::ptrdiff_t>(i == 0 ? 0 : i - 1), ops().end()};
  }
  std::vector<std::string> texte() const {
    std::vector<std::string> t;
    for (const TOperation& op : bild()) {
      if (op.art == Art::text) t.push_back(op.text);
    }
    return t;
  }
  bool zeigt(const std::string& text) const {
    const auto t = texte();
    return std::find(t.begin(), t.end(), text) != t.end();
  }
};

// Back at A = 1, B = 0 the picture is the one a plain redraw of the start state draws, op for
// op, and the phase selector reads as it did.
TEST(Aussteuerung, DefaultDriveBringsBackTodaysPicture) {
  Probe heute;
  heute.programm.kenn_click(6);
  Probe zurueck;
  EXPECT_FALSE(zurueck.programm.aussteuerung_setzen(drive(1, 0)));  // already the drive
  zurueck.programm.kenn_click(6);
  ASSERT_TRUE(zurueck.programm.aussteuerung_setzen(drive(0.8L, 0.2L)));
  ASSERT_NE(test::zeilen(zurueck.bild(), 0, 10000), test::zeilen(heute.bild(), 0, 10000));
  ASSERT_TRUE(zurueck.programm.aussteuerung_setzen(drive(1, 0)));
  EXPECT_EQ(test::zeilen(zurueck.bild(), 0, 10000), test::zeilen(heute.bild(), 0, 10000));
  EXPECT_EQ(zurueck.programm.bedienelemente().rg_x_item0, "u ( t ) = 1 V · sin ( w1 · t )");
  EXPECT_EQ(zurueck.programm.bedienelemente().rg_x_item1, "u ( t ) = 1 V · cos ( w1 · t )");
}

// A drive outside the limits is not taken: no redraw, the old drive stays.
TEST(Aussteuerung, DriveOutsideTheLimitsChangesNothing) {
  const long double nan = std::numeric_limits<long double>::quiet_NaN();
  const TAussteuerung falsch[] = {drive(0.04L, 0),      drive(1.01L, 0),    drive(0.05L, 0.96L),
                                  drive(0.05L, -0.96L), drive(0.8L, 0.21L), drive(0.8L, -0.21L),
                                  drive(nan, 0),        drive(0.5L, nan)};
  Probe p;
  ASSERT_TRUE(p.programm.aussteuerung_setzen(drive(0.5L, 0.1L)));
  const std::size_t vorher = p.ops().size();
  for (const TAussteuerung& s : falsch) {
    EXPECT_FALSE(p.programm.aussteuerung_setzen(s)) << s.amplitude << " " << s.offset;
    EXPECT_EQ(p.lauf.aussteuerung(s), TNachKlick::nichts);
  }
  EXPECT_EQ(p.ops().size(), vorher);
  EXPECT_EQ(p.programm.aussteuerung().amplitude, 0.5L);
  EXPECT_EQ(p.programm.aussteuerung().offset, 0.1L);
  // The edge of the limits is inside: |B| + A = 1 (0.8 + 0.2 in binary is not exactly 1).
  EXPECT_TRUE(p.programm.aussteuerung_setzen(drive(0.8L, -0.2L)));
  EXPECT_TRUE(p.programm.aussteuerung_setzen(drive(0.05L, 0.95L)));
}

// The selector's items show the drive in the short form that fits their width; the diagram and
// the analysis's text write the long form.
TEST(Aussteuerung, PhaseSelectorShowsTheDrive) {
  struct Fall {
    TAussteuerung s;
    bool xy;
    const char* sinus;
    const char* kosinus;
    const char* lang_kosinus;
  };
  const Fall faelle[] = {
      {drive(0.8L, 0.2L), false, "u = 0.20 V + 0.80 V · sin", "u = 0.20 V + 0.80 V · cos",
       "u ( t ) = 0.20 V + 0.80 V · cos ( w1 · t )"},
      {drive(0.5L, -0.25L), true, "x = -0.25 + 0.50 · sin", "x = -0.25 + 0.50 · cos",
       "x ( t ) = -0.25 + 0.50 · cos ( w1 · t )"},
      {drive(0.37L, 0), false, "u = 0.37 V · sin", "u = 0.37 V · cos",
       "u ( t ) = 0.37 V · cos ( w1 · t )"},
      {drive(0.05L, -0.004L), false, "u = 0.05 V · sin", "u = 0.05 V · cos",
       "u ( t ) = 0.05 V · cos ( w1 · t )"},
      {drive(1, 0), true, "x ( t ) = sin ( w1 · t )", "x ( t ) = cos ( w1 · t )",
       "x ( t ) = cos ( w1 · t )"},
  };
  for (const Fall& f : faelle) {
    Probe p;
    if (f.xy) p.programm.B_xyClick();
    p.programm.aussteuerung_setzen(f.s);
    EXPECT_EQ(p.programm.bedienelemente().rg_x_item0, f.sinus);
    EXPECT_EQ(p.programm.bedienelemente().rg_x_item1, f.kosinus);
    EXPECT_EQ(eingang_text(f.xy, Eingang::kosinus, f.s), f.lang_kosinus);
    // The labelling switched afterwards keeps the drive in the texts.
    p.programm.B_xyClick();
    EXPECT_EQ(p.programm.bedienelemente().rg_x_item0.substr(0, 1), f.xy ? "u" : "x");
  }
}

// The input trace spans the driven band, the stored output samples are f(B + A·sin).
TEST(Aussteuerung, InputTraceAndOutputSamplesFollowTheDrive) {
  Probe p;
  p.programm.kenn_click(9);  // y = x²
  p.programm.aussteuerung_setzen(drive(0.5L, -0.3L));
  const TLayout& l = p.programm.layout();
  int links = 10000, rechts = -10000;
  for (const TOperation& op : test::linien_mit(p.bild(), p.programm.palette().farbe_x, 3)) {
    if (op.y1 < l.ein_y0) continue;  // the band on the characteristic's axis
    links = std::min(links, op.x1);
    rechts = std::max(rechts, op.x1);
  }
  EXPECT_EQ(links, l.kurve_x0 - 115);  // 144·(−0.8) = −115.2
  EXPECT_EQ(rechts, l.kurve_x0 + 29);  // 144·0.2 = 28.8
  const auto& y = p.programm.tabellen().y_abtast;
  EXPECT_NEAR(static_cast<double>(y[0]), 0.09, 1e-15);    // (−0.3)²
  EXPECT_NEAR(static_cast<double>(y[72]), 0.04, 1e-15);   // (−0.3 + 0.5)²
  EXPECT_NEAR(static_cast<double>(y[216]), 0.64, 1e-15);  // (−0.3 − 0.5)²
}

// Off the default drive the characteristic shows the band [B − A, B + A] on its x axis and a
// circle on (B, f(B)); at the default neither.
TEST(Aussteuerung, CharacteristicMarksBandAndOperatingPoint) {
  Probe p;
  p.programm.kenn_click(6);  // clipped at ±0.5
  EXPECT_TRUE(test::nur(p.bild(), Art::ellipse).empty());
  p.programm.aussteuerung_setzen(drive(0.8L, 0.2L));
  const TLayout& l = p.programm.layout();
  const int X = l.kurve_x0, Y = l.kurve_y0;
  const auto kreise = test::nur(p.bild(), Art::ellipse);
  ASSERT_EQ(kreise.size(), 1u);
  // B = 0.2: 28.8 pixels right of the origin, and f(0.2) = 0.2 as many up.
  EXPECT_EQ(kreise[0].x0, X + 25);
  EXPECT_EQ(kreise[0].y0, Y - 33);
  EXPECT_EQ(kreise[0].x1, X + 34);
  EXPECT_EQ(kreise[0].y1, Y - 24);
  bool band = false;
  for (const TOperation& op : test::linien_mit(p.bild(), p.programm.palette().farbe_x, 3)) {
    // From −0.6 (−86.4 pixels) to 1.0 on the axis.
    band |= op.y0 == Y && op.y1 == Y && op.x0 == X - 86 && op.x1 == X + 144;
  }
  EXPECT_TRUE(band);
}

// The results at a drive are those of the true output, with U the driven input. Closed forms
// on polynomial curves: y = x gives i = u; y = x² gives B² + A²/2 + 2AB·cos + A²/2·cos 2φ.
TEST(Aussteuerung, ResultsOfTheTrueOutput) {
  {
    Probe p;  // straight line, sine, A = 0.8, B = 0.2: i = u
    p.programm.aussteuerung_setzen(drive(0.8L, 0.2L));
    p.programm.koeff();
    EXPECT_NEAR(static_cast<double>(p.programm.tabellen().a[0]), 0.2, 1e-16);
    EXPECT_NEAR(static_cast<double>(p.programm.tabellen().b[1]), 0.8, 1e-16);
    EXPECT_EQ(p.programm.tabellen().b[2], 0);
    for (const char* t : {"0.6000 A", "0.2000 A", "  0.0%", "Scheinleistung S = 0.3600 VA",
                          "Wirkleistung     P = 0.3600 W", "Blindleistung    Q = 0.0000 var"}) {
      EXPECT_TRUE(p.zeigt(t)) << t;
    }
  }
  {
    Probe p;  // y = x², cosine, A = 0.5, B = 0.3
    p.programm.kenn_click(9);
    p.programm.x_click(1);
    const long double A = 0.5L, B = 0.3L;
    p.programm.aussteuerung_setzen(drive(A, B));
    p.programm.koeff();
    const long double a0 = B * B + A * A / 2, a1 = 2 * A * B, a2 = A * A / 2;
    const long double rms = sqrtl(a0 * a0 + (a1 * a1 + a2 * a2) / 2);
    const long double U = sqrtl(B * B + A * A / 2);
    const long double P = B * B * B + 3 * B * A * A / 2;  // mean of u³
    const auto& t = p.programm.tabellen();
    EXPECT_NEAR(static_cast<double>(t.a[0] - a0), 0, 1e-16);
    EXPECT_NEAR(static_cast<double>(t.a[1] - a1), 0, 1e-16);
    EXPECT_NEAR(static_cast<double>(t.a[2] - a2), 0, 1e-16);
    EXPECT_NEAR(static_cast<double>(p.programm.kennwerte().effektivwert - rms), 0, 1e-16);
    EXPECT_NEAR(static_cast<double>(p.programm.kennwerte().klirrfaktor), 0.125 / 0.325, 1e-15);
    ASSERT_TRUE(p.programm.wahre().has_value());
    const TWahreLeistungen& w = p.programm.wahre()->leistungen;
    EXPECT_NEAR(static_cast<double>(w.S - U * rms), 0, 1e-16);
    EXPECT_NEAR(static_cast<double>(w.P - P), 0, 1e-16);
    EXPECT_NEAR(static_cast<double>(w.Q - sqrtl(U * U * rms * rms - P * P)), 0, 1e-15);
    // The even curve has a fundamental now: a percentage, not "ENTFÄLLT".
    EXPECT_TRUE(p.zeigt(" 38.5%"));
    EXPECT_FALSE(p.zeigt("ENTFÄLLT"));
  }
  {
    Probe p;  // y = x² without offset: no fundamental, as at the default drive
    p.programm.kenn_click(9);
    p.programm.aussteuerung_setzen(drive(0.5L, 0));
    p.programm.koeff();
    EXPECT_TRUE(p.zeigt("ENTFÄLLT"));
  }
}

// A drag step with the results shown shows them again for the new drive; without them, only
// the picture is redrawn. Any other redraw forgets that they were shown.
TEST(Aussteuerung, DragStepShowsTheResultsAgainWhereTheyWereShown) {
  Probe p;
  EXPECT_EQ(p.lauf.aussteuerung(drive(0.8L, 0.2L)), TNachKlick::gezeichnet);
  EXPECT_FALSE(p.zeigt("Effektivwert :"));
  EXPECT_EQ(p.lauf.aussteuerung(drive(0.8L, 0.2L)), TNachKlick::nichts);  // the same drive
  p.lauf.klick("B_kenn");
  EXPECT_TRUE(p.lauf.ergebnisse_gezeigt());
  EXPECT_EQ(p.lauf.aussteuerung(drive(0.7L, 0.2L)), TNachKlick::gezeichnet);
  EXPECT_TRUE(p.zeigt("Effektivwert :"));
  EXPECT_TRUE(p.zeigt("0.5339 A"));  // √(0.04 + 0.245)
  p.lauf.auswahl("CB_kenn", 2);
  EXPECT_FALSE(p.lauf.ergebnisse_gezeigt());
  p.lauf.aussteuerung(drive(0.6L, 0.2L));
  EXPECT_FALSE(p.zeigt("Effektivwert :"));
}

}  // namespace
}  // namespace fk
