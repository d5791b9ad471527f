/*
 * Plays a list of drawing steps with one cursor, the number of steps already played. The timed run
 * and the jumps by a whole point move the same cursor, so they can be mixed freely. A step back
 * cannot erase, so it redraws the picture and replays the steps up to an earlier point.
 */
#include "app/konstruktionslauf.h"

#include <algorithm>

namespace fk {

bool TKonstruktionsLauf::starten(const TProgramm& p, bool ergebnisse_im_bild) {
  if (laeuft()) return false;
  schritte_ = p.konstruktion();
  naechster_schritt_ = 0;
  lange_pause_ms_ = 0;
  // The longest pause in the list marks the end of a point; shorter ones lie within it.
  for (const TKonstruktionsSchritt& s : schritte_) {
    if (s.art == TKonstruktionsSchritt::Art::pause) {
      lange_pause_ms_ = std::max(lange_pause_ms_, s.pause_ms);
    }
  }
  pausiert_ = false;
  ergebnisse_am_start_ = ergebnisse_im_bild;
  ergebnisse_bei_.clear();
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
  pausiert_ = false;
  ergebnisse_bei_.clear();
}

bool TKonstruktionsLauf::punkt_ende(std::size_t stand) const {
  if (stand == 0 || stand > schritte_.size()) return false;
  const TKonstruktionsSchritt& s = schritte_[stand - 1];
  return s.art == TKonstruktionsSchritt::Art::pause && s.pause_ms == lange_pause_ms_;
}

bool TKonstruktionsLauf::punkt_weiter(TProgramm& p) {
  if (naechster_schritt_ >= schritte_.size()) return false;
  // The body runs before the test, so a cursor already at a point's end still moves on to the
  // next.
  do {
    const TKonstruktionsSchritt& s = schritte_[naechster_schritt_++];
    if (s.art != TKonstruktionsSchritt::Art::pause) p.schritt_zeichnen(s);
  } while (naechster_schritt_ < schritte_.size() && !punkt_ende(naechster_schritt_));
  return true;
}

bool TKonstruktionsLauf::punkt_zurueck(TProgramm& p, const std::function<void()>& neu_zeichnen) {
  if (naechster_schritt_ == 0) return false;
  // Going one below the cursor first makes a finished point count as the last one: with ends at 5
  // and 10, both 10 and 7 lead to 5, and 5 leads to 0.
  std::size_t ziel = naechster_schritt_ - 1;
  while (ziel > 0 && !punkt_ende(ziel)) --ziel;
  // Panels drawn after the new end are taken back with the steps.
  std::erase_if(ergebnisse_bei_, [ziel](std::size_t bei) { return bei > ziel; });
  // The callback must not stop the construction, as the replay below still reads its steps.
  neu_zeichnen();
  if (ergebnisse_am_start_) p.koeff();
  auto panel = ergebnisse_bei_.begin();
  for (std::size_t i = 0; i <= ziel; ++i) {
    for (; panel != ergebnisse_bei_.end() && *panel == i; ++panel) p.koeff();
    if (i < ziel && schritte_[i].art != TKonstruktionsSchritt::Art::pause) {
      p.schritt_zeichnen(schritte_[i]);
    }
  }
  naechster_schritt_ = ziel;
  return true;
}

}  // namespace fk
