/*
 * Turns start options into a program state and back. Numbers are read from text, the options are
 * checked as a whole, and the state is then reached by calling the same handlers a user's clicks
 * reach. The check also builds the own characteristic and keeps it in the TStartZustand, so it has
 * to run before the state is made from a formula or table. The way back records the program's
 * state as options again.
 */
#include "app/startzustand.h"

#include <charconv>

#include "analysis/dezimal.h"
#include "app/eigene_quelle.h"
#include "basis/sichtbar.h"
#include "results/wissenschaftlich.h"

namespace fk {

// Checks the whole spelling first, then converts. A leading plus, blanks or trailing characters
// give nothing. For "-.5e1", vorn is 1, one digit is counted, ".5e1" is converted and the result
// negated.
std::optional<long double> dezimalzahl(std::string_view wert) {
  std::size_t i = 0;
  const auto ziffern = [&] {
    const std::size_t anfang = i;
    while (i < wert.size() && wert[i] >= '0' && wert[i] <= '9') ++i;
    return i - anfang;
  };
  if (i < wert.size() && wert[i] == '-') ++i;
  const std::size_t vorn = i;
  std::size_t stellen = ziffern();
  if (i < wert.size() && wert[i] == '.') {
    ++i;
    stellen += ziffern();
  }
  // Digits on either side of the point count together, so "5." and ".5" pass while "-" and "." do
  // not.
  if (stellen == 0) return std::nullopt;
  if (i < wert.size() && (wert[i] == 'e' || wert[i] == 'E')) {
    ++i;
    if (i < wert.size() && (wert[i] == '+' || wert[i] == '-')) ++i;
    if (ziffern() == 0) return std::nullopt;
  }
  if (i != wert.size()) return std::nullopt;
  // The same value in every build: the reader of the formulas' and tables' numbers.
  const std::optional<long double> x = dezimal_wert(wert.substr(vorn));
  if (!x) return std::nullopt;
  return vorn > 0 ? -*x : *x;
}

std::string kurze_zahl(long double x) {
#if defined(__cpp_lib_to_chars)
  char puffer[32];
  const auto r = std::to_chars(puffer, puffer + sizeof puffer, static_cast<double>(x));
  // to_chars writes no terminating zero, so the end must come from r.ptr.
  return std::string(puffer, r.ptr);
#else
  return wissenschaftlich(x, 16);
#endif
}

std::string summe_zu_gross(const TAussteuerung& s) {
  return "invalid drive '--offset " + kurze_zahl(s.offset) + " --amplitude " +
         kurze_zahl(s.amplitude) +
         "' (expected |offset| + amplitude at most 1, so the input stays within -1 to 1)";
}

// Builds the curve only when none is kept yet, so a repeated call does not read the source again.
// Returns an empty string on success.
std::string eigene_lesen(TStartZustand& z) {
  if (!z.eigene && (z.formel || z.tabelle)) {
    std::string grund;
    std::shared_ptr<const TEigeneKennlinie> eigene =
        z.formel ? eigene_aus_formel(*z.formel, grund)
                 : eigene_aus_tabellen_datei(*z.tabelle, grund);
    if (!eigene) return grund;
    z.eigene = std::move(eigene);
  }
  if (!z.eigene) return {};
  std::string grund = eigene_aussteuerung_pruefen(*z.eigene, z.aussteuerung());
  // A curve the drive rules out is dropped, so one left in z can be driven.
  if (!grund.empty()) z.eigene.reset();
  return grund;
}

std::string startzustand_pruefen(TStartZustand& z) {
  if (aussteuerung_pruefen(z.aussteuerung()) == TAussteuerungsFehler::summe) {
    return summe_zu_gross(z.aussteuerung());
  }
  if (z.mono && !z.invertieren) {
    return "--mono needs --invert: the monochrome button is only reachable on the white "
           "background";
  }
  if (z.formel && z.tabelle) {
    return "--formula and --table both give the own characteristic; give one of them";
  }
  if (z.kurve && *z.kurve != eigene_kurve_nr && (z.formel || z.tabelle)) {
    return std::string(z.formel ? "--formula" : "--table") +
           " gives the own characteristic, curve 16, not --curve " + std::to_string(*z.kurve);
  }
  // An empty kurve compares unequal here and passes.
  if (z.kurve == eigene_kurve_nr && !z.formel && !z.tabelle) {
    return "invalid value '16' for --curve: curve 16, the own characteristic, needs --formula or "
           "--table";
  }
  return eigene_lesen(z);
}

// Most handlers toggle, so p must be in its state just after starten(). vor_klick runs only before
// handlers that are called; z.ergebnisse is left to the caller.
void startzustand_herstellen(TProgramm& p, const TStartZustand& z,
                             const std::function<void()>& vor_klick) {
  const auto klick = [&](const std::function<void()>& handler) {
    if (vor_klick) vor_klick();
    handler();
  };
  if (z.kurve && *z.kurve != eigene_kurve_nr) klick([&] { p.kenn_click(*z.kurve - 1); });
  if (z.eingang) klick([&] { p.x_click(*z.eingang == Eingang::sinus ? 0 : 1); });
  if (!z.aussteuerung().ist_standard() && aussteuerung_gueltig(z.aussteuerung())) {
    klick([&] { p.aussteuerung_setzen(z.aussteuerung()); });
  }
  // Comes after the drive, because eigene_kennlinie_setzen tests the curve against the drive then
  // current.
  if (z.eigene) klick([&] { p.eigene_kennlinie_setzen(z.eigene); });
  if (z.xy) klick([&] { p.B_xyClick(); });
  if (z.invertieren) klick([&] { p.invertieren_click(); });
  if (z.mono) klick([&] { p.B_swClick(); });
  if (z.ausgang_verbergen) klick([&] { p.B_yClick(); });
  if (z.db) klick([&] { p.B_dbClick(); });
}

// Values equal to the start state stay empty.
TStartZustand startzustand_von(const TProgramm& p, bool ergebnisse) {
  const TAnzeigeZustand& a = p.zustand();
  TStartZustand z;
  if (a.kurve_nr != 1) z.kurve = a.kurve_nr;
  if (p.eingang() != Eingang::sinus) z.eingang = p.eingang();
  const TAussteuerung s = p.aussteuerung();
  if (s.amplitude != TAussteuerung{}.amplitude) z.amplitude = s.amplitude;
  if (s.offset != TAussteuerung{}.offset) z.offset = s.offset;
  if (a.kurve_nr == eigene_kurve_nr && p.eigene_kennlinie()) {
    z.eigene = p.eigene_kennlinie();
    if (z.eigene->formel) {
      z.formel = z.eigene->formel->text();
    } else {
      // Only the name is stored; with z.eigene set, eigene_lesen does not open it as a file.
      z.tabelle = z.eigene->tabellen_name;
    }
  }
  z.xy = a.xy_modus;
  // Black on white is reached from the white background only.
  z.invertieren = a.invertiert || !a.farbig;
  z.mono = !a.farbig;
  z.ausgang_verbergen = !a.y_zeigen;
  z.ergebnisse = ergebnisse;
  z.db = a.db_ansicht;
  return z;
}

}  // namespace fk
