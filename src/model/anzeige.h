#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "basis/farbe.h"

namespace fk {

// What the user has chosen about the picture. The input phase is not here: it is the
// selected item of the phase selector.
struct TAnzeigeZustand {
  std::uint8_t kurve_nr = 0;  // 1..15, set to 1 when the window is created
  bool xy_modus = false;      // true: x and y; false: voltage u in V driving current i in A
  bool invertiert = false;    // coloured palettes only: white (true) or black background
  bool farbig = true;         // coloured palettes or the monochrome one
  bool y_zeigen = true;       // output trace drawn
  bool db_ansicht = false;    // results as magnitude in dB and phase instead of a[n], b[n]
  std::string x_name;         // "u" or "x"
  std::string y_name;         // "i" or "y"
};

struct TFarbPalette {
  TColor farbe_text = 0;
  TColor farbe_kurve = 0;
  TColor farbe_konstruktion = 0;
  TColor farbe_null = 0;
  TColor farbe_gitter = 0;
  TColor farbe_x = 0;
  TColor farbe_y = 0;
  bool operator==(const TFarbPalette&) const = default;
};

// The three palettes and the window colour of each.
inline constexpr TFarbPalette palette_schwarz{clWhite, clFuchsia, clWhite, clSilver,
                                              clGray,  clAqua,    clYellow};
inline constexpr TFarbPalette palette_weiss{clBlack,  clFuchsia, clBlack, clGray,
                                            clSilver, clBlue,    clRed};
inline constexpr TFarbPalette palette_mono{clBlack, clBlack, clBlack, clBlack,
                                           clBlack, clBlack, clBlack};
inline constexpr TColor fenster_farbe_schwarz = clBlack;
inline constexpr TColor fenster_farbe_weiss = clWhite;

// Texts of the two labelling modes (UTF-8; the dot is U+00B7).
struct TBezeichnungen {
  std::string_view x_name;
  std::string_view y_name;
  std::string_view rg_item0;
  std::string_view rg_item1;
};
inline constexpr TBezeichnungen bezeichnungen_xy{"x", "y", "x ( t ) = sin ( w1 · t )",
                                                 "x ( t ) = cos ( w1 · t )"};
inline constexpr TBezeichnungen bezeichnungen_ui{"u", "i", "u ( t ) = 1 V · sin ( w1 · t )",
                                                 "u ( t ) = 1 V · cos ( w1 · t )"};
inline constexpr const TBezeichnungen& bezeichnungen_fuer(bool xy_modus) {
  return xy_modus ? bezeichnungen_xy : bezeichnungen_ui;
}

// Layout in pixels of the client area; 144 pixels stand for the value 1 in every diagram.
// All zero until the first redraw sets them.
struct TLayout {
  std::int32_t rand = 0;
  std::int32_t abstand = 0;
  std::int32_t n_abtast = 0;
  std::int32_t kurve_x0 = 0;
  std::int32_t kurve_y0 = 0;
  std::int32_t aus_x0 = 0;
  std::int32_t ein_y0 = 0;
};

// The one set of values the redraw cycle gives the layout.
inline constexpr TLayout layout_fest() {
  TLayout l;
  l.rand = 15;
  l.abstand = 50;
  l.n_abtast = 288;
  l.kurve_x0 = l.rand + 144;
  l.kurve_y0 = l.rand + 40 + 144;
  l.aus_x0 = l.kurve_x0 + 144 + l.abstand;
  l.ein_y0 = l.kurve_y0 + 144 + l.abstand;
  return l;
}

// Client area of the window.
inline constexpr int client_breite = 1010;
inline constexpr int client_hoehe = 713;

}  // namespace fk
