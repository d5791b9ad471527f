#include "diagrams/konstruktion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "diagrams/aufzeichnung_hilfen.h"
#include "diagrams/zeitverlauf.h"

namespace fk {
namespace {

using S = TKonstruktionsSchritt;
using A = TKonstruktionsSchritt::Art;

constexpr std::size_t schritte_je_punkt = 11;

S kreis(int x, int y) { return {A::kreis, x, y, 0, 0, 0}; }
S strich(int x0, int y0, int x1, int y1) { return {A::strich, x0, y0, x1, y1, 0}; }
S pause(int ms) { return {A::pause, 0, 0, 0, 0, ms}; }

std::vector<S> punkt(const std::vector<S>& alle, int i) {
  return {alle.begin() + i * schritte_je_punkt, alle.begin() + (i + 1) * schritte_je_punkt};
}

// The steps point by point: each point ends with its long pause.
std::vector<std::vector<S>> nach_punkten(const std::vector<S>& alle) {
  std::vector<std::vector<S>> punkte(1);
  for (const S& x : alle) {
    punkte.back().push_back(x);
    if (x.art == A::pause && x.pause_ms == 1000) punkte.emplace_back();
  }
  punkte.pop_back();
  return punkte;
}

TEST(Konstruktion, SeventeenPointsOfElevenStepsWithTheirPauses) {
  const auto alle = konstruktion_schritte(1, Eingang::sinus, layout_fest());
  ASSERT_EQ(alle.size(), 17 * schritte_je_punkt);
  int summe_ms = 0;
  for (int i = 0; i < 17; ++i) {
    const auto p = punkt(alle, i);
    const std::vector<A> arten = {A::kreis,  A::strich, A::pause, A::strich, A::pause, A::kreis,
                                  A::strich, A::pause,  A::kreis, A::strich, A::pause};
    for (std::size_t j = 0; j < p.size(); ++j) {
      EXPECT_EQ(p[j].art, arten[j]) << i << "/" << j;
      summe_ms += p[j].pause_ms;
    }
    EXPECT_EQ(p[2].pause_ms, 350);
    EXPECT_EQ(p[4].pause_ms, 350);
    EXPECT_EQ(p[7].pause_ms, 350);
    EXPECT_EQ(p[10].pause_ms, 1000);
  }
  EXPECT_EQ(summe_ms, 17 * 2050);  // about 35 seconds
}

TEST(Konstruktion, PointsOfTheStraightLine) {
  struct Fall {
    const char* name;
    Eingang e;
    int i;
    std::vector<S> schritte;
  };
  const Fall faelle[] = {
      {"sine i=1",
       Eingang::sinus,
       1,
       {kreis(214, 411), strich(159, 411, 216, 411), pause(350), strich(214, 411, 214, 144),
        pause(350), kreis(214, 144), strich(214, 144, 371, 144), pause(350), kreis(371, 144),
        strich(371, 144, 371, 199), pause(1000)}},
      {"sine i=0",
       Eingang::sinus,
       0,
       {kreis(159, 393), strich(159, 393, 161, 393), pause(350), strich(159, 393, 159, 199),
        pause(350), kreis(159, 199), strich(159, 199, 353, 199), pause(350), kreis(353, 199),
        strich(353, 199, 353, 199), pause(1000)}},
      // s = -1: the input point lies on the left edge; the first stroke runs leftwards.
      {"sine i=12",
       Eingang::sinus,
       12,
       {kreis(15, 609), strich(159, 609, 17, 609), pause(350), strich(15, 609, 15, 343), pause(350),
        kreis(15, 343), strich(15, 343, 569, 343), pause(350), kreis(569, 343),
        strich(569, 343, 569, 199), pause(1000)}},
      // One period after point 0, sin(2π) rounds to the same pixels.
      {"sine i=16",
       Eingang::sinus,
       16,
       {kreis(159, 681), strich(159, 681, 161, 681), pause(350), strich(159, 681, 159, 199),
        pause(350), kreis(159, 199), strich(159, 199, 641, 199), pause(350), kreis(641, 199),
        strich(641, 199, 641, 199), pause(1000)}},
      {"cosine i=0",
       Eingang::kosinus,
       0,
       {kreis(303, 393), strich(156, 393, 305, 393), pause(350), strich(303, 393, 303, 55),
        pause(350), kreis(303, 55), strich(303, 55, 353, 55), pause(350), kreis(353, 55),
        strich(353, 55, 353, 199), pause(1000)}},
  };
  for (const Fall& fall : faelle) {
    EXPECT_EQ(punkt(konstruktion_schritte(1, fall.e, layout_fest()), fall.i), fall.schritte)
        << fall.name;
  }
}

TEST(Konstruktion, ComparatorPointsLieOnTheTwoLevels) {
  const auto alle = konstruktion_schritte(6, Eingang::sinus, layout_fest());
  for (int i = 0; i <= 16; ++i) {
    const auto p = punkt(alle, i);
    const long double s = sinl((static_cast<long double>(i * 45) * 3.14159265358979323846L) / 360);
    const int y_k = p[5].y0;
    EXPECT_EQ(y_k, s < 0.5L ? 199 : 55) << i;
    if (y_k == 199) {
      // Across along the output diagram's time axis, then a stroke that draws nothing.
      EXPECT_EQ(p[6], strich(p[0].x0, 199, 353 + 18 * i, 199)) << i;
      EXPECT_EQ(p[9], strich(353 + 18 * i, 199, 353 + 18 * i, 199)) << i;
    }
  }
}

TEST(Konstruktion, FollowsTheLayoutOrigins) {
  TLayout l = layout_fest();
  l.kurve_x0 += 10;
  l.kurve_y0 += 20;
  l.aus_x0 += 10;
  l.ein_y0 += 20;
  const auto p = punkt(konstruktion_schritte(1, Eingang::sinus, l), 1);
  EXPECT_EQ(p[0], kreis(224, 431));
  EXPECT_EQ(p[1], strich(169, 431, 226, 431));
  EXPECT_EQ(p[9], strich(381, 164, 381, 219));
}

// Each step sets the construction pen itself, whatever was drawn in between.
TEST(Konstruktion, StepsDrawWithTheConstructionPen) {
  AufzeichnungsFlaeche f;
  f.pinsel_stil(PinselStil::klar);
  const TFarbPalette p = palette_schwarz;
  const auto stift_verstellen = [&f] {
    f.stift_stil(StiftStil::punktiert);
    f.stift_breite(3);
    f.stift_farbe(clRed);
  };
  stift_verstellen();
  schritt_zeichnen(f, kreis(214, 144), p);
  stift_verstellen();
  schritt_zeichnen(f, strich(214, 144, 371, 144), p);
  stift_verstellen();
  schritt_zeichnen(f, pause(350), p);
  const std::vector<std::string> erwartet = {
      "ellipse 210 140 219 149 #FFFFFF 1 solid clear",
      "line 214 144 371 144 #FFFFFF 1 solid",
  };
  EXPECT_EQ(test::zeilen(f.operationen(), 0, 10), erwartet);
}

// At a drive the input points lie at B + A·sin: on y = x, A = 0.5, B = 0.25 the point at 0°
// is 36 pixels right of the time axis, the one at 90° 108 pixels, and the curve point as far
// up; the point at 270° at −0.25, 36 pixels left.
TEST(Konstruktion, InputPointsFollowTheDrive) {
  TAussteuerung s;
  s.amplitude = 0.5L;
  s.offset = 0.25L;
  const TLayout l = layout_fest();
  const auto punkte = nach_punkten(konstruktion_schritte(1, Eingang::sinus, l, s));
  ASSERT_EQ(punkte.size(), 17u);
  const struct { int i, dx; } faelle[] = {{0, 36}, {4, 108}, {12, -36}, {16, 36}};
  for (const auto& f : faelle) {
    const std::vector<S>& p = punkte[static_cast<std::size_t>(f.i)];
    EXPECT_EQ(p.front(), kreis(l.kurve_x0 + f.dx, l.ein_y0 + 18 * f.i)) << f.i;
    const auto zweiter_kreis =
        std::find_if(p.begin() + 1, p.end(), [](const S& x) { return x.art == A::kreis; });
    ASSERT_NE(zweiter_kreis, p.end());
    EXPECT_EQ(*zweiter_kreis, kreis(l.kurve_x0 + f.dx, l.kurve_y0 - f.dx)) << f.i;
  }
  // The default drive is the construction without one.
  EXPECT_EQ(konstruktion_schritte(7, Eingang::kosinus, l, TAussteuerung{}),
            konstruktion_schritte(7, Eingang::kosinus, l));
}

// Off the default drive the input's formula stands above the input diagram (from x = 11 and
// y = 361, 12 rows high): a stroke from an input point up to the curve leaves those rows out
// where it passes the text, and only there; the two pieces cover the rest of the way.
TEST(Konstruktion, StrokesLeaveTheInputFormulaFree) {
  const TLayout l = layout_fest();
  struct Fall {
    int kurve;
    Eingang e;
    long double A, B;
    bool xy;
  };
  for (const Fall& f :
       {Fall{7, Eingang::sinus, 0.8L, 0.2L, false}, Fall{5, Eingang::kosinus, 0.4L, 0.5L, true},
        Fall{3, Eingang::sinus, 0.5L, -0.4L, false}}) {
    SCOPED_TRACE(f.kurve);
    TAussteuerung s;
    s.amplitude = f.A;
    s.offset = f.B;
    const std::optional<TTextFeld> feld = eingang_beschriftung_feld(f.xy, f.e, s, l);
    ASSERT_TRUE(feld);
    EXPECT_EQ(feld->links, l.kurve_x0 - 149);
    EXPECT_EQ(feld->oben, l.kurve_y0 + 144 + l.abstand - 32);
    const auto punkte = nach_punkten(konstruktion_schritte(f.kurve, f.e, l, s, nullptr, f.xy));
    ASSERT_EQ(punkte.size(), 17u);
    int geteilt = 0;
    for (const std::vector<S>& p : punkte) {
      // The vertical strokes from the input point (the first circle) up to the curve.
      const int x_e = p.front().x0, y_e = p.front().y0;
      std::vector<S> hoch;
      for (const S& x : p) {
        if (x.art == A::strich && x.x0 == x_e && x.x1 == x_e && x.y0 != x.y1) hoch.push_back(x);
      }
      const bool im_text = x_e >= feld->links - 1 && x_e <= feld->rechts;  // a pixel of margin
      ASSERT_EQ(hoch.size(), im_text ? 2u : 1u) << x_e;
      EXPECT_EQ(hoch.front().y0, y_e);
      if (im_text) {
        ++geteilt;
        EXPECT_GE(hoch[0].y1, feld->unten);
        EXPECT_LT(hoch[1].y0, feld->oben);
        EXPECT_EQ(hoch[0].y1 - hoch[1].y0, feld->unten - feld->oben + 2);
      }
    }
    EXPECT_GT(geteilt, 0);
  }
}

}  // namespace
}  // namespace fk
