#pragma once

#include <string_view>

#include "app/steuerelemente.h"

namespace fk {

// The hint of the construction's keys the window and the page show over the picture while it
// runs: below the buttons and the coefficients' table, above the bar charts, clear of the
// diagrams and of the results panel.
inline constexpr TOrt konstruktion_hinweis_ort{670, 376, 330, 36};

// UTF-8, two lines separated by '\n'.
constexpr std::string_view konstruktion_hinweis_text(bool pausiert) {
  return pausiert ? "Konstruktion angehalten — Leertaste: weiter, Esc: beenden\n"
                    "→ nächster Punkt, ← Punkt zurück"
                  : "Konstruktion — Leertaste: anhalten, Esc: beenden\n"
                    "→ nächster Punkt, ← Punkt zurück";
}

}  // namespace fk
