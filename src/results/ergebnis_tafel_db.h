#pragma once

#include <cstdint>
#include <optional>

#include "analysis/leistungen.h"
#include "analysis/leistungsaufteilung.h"
#include "analysis/wahre_analyse.h"
#include "model/tabellen.h"
#include "zeichnen/zeichenkontext.h"

namespace fk {

// What the dB view's panel shows beside the coefficient table.
struct TDbKennwerte {
  TKennwerte kennwerte;             // RMS value and distortion factor k as the panel shows them
  TLeistungen leistungen;           // S, P, Q
  TLeistungsaufteilung aufteilung;  // λ, Q1, D
  std::optional<long double> thd;   // harmonics against the fundamental; empty without one
  bool mit_gleichanteil = false;    // the input has an offset: U and I include their DC parts
};

// The values at the program's own drive, from the original analysis of curve `kurve_nr`.
TDbKennwerte db_kennwerte(const TAnalyseTabellen& t, const TKennwerte& kw, Eingang eingang,
                          std::uint8_t kurve_nr);
// The values of the true output at any other drive.
TDbKennwerte db_kennwerte(const TWahreAnalyse& w, const TAussteuerung& aussteuerung);

// The results panel of the dB view: the coefficient table as in the linear view; RMS value and
// DC; the distortion factor k (harmonics against the whole alternating part, "ENTFÄLLT" without
// a fundamental) and the THD (harmonics against the fundamental, "—" without one), each in %
// and in dB; with the u/i labelling S, P, Q1, D and the power factor λ = P/S.
// Expects and leaves what tabelle_zeigen does.
void tabelle_db_zeigen(const TZeichenKontext& k, const TAnalyseTabellen& t, const TDbKennwerte& w);

}  // namespace fk
