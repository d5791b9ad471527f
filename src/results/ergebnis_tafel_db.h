#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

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
  bool mit_gleichanteil = false;    // the input has an offset: U and I include their DC components
};

// The values at the program's own drive, from the original analysis of curve `kurve_nr`.
TDbKennwerte db_kennwerte(const TAnalyseTabellen& t, const TKennwerte& kw, Eingang eingang,
                          std::uint8_t kurve_nr);
// The values of the true output at any other drive.
TDbKennwerte db_kennwerte(const TWahreAnalyse& w, const TAussteuerung& aussteuerung);

// One line of the dB view's panel beside the coefficient table, with the texts it draws.
struct TDbTafelZeile {
  enum class Art {
    ueberschrift,  // a heading, underlined
    wert,          // a label and, in the value column, its value
    verhaeltnis,   // a label, the ratio in % and, right-aligned before the table, in dB
    leistung,      // a power written as one text: label, a space, value
  };
  Art art = Art::wert;
  std::string name;  // the heading or the label
  std::string wert;  // the value with its unit ("ENTFÄLLT", "—" where there is none)
  std::string db;    // the ratio in dB with " dB"; empty where none is drawn
  // A ratio's percentage too wide for the value column: right-aligned before the dB figure.
  bool vor_db = false;
  // The label written out, for texts with room for it (the page's text table); empty where the
  // label is already whole.
  std::string ganzer_name = {};
};

// The panel's lines top to bottom: the heading "Kennwerte von  i ( t )", RMS value, DC, k and
// THD; with the u/i labelling the powers' heading, S, P, Q1, D and λ.
std::vector<TDbTafelZeile> db_tafel_zeilen(const TAnzeigeZustand& z, const TAnalyseTabellen& t,
                                           const TDbKennwerte& w);

// The results panel of the dB view: the coefficient table as in the linear view; RMS value and
// DC; the distortion factor k (harmonics against the whole alternating part, "ENTFÄLLT" without
// a fundamental) and the THD (harmonics against the fundamental, "—" without one), each in %
// and in dB; with the u/i labelling S, P, Q1, D and the power factor λ = P/S.
// Expects and leaves what tabelle_zeigen does.
void tabelle_db_zeigen(const TZeichenKontext& k, const TAnalyseTabellen& t, const TDbKennwerte& w);

}  // namespace fk
