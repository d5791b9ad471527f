#include "app/kurventitel.h"

#include <cstddef>

#include "surface/schriftmass.h"

namespace fk {

namespace {

constexpr std::string_view auslassung = "…";

// The longest start of whole characters of `ganz` that, with the ellipsis, is at most `max`
// wide, `mass` measuring one character (widths add: the font has no kerning); `ganz` itself
// where it fits.
template <class Mass>
std::string gekuerzt(const std::string& ganz, std::size_t max, Mass mass) {
  std::size_t breite = 0;
  std::size_t passt = 0;  // the end of the longest start that leaves room for the ellipsis
  const std::size_t platz = mass(auslassung);
  for (std::size_t pos = 0; pos < ganz.size();) {
    const std::size_t anfang = pos;
    utf8_zeichen(ganz, pos);
    breite += mass(std::string_view(ganz).substr(anfang, pos - anfang));
    if (breite + platz <= max) passt = pos;
    if (breite > max) break;  // shortened: the rest does not matter
  }
  if (breite <= max) {
    return ganz;
  }
  return ganz.substr(0, passt) + std::string(auslassung);
}

}  // namespace

std::string eigener_titel(const TEigeneKennlinie& k, int breite_max) {
  const std::string ganz = k.formel ? "16. Eigene Kennlinie: y = " + k.formel->text()
                                    : "16. Eigene Kennlinie: " + k.tabellen_name;
  return gekuerzt(ganz, static_cast<std::size_t>(breite_max > 0 ? breite_max : 0),
                  [](std::string_view z) { return static_cast<std::size_t>(text_breite(z)); });
}

std::string eigener_eintrag(const TEigeneKennlinie* k) {
  if (k == nullptr || (!k->formel && !k->tabelle)) {
    return std::string(eigener_eintrag_leer);
  }
  const std::string ganz = k->formel ? " 16. Eigene Kennlinie :     y = " + k->formel->text()
                                     : " 16. Eigene Kennlinie :     Tabelle " + k->tabellen_name;
  return gekuerzt(ganz, eintrag_zeichen_max, [](std::string_view) { return std::size_t{1}; });
}

void eigener_titel_zeichnen(Zeichenflaeche& f, const TEigeneKennlinie& k) {
  f.text_out(titel_x, titel_y, eigener_titel(k));
}

}  // namespace fk
