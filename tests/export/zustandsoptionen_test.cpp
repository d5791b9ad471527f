// The state's options are one table: the exporter's command line, the window's (the table's own
// setter and checker) and the page's address take the same values, refuse a bad one with the
// same message, and a link written from a state reads back as that state.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/startzustand.h"
#include "app/zustandsoptionen.h"
#include "export/export_optionen.h"
#include "export/json_lesen.h"

namespace fk {
namespace {

using test::JsonWert;

const JsonWert& faelle() {
  static const JsonWert alle = [] {
    std::ifstream datei(FK_ZUSTANDSOPTIONEN_FAELLE);
    std::stringstream text;
    text << datei.rdbuf();
    return test::json_lesen(text.str());
  }();
  return alle["optionen"];
}

std::string text_von(const JsonWert& fall, std::string_view feld) {
  return fall.hat(feld) ? fall[feld].text : std::string();
}

// The case's option with its good value, after the options it needs beside it, as name and value
// pairs ("" for a switch).
std::vector<std::pair<std::string, std::string>> gute_optionen(const JsonWert& fall) {
  std::vector<std::pair<std::string, std::string>> paare;
  if (fall.hat("dazu")) {
    const auto& dazu = fall["dazu"].elemente;
    for (std::size_t i = 0; i + 1 < dazu.size(); i += 2) {
      paare.emplace_back(dazu[i].text, dazu[i + 1].text);
    }
  }
  paare.emplace_back(fall["option"].text, text_von(fall, "gut"));
  return paare;
}

TOptionenErgebnis exporter(const std::vector<std::pair<std::string, std::string>>& paare) {
  std::vector<std::string> texte;
  for (const auto& [name, wert] : paare) {
    texte.push_back(name);
    if (!wert.empty()) texte.push_back(wert);
  }
  texte.insert(texte.end(), {"--ops", "a.ops"});
  const std::vector<std::string_view> argumente(texte.begin(), texte.end());
  return optionen_lesen(argumente);
}

std::string prozent_dekodiert(std::string_view text) {
  std::string s;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size()) {
      s += static_cast<char>(std::stoi(std::string(text.substr(i + 1, 2)), nullptr, 16));
      i += 2;
    } else {
      s += text[i];
    }
  }
  return s;
}

// The fragment's parts as the page gives them to the program; the first refusal.
std::string fragment_setzen(TStartZustand& z, std::string_view fragment) {
  while (!fragment.empty()) {
    const std::string_view teil = fragment.substr(0, fragment.find('&'));
    fragment.remove_prefix(std::min(fragment.size(), teil.size() + 1));
    const std::size_t gleich = teil.find('=');
    std::string grund = zustandsoption_aus_fragment(z, teil.substr(0, gleich),
                                                    prozent_dekodiert(teil.substr(gleich + 1)));
    if (!grund.empty()) return grund;
  }
  return startzustand_pruefen(z);
}

std::string fragment_text(const TStartZustand& z) {
  std::string f;
  for (const auto& [schluessel, wert] : fragment_teile(z)) {
    f += (f.empty() ? "" : "&") + std::string(schluessel) + "=" + wert;
  }
  return f;
}

TEST(Zustandsoptionen, JedeOptionDerTabelleHatIhreFaelle) {
  std::vector<std::string> mit_fall;
  for (const JsonWert& fall : faelle().elemente) mit_fall.push_back(fall["option"].text);
  std::vector<std::string> in_der_tabelle;
  for (const TZustandsOption& o : zustandsoptionen()) in_der_tabelle.emplace_back(o.option);
  EXPECT_EQ(mit_fall, in_der_tabelle);
}

TEST(Zustandsoptionen, EinGuterWertGiltInJederSchreibweise) {
  for (const JsonWert& fall : faelle().elemente) {
    if (!fall.hat("fragment")) continue;
    const std::string option = fall["option"].text;
    const TOptionenErgebnis e = exporter(gute_optionen(fall));
    ASSERT_TRUE(e.gueltig()) << option << ": " << e.fehler;

    TStartZustand fenster;
    for (const auto& [name, wert] : gute_optionen(fall)) {
      ASSERT_EQ(zustandsoption_setzen(fenster, name, wert), "") << option;
    }
    ASSERT_EQ(startzustand_pruefen(fenster), "") << option;

    TStartZustand seite;
    const std::string fragment = fall["fragment"].text;
    ASSERT_EQ(fragment_setzen(seite, fragment), "") << option;

    // The same state, however it came: each writes the link it was read from.
    EXPECT_EQ(fragment_text(e.optionen.zustand), prozent_dekodiert(fragment)) << option;
    EXPECT_EQ(fragment_text(fenster), prozent_dekodiert(fragment)) << option;
    EXPECT_EQ(fragment_text(seite), prozent_dekodiert(fragment)) << option;
  }
}

TEST(Zustandsoptionen, EinSchlechterWertHatInJederSchreibweiseDieselbeMeldung) {
  for (const JsonWert& fall : faelle().elemente) {
    if (!fall.hat("schlecht")) continue;
    const std::string option = fall["option"].text;
    const std::string schlecht = fall["schlecht"].text;
    const std::string meldung = fall["meldung"].text;
    EXPECT_EQ(exporter({{option, schlecht}}).fehler, meldung);

    TStartZustand fenster;
    std::string grund = zustandsoption_setzen(fenster, option, schlecht);
    if (grund.empty()) grund = startzustand_pruefen(fenster);
    EXPECT_EQ(grund, meldung);

    TStartZustand seite;
    EXPECT_EQ(zustandsoption_aus_fragment(seite, zustandsoption(option)->fragment, schlecht),
              meldung);
  }
}

// What only a link refuses: numbers in another form than the page writes them, a switch other
// than 0 or 1, a key not in the table; a command line takes the same numbers.
TEST(Zustandsoptionen, EinLinkNimmtNurSeineEigeneSchreibweise) {
  for (const std::string_view wert : {"1e-1", "0.1234567", ".5", "5.", "+0.5", "0,8", " 0.5"}) {
    TStartZustand z;
    EXPECT_NE(zustandsoption_aus_fragment(z, "A", wert), "") << wert;
    EXPECT_FALSE(z.amplitude) << wert;
  }
  for (const std::string_view wert : {"1e-1", "0.1234567", ".5", "1.", "0.5e0"}) {
    EXPECT_TRUE(exporter({{"--amplitude", std::string(wert)}}).gueltig()) << wert;
  }
  for (const std::string_view wert : {"+0.5", "0,8", " 0.5", "0x1p-1", "inf", "nan", "1e", "-"}) {
    EXPECT_FALSE(exporter({{"--amplitude", std::string(wert)}}).gueltig()) << wert;
  }
  TStartZustand z;
  EXPECT_NE(zustandsoption_aus_fragment(z, "xy", "2"), "");
  EXPECT_NE(zustandsoption_aus_fragment(z, "farbe", "rot"), "");
  EXPECT_EQ(zustandsoption_aus_fragment(z, "ausgang", "1"), "");  // shown: the start
  EXPECT_FALSE(z.ausgang_verbergen);
  EXPECT_EQ(zustandsoption_aus_fragment(z, "ausgang", "0"), "");
  EXPECT_TRUE(z.ausgang_verbergen);
}

}  // namespace
}  // namespace fk
