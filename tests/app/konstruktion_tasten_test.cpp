#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "app/lauf.h"
#include "surface/raster.h"

namespace fk {
namespace {

using Bild = std::vector<std::uint32_t>;

struct Fenster {
  RasterFlaeche raster{client_breite, client_hoehe};
  TProgramm programm{raster};
  TLauf lauf{programm};
  Fenster() { programm.starten(); }
  Bild bild() const {
    const std::size_t n = static_cast<std::size_t>(raster.breite()) * raster.hoehe();
    return Bild(raster.pixel(), raster.pixel() + n);
  }
};

// The picture drawn directly, without the runner: the start picture, `vorher` over it (the
// panel, say), then the construction's steps [0, bis) with `zwischen(i)` before step i and
// `zwischen(bis)` after the last.
Bild direkt(std::size_t bis, const std::function<void(TProgramm&)>& vorher = {},
            const std::function<void(TProgramm&, std::size_t)>& zwischen = {}) {
  Fenster f;
  if (vorher) vorher(f.programm);
  const std::vector<TKonstruktionsSchritt> s = f.programm.konstruktion();
  for (std::size_t i = 0; i <= bis; ++i) {
    if (zwischen) zwischen(f.programm, i);
    if (i < bis && s[i].art != TKonstruktionsSchritt::Art::pause) {
      f.programm.schritt_zeichnen(s[i]);
    }
  }
  return f.bild();
}

// The end of each point: just past each pause of 1000 ms (17 instants, 11 steps each).
std::vector<std::size_t> punkt_enden() {
  Fenster f;
  std::vector<std::size_t> enden;
  const std::vector<TKonstruktionsSchritt> s = f.programm.konstruktion();
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i].art == TKonstruktionsSchritt::Art::pause && s[i].pause_ms == 1000) {
      enden.push_back(i + 1);
    }
  }
  return enden;
}

TEST(KonstruktionTasten, NoConstructionTakesNoKey) {
  Fenster f;
  const Bild vorher = f.bild();
  for (auto t : {TKonstruktionsTaste::pause_weiter, TKonstruktionsTaste::vor,
                 TKonstruktionsTaste::zurueck, TKonstruktionsTaste::ende}) {
    EXPECT_FALSE(f.lauf.konstruktion_taste(t));
  }
  EXPECT_FALSE(f.lauf.konstruktion_laeuft());
  EXPECT_EQ(f.bild(), vorher);
}

// Space pauses and goes on; the arrows pause and step a whole point, the picture each time
// the one drawn directly; back to the start leaves the start picture; Escape keeps what is
// drawn.
TEST(KonstruktionTasten, PauseStepForwardAndBack) {
  const std::vector<std::size_t> enden = punkt_enden();
  ASSERT_EQ(enden.size(), 17u);
  Fenster f;
  ASSERT_EQ(f.lauf.klick("B_linien"), TNachKlick::konstruktion_gestartet);
  ASSERT_TRUE(f.lauf.konstruktion_weiter().has_value());  // the first part of point 1
  const std::size_t angespielt = f.lauf.konstruktion_stand();
  ASSERT_GT(angespielt, 0u);
  ASSERT_LT(angespielt, enden[0]);

  EXPECT_TRUE(f.lauf.konstruktion_taste(TKonstruktionsTaste::pause_weiter));
  EXPECT_TRUE(f.lauf.konstruktion_pausiert());
  EXPECT_FALSE(f.lauf.konstruktion_spielt());
  EXPECT_EQ(f.lauf.konstruktion_stand(), angespielt);

  // Forward: the rest of point 1, then point 2.
  for (std::size_t k = 0; k < 2; ++k) {
    EXPECT_TRUE(f.lauf.konstruktion_taste(TKonstruktionsTaste::vor));
    EXPECT_EQ(f.lauf.konstruktion_stand(), enden[k]);
    EXPECT_EQ(f.bild(), direkt(enden[k])) << "point " << k + 1;
  }
  EXPECT_TRUE(f.lauf.konstruktion_pausiert());

  int neu = 0;
  f.lauf.vor_neuzeichnen = [&neu] { ++neu; };
  EXPECT_TRUE(f.lauf.konstruktion_taste(TKonstruktionsTaste::zurueck));
  EXPECT_EQ(f.lauf.konstruktion_stand(), enden[0]);
  EXPECT_EQ(f.bild(), direkt(enden[0]));
  EXPECT_EQ(neu, 1);
  EXPECT_TRUE(f.lauf.konstruktion_laeuft());

  EXPECT_TRUE(f.lauf.konstruktion_taste(TKonstruktionsTaste::zurueck));
  EXPECT_EQ(f.lauf.konstruktion_stand(), 0u);
  EXPECT_EQ(f.bild(), direkt(0));
  // Nothing before the start: the key is taken, nothing is drawn.
  EXPECT_TRUE(f.lauf.konstruktion_taste(TKonstruktionsTaste::zurueck));
  EXPECT_EQ(neu, 2);

  // Going on plays from where it stands.
  EXPECT_TRUE(f.lauf.konstruktion_taste(TKonstruktionsTaste::pause_weiter));
  EXPECT_TRUE(f.lauf.konstruktion_spielt());
  ASSERT_TRUE(f.lauf.konstruktion_weiter().has_value());
  EXPECT_EQ(f.lauf.konstruktion_stand(), angespielt);
  EXPECT_EQ(f.bild(), direkt(angespielt));

  EXPECT_TRUE(f.lauf.konstruktion_taste(TKonstruktionsTaste::ende));
  EXPECT_FALSE(f.lauf.konstruktion_laeuft());
  EXPECT_FALSE(f.lauf.konstruktion_pausiert());
  EXPECT_EQ(f.bild(), direkt(angespielt));
  EXPECT_FALSE(f.lauf.konstruktion_weiter().has_value());
}

// Stepped to its last point, the construction waits; going on then ends it. A redraw ends a
// paused construction as it ends a playing one.
TEST(KonstruktionTasten, LastPointThenEndAndRedrawWhilePaused) {
  const std::vector<std::size_t> enden = punkt_enden();
  Fenster f;
  ASSERT_EQ(f.lauf.klick("B_linien"), TNachKlick::konstruktion_gestartet);
  for (std::size_t k = 0; k < 20; ++k) f.lauf.konstruktion_taste(TKonstruktionsTaste::vor);
  EXPECT_EQ(f.lauf.konstruktion_stand(), enden.back());
  EXPECT_EQ(f.bild(), direkt(enden.back()));
  EXPECT_TRUE(f.lauf.konstruktion_laeuft());
  EXPECT_TRUE(f.lauf.konstruktion_taste(TKonstruktionsTaste::pause_weiter));
  EXPECT_FALSE(f.lauf.konstruktion_weiter().has_value());
  EXPECT_FALSE(f.lauf.konstruktion_laeuft());

  Fenster g;
  ASSERT_EQ(g.lauf.klick("B_linien"), TNachKlick::konstruktion_gestartet);
  g.lauf.konstruktion_taste(TKonstruktionsTaste::vor);
  EXPECT_EQ(g.lauf.klick("B_invertieren"), TNachKlick::gezeichnet);
  EXPECT_FALSE(g.lauf.konstruktion_laeuft());
  EXPECT_FALSE(g.lauf.konstruktion_pausiert());
  EXPECT_FALSE(g.lauf.konstruktion_taste(TKonstruktionsTaste::vor));
}

// A step back draws the results panel again where it was: on the picture the construction
// started on, and among the steps where "a[n], b[n] und Kennwerte" was clicked.
TEST(KonstruktionTasten, StepBackKeepsTheResultsPanel) {
  const std::vector<std::size_t> enden = punkt_enden();
  const auto koeff = [](TProgramm& p) { p.koeff(); };

  Fenster f;
  f.lauf.klick("B_kenn");
  ASSERT_EQ(f.lauf.klick("B_linien"), TNachKlick::konstruktion_gestartet);
  f.lauf.konstruktion_taste(TKonstruktionsTaste::vor);
  f.lauf.klick("B_kenn");  // over point 1
  f.lauf.konstruktion_taste(TKonstruktionsTaste::vor);
  f.lauf.konstruktion_taste(TKonstruktionsTaste::vor);
  f.lauf.konstruktion_taste(TKonstruktionsTaste::zurueck);
  EXPECT_EQ(f.lauf.konstruktion_stand(), enden[1]);
  const auto panel_nach_punkt_1 = [&](TProgramm& p, std::size_t i) {
    if (i == enden[0]) p.koeff();
  };
  EXPECT_EQ(f.bild(), direkt(enden[1], koeff, panel_nach_punkt_1));
  f.lauf.konstruktion_taste(TKonstruktionsTaste::zurueck);
  // The panel clicked at the end of point 1 stays, over it.
  EXPECT_EQ(f.bild(), direkt(enden[0], koeff, panel_nach_punkt_1));
  f.lauf.konstruktion_taste(TKonstruktionsTaste::zurueck);
  EXPECT_EQ(f.bild(), direkt(0, koeff));
  EXPECT_TRUE(f.lauf.ergebnisse_im_bild());

  // A panel drawn only during the construction goes with the steps taken back.
  Fenster g;
  ASSERT_EQ(g.lauf.klick("B_linien"), TNachKlick::konstruktion_gestartet);
  g.lauf.konstruktion_taste(TKonstruktionsTaste::vor);
  g.lauf.konstruktion_taste(TKonstruktionsTaste::vor);
  g.lauf.klick("B_kenn");
  EXPECT_TRUE(g.lauf.ergebnisse_im_bild());
  g.lauf.konstruktion_taste(TKonstruktionsTaste::zurueck);
  EXPECT_FALSE(g.lauf.ergebnisse_im_bild());
  EXPECT_EQ(g.bild(), direkt(enden[0]));
}

}  // namespace
}  // namespace fk
