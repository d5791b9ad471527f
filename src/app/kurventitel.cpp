#include "app/kurventitel.h"

#include <cstddef>

#include "surface/schriftmass.h"

namespace fk {

namespace {

constexpr std::string_view auslassung = "…";

// The longest start of whole characters of `ganz` that, with the ellipsis, is at most `max`
// wide by `breite`; `ganz` itself where it fits.
template <class Breite>
std::string gekuerzt(const std::string& ganz, std::size_t max, Breite breite) {
  if (breite(ganz) <= max) {
    return ganz;
  }
  std::size_t pos = 0;
  while (pos < ganz.size()) {
    std::size_t weiter = pos;
    utf8_zeichen(ganz, weiter);
    const std::string probe = ganz.substr(0, weiter) + std::string(auslassung);
    if (breite(probe) > max) {
      break;
    }
    pos = weiter;
  }
  return ganz.substr(0, pos) + std::string(auslassung);
}

std::size_t zeichen_zahl(const std::string& s) {
  std::size_t n = 0;
  for (std::size_t pos = 0; pos < s.size(); ++n) {
    utf8_zeichen(s, pos);
  }
  return n;
}

}  // namespace

std::string eigener_titel(const TEigeneKennlinie& k, int breite_max) {
  const std::string ganz = k.formel ? "16. Eigene Kennlinie: y = " + k.formel->text()
                                    : "16. Eigene Kennlinie: " + k.tabellen_name;
  return gekuerzt(ganz, static_cast<std::size_t>(breite_max > 0 ? breite_max : 0),
                  [](const std::string& t) { return static_cast<std::size_t>(text_breite(t)); });
}

std::string eigener_eintrag(const TEigeneKennlinie* k) {
  if (k == nullptr || (!k->formel && !k->tabelle)) {
    return std::string(eigener_eintrag_leer);
  }
  const std::string ganz = k->formel ? " 16. Eigene Kennlinie :     y = " + k->formel->text()
                                     : " 16. Eigene Kennlinie :     Tabelle " + k->tabellen_name;
  return gekuerzt(ganz, eintrag_zeichen_max, zeichen_zahl);
}

void eigener_titel_zeichnen(Zeichenflaeche& f, const TEigeneKennlinie& k) {
  f.text_out(titel_x, titel_y, eigener_titel(k));
}

}  // namespace fk
