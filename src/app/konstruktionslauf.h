#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "app/programm.h"
#include "diagrams/konstruktion.h"

namespace fk {

// The point-wise construction as a front end plays it: the steps of the current curve and
// phase, drawn one after the other, with the front end's timer waiting out each pause. Any
// redraw stops it; a second start while it runs does nothing.
class TKonstruktionsLauf {
 public:
  // Takes the steps of the program's current curve and phase; false (and nothing changes)
  // while a construction is running.
  // `ergebnisse_im_bild`: the results panel is on the picture the construction starts on (a
  // step back draws it again).
  bool starten(const TProgramm& p, bool ergebnisse_im_bild = false);
  // Draws the steps up to the next pause and returns that pause in milliseconds; nothing
  // once the last step is drawn, and the construction has then ended.
  std::optional<int> weiter(TProgramm& p);
  void anhalten();

  bool laeuft() const { return !schritte_.empty(); }
  // Steps played so far.
  std::size_t stand() const { return naechster_schritt_; }

  // Paused, the front end waits out no pause and the construction moves on the keys only.
  // Only a running construction pauses; its end clears the pause.
  bool pausiert() const { return pausiert_; }
  void pausieren(bool an) { pausiert_ = an && laeuft(); }

  // A point is one instant: its steps up to and including the long pause that ends it.
  // Draws the rest of the current point, or the whole next one, at once; false at the end.
  bool punkt_weiter(TProgramm& p);
  // Takes the last point back, a partly drawn one first: `neu_zeichnen` draws the picture
  // afresh, then the results panel if it was there at the start, the steps up to the end of
  // the point before, and the results panel where it was drawn among them. False (nothing
  // drawn) before the first step.
  bool punkt_zurueck(TProgramm& p, const std::function<void()>& neu_zeichnen);
  // The results panel has been drawn over the construction at its current step.
  void ergebnisse_gezeichnet() { ergebnisse_bei_.push_back(naechster_schritt_); }
  // Whether the picture holds the results panel.
  bool ergebnisse_im_bild() const { return ergebnisse_am_start_ || !ergebnisse_bei_.empty(); }

 private:
  bool punkt_ende(std::size_t stand) const;

  std::vector<TKonstruktionsSchritt> schritte_;
  std::size_t naechster_schritt_ = 0;
  int lange_pause_ms_ = 0;  // the pause that ends a point
  bool pausiert_ = false;
  bool ergebnisse_am_start_ = false;
  std::vector<std::size_t> ergebnisse_bei_;  // steps played when the panel was drawn
};

}  // namespace fk
