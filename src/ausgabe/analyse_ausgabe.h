#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "analysis/aussteuerung.h"
#include "analysis/eigene_kennlinie.h"
#include "analysis/leistungen.h"
#include "analysis/leistungsaufteilung.h"
#include "model/tabellen.h"

namespace fk {

// One analysis run as the coefficient button makes it, with everything the outputs show.
struct TAnalyseErgebnis {
  int kurve = 1;
  Eingang eingang = Eingang::sinus;
  bool xy = false;             // x/y labelling: no units, no powers
  TAussteuerung aussteuerung;  // the input u = B + A·sin or cos
  TAnalyseTabellen tabellen;
  TKennwerte kennwerte;
  TLeistungen leistungen;
  std::optional<long double> klirr_grundwelle;  // harmonics against the fundamental alone
  // The distortion factor the files carry: from the exact RMS value, DC and fundamental (the
  // panel shows the original's rounded figure for some curves); empty without a fundamental.
  std::optional<long double> klirrfaktor_genau;
  TLeistungsaufteilung aufteilung;                 // λ, Q1, D of the u/i reading
  std::shared_ptr<const TEigeneKennlinie> eigene;  // curve 16: the formula or table
  bool tabelle_verlassen = false;                  // the band reaches beyond the table
};

// At the default drive: samples curve `kurve` (1..15) on the 288-interval grid and runs the
// original's analysis. At any other (valid) drive: the true output's analysis (wahre_analyse),
// its powers with U the driven input. An invalid drive is taken as the default.
TAnalyseErgebnis analyse_ausfuehren(int kurve, Eingang eingang, bool xy,
                                    const TAussteuerung& aussteuerung = {});

// The own characteristic's true analysis (also at the program's own drive); empty when the
// drive is invalid or the curve cannot be driven with it (eigene_pruefen).
std::optional<TAnalyseErgebnis> analyse_ausfuehren_eigen(
    std::shared_ptr<const TEigeneKennlinie> eigene, Eingang eingang, bool xy,
    const TAussteuerung& aussteuerung);

// A text from outside (a formula, a file name, a message) as a JSON string: quotes,
// backslashes and control characters escaped.
std::string json_zeichenkette(std::string_view s);

// One JSON object: curve, input, labels, amplitude, offset, a[0..200], b[0..200] (b[0] null), rms,
// dc, distortion and thd_fundamental (both null without a fundamental), power (S, P, Q, lambda,
// Q1, D; u/i labelling only) and panel, the results panel's texts. Curve 16 adds after the
// offset "formula" (its text) or "table" (file, x, y: the points) and "table_left" (whether
// the driven band reaches beyond the table).
std::string analyse_als_json(const TAnalyseErgebnis& e);

// CSV: the header "n,a,b", one row n,a[n],b[n] for n = 0..200 (b empty for n = 0), then one
// name,value row for each characteristic value: rms, dc, distortion and thd_fundamental (only
// where a fundamental exists), and S, P, Q, lambda (only where a current flows), Q1, D with the
// u/i labelling; last the drive's amplitude and offset. Numbers as in the JSON. Curve 16 adds
// the row formula,"TEXT" or the rows table_file,"NAME", table_left,true|false and
// table_point,x,y for each point.
std::string analyse_als_csv(const TAnalyseErgebnis& e);

// A plain-text table of n, a[n], b[n] for n = 0..20 and the characteristic values.
std::string analyse_als_text(const TAnalyseErgebnis& e);

}  // namespace fk
