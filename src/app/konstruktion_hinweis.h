#pragma once

#include <string_view>

#include "app/steuerelemente.h"

namespace fk {

// The hint of the construction's keys the window and the page show over the picture while it
// runs: in the lower part of the right bar chart, where no state of the picture has a text
// (the charts' titles, the dB view's definitions and the scale's labels all lie outside it),
// clear of the controls.
inline constexpr TOrt konstruktion_hinweis_ort{745, 634, 258, 54};

// UTF-8, three lines separated by '\n'.
constexpr std::string_view konstruktion_hinweis_text(bool pausiert) {
  return pausiert ? "Konstruktion angehalten\n"
                    "Leertaste: weiter, Esc: beenden\n"
                    "→ nächster Punkt, ← Punkt zurück"
                  : "Konstruktion\n"
                    "Leertaste: anhalten, Esc: beenden\n"
                    "→ nächster Punkt, ← Punkt zurück";
}

}  // namespace fk
