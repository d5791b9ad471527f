#pragma once

#include <string>
#include <string_view>

#include "app/programm.h"

namespace fk {

// What a file name tells beyond the program's display state.
struct TNamensZusatz {
  // The drive where it differs from the start, as a part of a file name ("" at the start);
  // the drive's own code fills it.
  std::string aussteuerung;
  bool ergebnisse = false;  // the results panel is on the picture
  bool db_ansicht = false;  // the spectrum shown in dB
};

// The name of a saved picture or of saved values, without the ending: the curve and the
// input, then, each only where it differs from the start, the drive, "invertiert",
// "schwarzweiss", "xy", "ohne_ausgang", "ergebnisse" and "db":
// "formkurve_kurve3_kosinus_invertiert_ergebnisse". The window's save dialogs suggest it,
// the page's downloads take it.
std::string dateiname(const TProgramm& p, const TNamensZusatz& zusatz = {});

}  // namespace fk
