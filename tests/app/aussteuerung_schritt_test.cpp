// The drive panel's steps in the runner: the shared table of step sequences that the window's
// and the page's tests run through their controls, here run on TLauf itself; the reading of
// the numbers typed into the fields; and that a step searches an own formula's band only where
// it has to.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/aussteuerungs_eingabe.h"
#include "app/lauf.h"
#include "app/programm.h"
#include "app/startzustand.h"
#include "app/zustandsoptionen.h"
#include "export/json_lesen.h"
#include "surface/aufzeichnung.h"

namespace fk {
namespace {

using test::JsonWert;

JsonWert schritte_tabelle() {
  std::ifstream f(FK_AUSSTEUERUNG_SCHRITTE);
  std::stringstream s;
  s << f.rdbuf();
  return test::json_lesen(s.str());
}

int ganz(const JsonWert& w) { return static_cast<int>(test::zahl(w)); }

TEST(AussteuerungsSchritt, TableOfStepSequences) {
  const JsonWert tabelle = schritte_tabelle();
  ASSERT_FALSE(tabelle["folgen"].elemente.empty());
  for (const JsonWert& folge : tabelle["folgen"].elemente) {
    SCOPED_TRACE(folge["name"].text);
    TStartZustand z;
    const std::vector<JsonWert>& optionen = folge["optionen"].elemente;
    for (std::size_t i = 0; i + 1 < optionen.size(); i += 2) {
      ASSERT_EQ(zustandsoption_setzen(z, optionen[i].text, optionen[i + 1].text), "");
    }
    ASSERT_EQ(startzustand_pruefen(z), "");
    AufzeichnungsFlaeche flaeche;
    TProgramm programm(flaeche);
    TLauf lauf(programm);
    programm.starten();
    startzustand_herstellen(programm, z);
    int nr = 0;
    for (const JsonWert& s : folge["schritte"].elemente) {
      SCOPED_TRACE("step " + std::to_string(++nr));
      const TAussteuerung vorher = programm.aussteuerung();
      TAussteuerungsAntwort a;
      if (s.hat("standard")) {
        a = lauf.aussteuerung_standard();
      } else {
        const TAussteuerungsWert w =
            s["wert"].text == "A" ? TAussteuerungsWert::amplitude : TAussteuerungsWert::offset;
        a = s.hat("regler") ? lauf.aussteuerung_schritt(w, ganz(s["regler"]))
                            : lauf.aussteuerung_text(w, s["feld"].text);
      }
      const int soll_a = ganz(s["soll"].elemente.at(0));
      const int soll_b = ganz(s["soll"].elemente.at(1));
      EXPECT_EQ(a.a_hundertstel, soll_a);
      EXPECT_EQ(a.b_hundertstel, soll_b);
      EXPECT_EQ(a.grund, s["grund"].text);
      // The program took the drive shown, as the exporter reads its two-decimal text.
      EXPECT_EQ(programm.aussteuerung().amplitude, static_cast<long double>(soll_a) / 100);
      EXPECT_EQ(programm.aussteuerung().offset, static_cast<long double>(soll_b) / 100);
      const bool anders = programm.aussteuerung().amplitude != vorher.amplitude ||
                          programm.aussteuerung().offset != vorher.offset;
      EXPECT_EQ(a.nach, anders ? TNachKlick::gezeichnet : TNachKlick::nichts);
    }
  }
}

// The one rule for A's and B's fields, whatever the locale: a point or a comma, a sign, the
// nearest hundredth from the digits themselves.
TEST(AussteuerungsSchritt, NumbersTypedIntoTheFields) {
  const struct {
    const char* text;
    std::optional<int> hundertstel;
  } faelle[] = {
      {"0,8", 80},
      {"0.8", 80},
      {"0.80", 80},
      {",5", 50},
      {"1", 100},
      {"1,", 100},
      {"-0,25", -25},
      {"+0.25", 25},
      {"−0,25", -25},
      {" 0,3 ", 30},
      {"\u00a00,3\u202f", 30},
      {"0.125", 13},
      {"-0.125", -13},
      {"0.124999", 12},
      {"0.0049", 0},
      {"0.005", 1},
      {"00.07", 7},
      {"0,999", 100},
      {"12345678", 1000000},
      {"", std::nullopt},
      {"-", std::nullopt},
      {",", std::nullopt},
      {"0,8,1", std::nullopt},
      {"0.8.", std::nullopt},
      {"1e-1", std::nullopt},
      {"0,8x", std::nullopt},
      {"--1", std::nullopt},
      {"0 8", std::nullopt},
  };
  for (const auto& f : faelle) {
    EXPECT_EQ(hundertstel_lesen(f.text), f.hundertstel) << '"' << f.text << '"';
  }
  // Texts on the way to a number are let through while typed; others are not.
  for (const char* t : {"", "-", "−", "0,", ",", "-0.", " 1"}) EXPECT_TRUE(zahl_im_werden(t)) << t;
  for (const char* t : {"a", "0,8,", "1e", "0x1", "--"}) EXPECT_FALSE(zahl_im_werden(t)) << t;
}

// What the page's sliders take as their ends.
TEST(AussteuerungsSchritt, LimitsForThePage) {
  EXPECT_EQ(aussteuerungs_grenzen_json(), R"({"a_min":5,"a_max":100,"b_max":95})");
}

}  // namespace
}  // namespace fk
