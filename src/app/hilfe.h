#pragma once

#include <string>
#include <vector>

#include "app/programm.h"

namespace fk {

// One entry of the help panel: a quantity the program shows, its formula and a few words.
struct THilfeEintrag {
  std::string titel;
  std::string formel;
  std::string text;
};

// What the numbers mean, in German: the characteristic being driven (its formula as the curve
// selector shows it, and the input), then each quantity of the results panel and the bar
// charts. The window's F1 panel and the page's "?" panel show the same entries.
std::vector<THilfeEintrag> hilfe_eintraege(const TProgramm& p);

}  // namespace fk
