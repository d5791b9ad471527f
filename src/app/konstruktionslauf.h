#pragma once

#include <cstddef>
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
  bool starten(const TProgramm& p);
  // Draws the steps up to the next pause and returns that pause in milliseconds; nothing
  // once the last step is drawn, and the construction has then ended.
  std::optional<int> weiter(TProgramm& p);
  void anhalten();

  bool laeuft() const { return !schritte_.empty(); }
  // Steps played so far.
  std::size_t stand() const { return naechster_schritt_; }

 private:
  std::vector<TKonstruktionsSchritt> schritte_;
  std::size_t naechster_schritt_ = 0;
};

}  // namespace fk
