#pragma once

#include <string_view>
#include <vector>

#include "app/titel.h"

namespace fk {

// Screen metrics as window creation reads them: size of the primary screen in pixels and
// its horizontal logical resolution in pixels per inch.
struct TBildschirm {
  int breite = 0;
  int hoehe = 0;
  int dpi_x = 96;
};

// The two start-up notices, their lines joined by a single carriage return (character 13).
inline constexpr std::string_view hinweis_bildschirm_groesse =
    "Für einen optimalen Betrieb des Programms  FORMKURVE\r"
    "ist die folgende Eistellung für die Anzeige erforderlich:\r"
    "\r"
    "  +  Minimalauflösung   1024 pixel * 768 pixel \r"
    "\r"
    "Einstellung unter   Systemsteuerung / Anzeige / Einstellungen";
inline constexpr std::string_view hinweis_aufloesung =
    "Für einen optimalen Betrieb des Programms  FORMKURVE\r"
    "ist die folgende Eistellung für die Anzeige erforderlich:\r"
    "\r"
    "  +  Systemschrift   k l e i n   ( 96 dpi )\r"
    "\r"
    "Einstellung unter   Systemsteuerung / Anzeige / Einstellungen / Weitere Optionen";

// Outer size of the window: the client area of 1010 × 713 inside the designed frame.
inline constexpr int aussen_breite = 1024;
inline constexpr int aussen_hoehe = 740;
// Height kept free for the task bar when the window is centred vertically.
inline constexpr int taskleiste_hoehe = 28;

inline bool ist_96_dpi(const TBildschirm& b) { return b.dpi_x == 96; }

// The notices window creation shows for this screen, in the order it shows them.
std::vector<std::string_view> start_hinweise(const TBildschirm& b);

struct TFensterPosition {
  int links = 0;
  int oben = 0;
  bool operator==(const TFensterPosition&) const = default;
};

// Centred horizontally, and vertically above the task bar; on a screen smaller than the
// window its left and top edge stay on the screen (at 0), so the title bar and the curve
// selector can be reached.
inline constexpr TFensterPosition fenster_position(const TBildschirm& b, int breite, int hoehe) {
  const int links = (b.breite - breite) / 2;
  const int oben = (b.hoehe - taskleiste_hoehe - hoehe) / 2;
  return {links < 0 ? 0 : links, oben < 0 ? 0 : oben};
}

}  // namespace fk
