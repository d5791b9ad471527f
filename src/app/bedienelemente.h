#pragma once

#include <string>

#include "basis/farbe.h"

namespace fk {

// What the program reads and changes of the window's controls. The window mirrors it onto
// the real widgets after every handler; tests and the exporter use it without any window.
struct TBedienelemente {
  int cb_kenn_index = 0;   // selected item of the curve selector
  int rg_x_index = 0;      // selected item of the phase selector: 0 sine, else cosine
  std::string rg_x_item0;  // item texts of the phase selector
  std::string rg_x_item1;
  TColor fenster_farbe = clWhite;          // window colour (designed white)
  TColor fenster_schrift_farbe = clBlack;  // window font colour
  TColor cb_farbe = clWhite;               // combo box field colour
  TColor cb_schrift_farbe = clBlack;       // combo box text colour
  bool b_sw_sichtbar = true;
  bool b_y_sichtbar = true;
};

}  // namespace fk
