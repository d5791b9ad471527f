// The analysis of all fifteen curves and both inputs against the exporter's JSON as it was
// before the numeric stage took its sines and cosines from the table of grid angles
// (daten/analyse_vorher.jsonl, one object a line, zeros written as 0): every number within
// 1e-17, every text of the results panel the same.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "ausgabe/analyse_ausgabe.h"
#include "gemeinsam/nahe.h"
#include "json_lesen.h"

namespace fk {
namespace {

using test::JsonWert;
using test::zahl;

std::vector<std::string> zeilen_vorher() {
  std::ifstream datei(FK_DATEN_DIR "/analyse_vorher.jsonl");
  std::vector<std::string> zeilen;
  for (std::string zeile; std::getline(datei, zeile);) {
    zeilen.push_back(zeile);
  }
  return zeilen;
}

// Numbers within 1e-17 and texts equal, field by field; null must stay null. The top level
// has gained the drive, amplitude 1 and offset 0, the powers the split lambda, Q1 and D, and
// nothing else; the straight line's Q is now exactly 0. The distortion factor is left to the test
// below: it is now the exact one.
void vergleichen(const JsonWert& jetzt, const JsonWert& vorher, const std::string& pfad,
                 int kurve) {
  ASSERT_EQ(jetzt.art, vorher.art) << pfad;
  switch (vorher.art) {
    case JsonWert::Art::zahl:
      EXPECT_LANG_NAHE(zahl(jetzt), zahl(vorher), 1e-17L) << pfad;
      break;
    case JsonWert::Art::liste:
      ASSERT_EQ(jetzt.elemente.size(), vorher.elemente.size()) << pfad;
      for (std::size_t i = 0; i < vorher.elemente.size(); ++i) {
        vergleichen(jetzt.elemente[i], vorher.elemente[i], pfad + "[" + std::to_string(i) + "]",
                    kurve);
      }
      break;
    case JsonWert::Art::objekt:
      ASSERT_EQ(jetzt.felder.size(),
                vorher.felder.size() + (pfad.empty() ? 2 : 0) + (pfad == ".power" ? 3 : 0))
          << pfad;
      for (const auto& [name, wert] : vorher.felder) {
        ASSERT_TRUE(jetzt.hat(name)) << pfad << "." << name;
        if (pfad.empty() && name == "distortion") continue;
        // The straight line's reactive power was the square root of a rounding residue.
        if (pfad == ".power" && name == "Q" && kurve == 1) {
          EXPECT_LT(zahl(wert), 2e-10L);
          EXPECT_EQ(zahl(jetzt[name]), 0.0L);
          continue;
        }
        vergleichen(jetzt[name], wert, pfad + "." + name, kurve);
      }
      break;
    default:
      EXPECT_EQ(jetzt.text, vorher.text) << pfad;
  }
}

TEST(AnalyseWieVorher, AlleKurvenBeideEingaenge) {
  const std::vector<std::string> zeilen = zeilen_vorher();
  ASSERT_EQ(zeilen.size(), 30u);
  for (const std::string& zeile : zeilen) {
    const JsonWert vorher = test::json_lesen(zeile);
    const int kurve = static_cast<int>(zahl(vorher["curve"]));
    const Eingang eingang = vorher["input"].text == "sin" ? Eingang::sinus : Eingang::kosinus;
    SCOPED_TRACE("Kurve " + std::to_string(kurve) + " " + vorher["input"].text);
    const JsonWert jetzt =
        test::json_lesen(analyse_als_json(analyse_ausfuehren(kurve, eingang, false)));
    vergleichen(jetzt, vorher, "", kurve);
    // The distortion factor: null without a fundamental (it was 0); the stored decimal figures
    // of curves 3, 5, 8, 11, 13 were the exact value rounded; curve 6's came from 200 harmonics
    // of a jump, whose tail carries 0.0014, curves 2's and 7's from an RMS value of 200
    // harmonics of a kink (about 1e-7 off); every other curve's is unchanged.
    const JsonWert& k = jetzt["distortion"];
    if (kurve == 4 || kurve == 10 || kurve == 12) {
      EXPECT_EQ(k.art, JsonWert::Art::null);
    } else {
      const long double stelle = kurve == 8                 ? 5e-5L
                                 : kurve == 6               ? 2e-3L
                                 : kurve == 2 || kurve == 7 ? 1e-7L
                                                            : 5e-4L;
      const bool gerundet = kurve == 2 || kurve == 3 || kurve == 5 || kurve == 6 || kurve == 7 ||
                            kurve == 8 || kurve == 11 || kurve == 13;
      EXPECT_LANG_NAHE(zahl(k), zahl(vorher["distortion"]), gerundet ? stelle : 1e-17L);
    }
    EXPECT_EQ(zahl(jetzt["amplitude"]), 1.0L);
    EXPECT_EQ(zahl(jetzt["offset"]), 0.0L);
    EXPECT_EQ(jetzt["panel"]["b"].elemente.size(), 20u);
  }
}

}  // namespace
}  // namespace fk
