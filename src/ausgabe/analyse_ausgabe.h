#pragma once

#include <optional>
#include <string>

#include "analysis/leistungen.h"
#include "model/tabellen.h"

namespace fk {

// One analysis run as the coefficient button makes it, with everything the outputs show.
struct TAnalyseErgebnis {
  int kurve = 1;
  Eingang eingang = Eingang::sinus;
  bool xy = false;  // x/y labelling: no units, no powers
  TAnalyseTabellen tabellen;
  TKennwerte kennwerte;
  TLeistungen leistungen;
  std::optional<long double> klirr_grundwelle;  // harmonics against the fundamental alone
};

// Samples curve `kurve` (1..15) on the 288-interval grid and runs the analysis.
TAnalyseErgebnis analyse_ausfuehren(int kurve, Eingang eingang, bool xy);

// One JSON object: curve, input, labels, a[0..200], b[0..200] (b[0] null), rms, dc,
// distortion, thd_fundamental, power (u/i labelling only) and panel, the results panel's texts.
std::string analyse_als_json(const TAnalyseErgebnis& e);

// CSV: the header "n,a,b", one row n,a[n],b[n] for n = 0..200 (b empty for n = 0), then one
// name,value row for each characteristic value: rms, dc, distortion, thd_fundamental (only
// where a fundamental exists), and S, P, Q with the u/i labelling. Numbers as in the JSON.
std::string analyse_als_csv(const TAnalyseErgebnis& e);

// A plain-text table of n, a[n], b[n] for n = 0..20 and the characteristic values.
std::string analyse_als_text(const TAnalyseErgebnis& e);

}  // namespace fk
