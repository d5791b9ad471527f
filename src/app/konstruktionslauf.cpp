#include "app/konstruktionslauf.h"

namespace fk {

bool TKonstruktionsLauf::starten(const TProgramm& p) {
  if (laeuft()) return false;
  schritte_ = p.konstruktion();
  naechster_schritt_ = 0;
  return true;
}

std::optional<int> TKonstruktionsLauf::weiter(TProgramm& p) {
  while (naechster_schritt_ < schritte_.size()) {
    const TKonstruktionsSchritt& s = schritte_[naechster_schritt_++];
    if (s.art == TKonstruktionsSchritt::Art::pause) return s.pause_ms;
    p.schritt_zeichnen(s);
  }
  anhalten();
  return std::nullopt;
}

void TKonstruktionsLauf::anhalten() {
  schritte_.clear();
  naechster_schritt_ = 0;
}

}  // namespace fk
