/*
 * Appends each differing setting to a fixed stem in one set order, every part bringing its own
 * leading underscore, so a flag that is off or an empty drive text leaves no stray underscore
 * behind.
 */
#include "app/dateiname.h"

namespace fk {

std::string dateiname(const TProgramm& p, const TNamensZusatz& zusatz) {
  const TAnzeigeZustand& z = p.zustand();
  std::string name = "formkurve_kurve" + std::to_string(z.kurve_nr);
  name += p.eingang() == Eingang::sinus ? "_sinus" : "_kosinus";
  const auto teil = [&name](bool dabei, std::string_view text) {
    if (dabei && !text.empty()) {
      name += '_';
      name += text;
    }
  };
  teil(true, zusatz.aussteuerung);
  teil(z.invertiert, "invertiert");
  teil(!z.farbig, "schwarzweiss");
  teil(z.xy_modus, "xy");
  teil(!z.y_zeigen, "ohne_ausgang");
  teil(zusatz.ergebnisse, "ergebnisse");
  teil(zusatz.db_ansicht, "db");
  return name;
}

}  // namespace fk
