#include "app/kurventitel.h"

#include <cstddef>

#include "surface/schriftmass.h"

namespace fk {

std::string eigener_titel(const TEigeneKennlinie& k, int breite_max) {
  const std::string ganz = k.formel ? "16. Eigene Kennlinie: y = " + k.formel->text()
                                    : "16. Eigene Kennlinie: " + k.tabellen_name;
  if (text_breite(ganz) <= breite_max) {
    return ganz;
  }
  static constexpr std::string_view auslassung = "...";
  // The longest start of whole characters that leaves room for the dots.
  std::string kurz;
  std::size_t pos = 0;
  while (pos < ganz.size()) {
    std::size_t weiter = pos;
    utf8_zeichen(ganz, weiter);
    const std::string probe = ganz.substr(0, weiter) + std::string(auslassung);
    if (text_breite(probe) > breite_max) {
      break;
    }
    pos = weiter;
  }
  return ganz.substr(0, pos) + std::string(auslassung);
}

void eigener_titel_zeichnen(Zeichenflaeche& f, const TEigeneKennlinie& k) {
  f.text_out(titel_x, titel_y, eigener_titel(k));
}

}  // namespace fk
