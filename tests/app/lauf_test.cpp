#include "app/lauf.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/eigene_quelle.h"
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

// An own characteristic the drive can take stops the construction and takes the results away
// like a curve's choice; one it cannot take, or none, changes and draws nothing.
TEST(Lauf, OwnCurveAcceptedOrRefused) {
  std::string grund;
  const auto tanh3 = eigene_aus_formel("tanh(3*x)", grund);
  const auto wurzel = eigene_aus_formel("sqrt(x)", grund);  // not finite below 0
  ASSERT_TRUE(tanh3 && wurzel);
  {
    Probe p;
    p.lauf.klick("B_kenn");
    p.konstruktion_anspielen();
    ASSERT_TRUE(p.lauf.ergebnisse_gezeigt());
    EXPECT_EQ(p.lauf.eigene_kennlinie(tanh3), TNachKlick::gezeichnet);
    EXPECT_FALSE(p.lauf.konstruktion_laeuft());
    EXPECT_FALSE(p.lauf.ergebnisse_gezeigt());
    EXPECT_EQ(p.neuzeichnen_davor, 1);
    EXPECT_EQ(p.programm.zustand().kurve_nr, 16);
    EXPECT_EQ(p.programm.eigene_kennlinie(), tanh3);
  }
  for (const auto& k : {wurzel, std::shared_ptr<const TEigeneKennlinie>(),
                        std::make_shared<const TEigeneKennlinie>()}) {
    Probe p;
    p.konstruktion_anspielen();
    const std::size_t ops = p.flaeche.operationen().size();
    EXPECT_EQ(p.lauf.eigene_kennlinie(k), TNachKlick::nichts);
    EXPECT_TRUE(p.lauf.konstruktion_laeuft());
    EXPECT_EQ(p.neuzeichnen_davor, 0);
    EXPECT_EQ(p.flaeche.operationen().size(), ops);
    EXPECT_EQ(p.programm.zustand().kurve_nr, 1);
    EXPECT_FALSE(p.programm.eigene_kennlinie());
  }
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

}  // namespace
}  // namespace fk
