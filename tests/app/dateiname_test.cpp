#include "app/dateiname.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/lauf.h"
#include "surface/aufzeichnung.h"

namespace fk {
namespace {

// The name of each state: the curve and the input always, the rest only where it differs
// from the start, in one order whatever the order of the clicks.
TEST(Dateiname, TellsTheState) {
  struct Fall {
    std::vector<std::string> klicks;  // ids; "CB_kenn:2" chooses item 2, "rg_x:1" cosine
    TNamensZusatz zusatz;
    std::string name;
  };
  const std::vector<Fall> faelle = {
      {{}, {}, "formkurve_kurve1_sinus"},
      {{"CB_kenn:2", "rg_x:1"}, {}, "formkurve_kurve3_kosinus"},
      {{"CB_kenn:2", "rg_x:1", "B_invertieren", "B_kenn"},
       {},
       "formkurve_kurve3_kosinus_invertiert_ergebnisse"},
      {{"B_invertieren", "B_invertieren"}, {}, "formkurve_kurve1_sinus"},
      {{"B_invertieren", "B_sw"}, {}, "formkurve_kurve1_sinus_invertiert_schwarzweiss"},
      {{"B_y", "B_xy", "CB_kenn:14"}, {}, "formkurve_kurve15_sinus_xy_ohne_ausgang"},
      {{"B_kenn", "B_xy"}, {}, "formkurve_kurve1_sinus_xy"},  // a redraw clears the panel
      {{"B_kenn", "B_linien"}, {}, "formkurve_kurve1_sinus_ergebnisse"},
      {{"B_y"}, {"a0.5", false, true}, "formkurve_kurve1_sinus_a0.5_ohne_ausgang_db"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    AufzeichnungsFlaeche flaeche;
    TProgramm p(flaeche);
    p.starten();
    TLauf lauf(p);
    for (const std::string& k : f.klicks) {
      const auto doppelpunkt = k.find(':');
      if (doppelpunkt == std::string::npos) {
        lauf.klick(k);
      } else {
        lauf.auswahl(k.substr(0, doppelpunkt), std::stoi(k.substr(doppelpunkt + 1)));
      }
    }
    TNamensZusatz zusatz = f.zusatz;
    zusatz.ergebnisse = zusatz.ergebnisse || lauf.ergebnisse_im_bild();
    EXPECT_EQ(dateiname(p, zusatz), f.name);
  }
}

}  // namespace
}  // namespace fk
