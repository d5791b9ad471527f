#pragma once

// What a user does at the window, as actions on a program: for the tests that make by hand the
// clicks a front end or the exporter makes.

#include <functional>

#include "app/programm.h"

namespace fk::test {

using Handlung = std::function<void(TProgramm&)>;

inline const Handlung invertieren = [](TProgramm& p) { p.invertieren_click(); };
inline const Handlung sw = [](TProgramm& p) { p.B_swClick(); };
inline const Handlung y_knopf = [](TProgramm& p) { p.B_yClick(); };
inline const Handlung xy = [](TProgramm& p) { p.B_xyClick(); };
inline const Handlung koeff = [](TProgramm& p) { p.koeff(); };
inline const Handlung konstruktion = [](TProgramm& p) { p.konstruktion_zeichnen(); };
// The curve selector's item (0 for curve 1), the phase selector's item (0 sine, 1 cosine).
inline Handlung kurve(int item) {
  return [item](TProgramm& p) { p.kenn_click(item); };
}
inline Handlung phase(int item) {
  return [item](TProgramm& p) { p.x_click(item); };
}

}  // namespace fk::test
