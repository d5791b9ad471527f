#include "app/lauf.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/steuerelemente.h"
#include "surface/aufzeichnung.h"

namespace fk {
namespace {

struct Probe {
  AufzeichnungsFlaeche flaeche;
  TProgramm programm{flaeche};
  TLauf lauf{programm};
  int neuzeichnen_davor = 0;
  Probe() {
    programm.starten();
    lauf.vor_neuzeichnen = [this] {
      // The hook runs after the construction has stopped, before the handler draws.
      EXPECT_FALSE(lauf.konstruktion_laeuft());
      ++neuzeichnen_davor;
    };
  }
  // Starts the construction and plays it up to its first pause.
  void konstruktion_anspielen() {
    ASSERT_EQ(lauf.klick("B_linien"), TNachKlick::konstruktion_gestartet);
    ASSERT_TRUE(lauf.konstruktion_weiter().has_value());
    ASSERT_TRUE(lauf.konstruktion_laeuft());
  }
};

// Every control that redraws stops a running construction first, and says so.
TEST(Lauf, EveryRedrawStopsTheConstructionFirst) {
  struct Fall {
    std::string id;
    int item;  // -1: a click
  };
  const std::vector<Fall> faelle = {{"B_invertieren", -1}, {"B_xy", -1},   {"B_sw", -1},
                                    {"B_y", -1},           {"CB_kenn", 4}, {"rg_x", 1}};
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.id);
    Probe p;
    p.konstruktion_anspielen();
    const TNachKlick n = f.item < 0 ? p.lauf.klick(f.id) : p.lauf.auswahl(f.id, f.item);
    EXPECT_EQ(n, TNachKlick::gezeichnet);
    EXPECT_FALSE(p.lauf.konstruktion_laeuft());
    EXPECT_EQ(p.neuzeichnen_davor, 1);
    EXPECT_FALSE(p.lauf.konstruktion_weiter().has_value());
  }
  Probe p;
  EXPECT_EQ(p.lauf.auswahl("CB_kenn", 4), TNachKlick::gezeichnet);
  EXPECT_EQ(p.programm.zustand().kurve_nr, 5);
  EXPECT_EQ(p.lauf.auswahl("rg_x", 1), TNachKlick::gezeichnet);
  EXPECT_EQ(p.programm.eingang(), Eingang::kosinus);
}

// The coefficient button draws over the picture and leaves the construction running; a
// second start does nothing; "Programm beenden" stops it.
TEST(Lauf, CoefficientsSecondStartAndEnd) {
  Probe p;
  p.konstruktion_anspielen();
  const std::size_t stand = p.lauf.konstruktion_stand();
  EXPECT_EQ(p.lauf.klick("B_kenn"), TNachKlick::gezeichnet);
  EXPECT_TRUE(p.lauf.konstruktion_laeuft());
  EXPECT_EQ(p.lauf.klick("B_linien"), TNachKlick::nichts);
  EXPECT_EQ(p.lauf.konstruktion_stand(), stand);
  EXPECT_EQ(p.neuzeichnen_davor, 0);
  EXPECT_EQ(p.lauf.klick("Bende"), TNachKlick::beenden);
  EXPECT_FALSE(p.lauf.konstruktion_laeuft());
}

// Ids outside the table and items outside the selectors change nothing, drawing nothing.
TEST(Lauf, WhatIsNoControlChangesNothing) {
  Probe p;
  p.konstruktion_anspielen();
  const std::size_t ops = p.flaeche.operationen().size();
  EXPECT_EQ(p.lauf.klick("B_gibtsnicht"), TNachKlick::nichts);
  EXPECT_EQ(p.lauf.klick(""), TNachKlick::nichts);
  EXPECT_EQ(p.lauf.auswahl("CB_kenn", 15), TNachKlick::nichts);
  EXPECT_EQ(p.lauf.auswahl("CB_kenn", -1), TNachKlick::nichts);
  EXPECT_EQ(p.lauf.auswahl("B_kenn", 0), TNachKlick::nichts);
  EXPECT_EQ(p.flaeche.operationen().size(), ops);
  EXPECT_TRUE(p.lauf.konstruktion_laeuft());
  EXPECT_EQ(p.neuzeichnen_davor, 0);
}

// Every clickable row of the controls' table is a control the runner knows.
TEST(Lauf, EveryRowOfTheTableIsHandled) {
  for (const TSteuerelement& e : steuerelemente) {
    SCOPED_TRACE(std::string(e.id));
    Probe p;
    switch (e.art) {
      case TArt::knopf:
        EXPECT_NE(p.lauf.klick(e.id), TNachKlick::nichts);
        break;
      case TArt::auswahl:
      case TArt::gruppe:
        EXPECT_EQ(p.lauf.auswahl(e.id, 1), TNachKlick::gezeichnet);
        break;
      case TArt::beschriftung:
        EXPECT_EQ(p.lauf.klick(e.id), TNachKlick::nichts);
        break;
    }
  }
}

// An own characteristic accepted in the panel: a redraw that stops the construction and takes
// the results off the picture; one the drive cannot take (sqrt below −0.5 at A = 1) changes
// nothing, nor does an empty one.
TEST(Lauf, AnAcceptedOwnCurveRedrawsAndOneTheDriveCannotTakeChangesNothing) {
  const auto formel = [](std::string_view text) {
    TFormelFehler f;
    auto e = std::make_shared<TEigeneKennlinie>();
    e->formel = std::make_shared<const TFormel>(*TFormel::lesen(text, f));
    return e;
  };
  Probe p;
  p.konstruktion_anspielen();
  ASSERT_EQ(p.lauf.klick("B_kenn"), TNachKlick::gezeichnet);
  ASSERT_TRUE(p.lauf.ergebnisse_gezeigt());
  const std::size_t vorher = p.flaeche.operationen().size();
  EXPECT_EQ(p.lauf.eigene_kennlinie(formel("sqrt(x+0,5)")), TNachKlick::nichts);
  EXPECT_EQ(p.lauf.eigene_kennlinie(nullptr), TNachKlick::nichts);
  EXPECT_EQ(p.flaeche.operationen().size(), vorher);
  EXPECT_TRUE(p.lauf.konstruktion_laeuft());
  EXPECT_TRUE(p.lauf.ergebnisse_gezeigt());
  EXPECT_EQ(p.programm.zustand().kurve_nr, 1);
  EXPECT_EQ(p.neuzeichnen_davor, 0);

  EXPECT_EQ(p.lauf.eigene_kennlinie(formel("tanh(3*x)")), TNachKlick::gezeichnet);
  EXPECT_EQ(p.programm.zustand().kurve_nr, eigene_kurve_nr);
  EXPECT_EQ(p.programm.eigene_kennlinie()->formel->text(), "tanh(3*x)");
  EXPECT_FALSE(p.lauf.konstruktion_laeuft());
  EXPECT_FALSE(p.lauf.ergebnisse_gezeigt());
  EXPECT_EQ(p.neuzeichnen_davor, 1);
}

}  // namespace
}  // namespace fk
