/*
 * Turns the user's actions into calls on the program and tells the front end what to do next.
 * Actions that redraw the picture mostly share one path, which stops a running construction and
 * forgets the results panel; where the panel should survive, it is drawn again afterwards. A new
 * drive is first checked against the own characteristic, and the curve found by that check is
 * handed on with the drive, so the search is not repeated. Construction keys take a path of their
 * own, since they must keep the steps alive.
 */
#include "app/lauf.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "app/aussteuerungs_eingabe.h"
#include "ausgabe/klang_ausgabe.h"
#include "model/kurven.h"

namespace fk {

namespace {

// Rounds to the nearest hundredth, so a product just below a whole number, such as 28.9999 for
// 0.29, still gives 29.
int hundertstel(long double x) { return static_cast<int>(llroundl(x * 100)); }

TAussteuerung drive(long double amplitude, long double offset) {
  TAussteuerung s;
  s.amplitude = amplitude;
  s.offset = offset;
  return s;
}

// The drive with the moved value at k hundredths, the other as it is. Hundredths divided in
// long double: 80 / 100 is the same number as the text "0.8" read by the exporter.
TAussteuerung drive_bei(const TAussteuerung& jetzt, bool amplitude, int k) {
  const long double x = static_cast<long double>(k) / 100;
  return amplitude ? drive(x, jetzt.offset) : drive(jetzt.amplitude, x);
}

// The largest |k| for the moved value that |B| + A <= 1 leaves with the other as it is.
int raum_der_summe(const TAussteuerung& jetzt, bool amplitude) {
  // The offset may be negative and counts by its size; the amplitude is taken as it is.
  const long double anderer = amplitude ? std::fabs(jetzt.offset) : jetzt.amplitude;
  // The small addition keeps a rounding error from costing a hundredth: for A = 0.8 the product
  // may fall just below 20, and floor alone would give 19. The loop below steps back if this turns
  // out too generous.
  int k = static_cast<int>(floorl((1 - anderer) * 100 + 1e-6L));
  while (k > 0 && !aussteuerung_gueltig(drive_bei(jetzt, amplitude, k))) --k;
  return k;
}

}  // namespace

// The construction is stopped and the hook called before the handler changes anything. The panel
// flag is cleared last, so a caller that wants the panel kept must remember the flag beforehand.
TNachKlick TLauf::neu_mit(const std::function<void()>& handler) {
  konstruktion_.anhalten();
  if (vor_neuzeichnen) vor_neuzeichnen();
  handler();
  ergebnisse_ = false;
  return TNachKlick::gezeichnet;
}

TNachKlick TLauf::aussteuerung(const TAussteuerung& aussteuerung) {
  if (!aussteuerung_gueltig(aussteuerung) ||
      (aussteuerung.amplitude == programm_.aussteuerung().amplitude &&
       aussteuerung.offset == programm_.aussteuerung().offset)) {
    return TNachKlick::nichts;
  }
  // Stays empty for a built-in curve, which needs no search.
  std::optional<TKennlinie> linie;
  if (!nicht_aussteuerbar(aussteuerung, linie).empty()) return TNachKlick::nichts;
  return aussteuerung_nehmen(aussteuerung, std::move(linie));
}

TNachKlick TLauf::aussteuerung_nehmen(const TAussteuerung& s, std::optional<TKennlinie> linie) {
  // Read before neu_mit, which clears the flag.
  const bool mit_ergebnissen = ergebnisse_;
  neu_mit([&] { programm_.aussteuerung_nehmen(s, std::move(linie)); });
  if (mit_ergebnissen) {
    programm_.koeff();
    ergebnisse_ = true;
  }
  return TNachKlick::gezeichnet;
}

// An empty string means the drive is accepted. An empty `linie` alone is no refusal, as built-in
// curves leave it empty too.
std::string TLauf::nicht_aussteuerbar(const TAussteuerung& s,
                                      std::optional<TKennlinie>& linie) const {
  linie.reset();
  const std::shared_ptr<const TEigeneKennlinie>& eigene = programm_.eigene_kennlinie();
  if (programm_.zustand().kurve_nr != eigene_kurve_nr || !eigene) return {};
  std::optional<TFormelFehler> fehler;
  linie = eigene_im_band(*eigene, s, &fehler, &programm_.gauss_vorrat());
  if (linie) return {};
  if (!fehler) return "Nicht aussteuerbar";
  // "Nicht aussteuerbar bei x = −0.51: …", or with a colon before a reason without a place.
  const bool bei = fehler->meldung.rfind("bei ", 0) == 0;
  return "Nicht aussteuerbar" + std::string(bei ? " " : ": ") + fehler->meldung;
}

// Reports the drive the program holds now. Callers that take a new drive do so while forming the
// first argument, so the values here are already the new ones.
TAussteuerungsAntwort TLauf::antwort(TNachKlick nach, std::string grund) const {
  TAussteuerungsAntwort a;
  a.nach = nach;
  a.a_hundertstel = hundertstel(programm_.aussteuerung().amplitude);
  a.b_hundertstel = hundertstel(programm_.aussteuerung().offset);
  a.grund = std::move(grund);
  return a;
}

// The band at the target holds the bands on the way when the amplitude moves, and when the
// offset moves by less than the band's width; then the target alone tells. Otherwise, and
// when the target is refused, the steps are tried one by one from the drive shown.
TAussteuerungsAntwort TLauf::aussteuerung_schritt(TAussteuerungsWert wert, int k) {
  const TAussteuerung jetzt = programm_.aussteuerung();
  const bool amplitude = wert == TAussteuerungsWert::amplitude;
  const int von = hundertstel(amplitude ? jetzt.amplitude : jetzt.offset);

  // The value's own limits, then the room the other value leaves it.
  const int summe = raum_der_summe(jetzt, amplitude);
  const int eigen_max = amplitude ? amplitude_max_hundertstel : offset_max_hundertstel;
  const int unten = amplitude ? amplitude_min_hundertstel : -std::min(eigen_max, summe);
  const int oben = std::min(eigen_max, summe);
  // With A = 0.8 and B = 0, a wish of 50 for B is cut to 20, the room left by the sum.
  const int ziel = std::clamp(k, unten, oben);
  std::string grund;
  if (ziel != k) {
    // The sum is named only when it is the tighter limit and the wish exceeds it; an amplitude of
    // 2 hundredths, for instance, is answered with the value's own range.
    const bool von_der_summe = summe < eigen_max && std::abs(k) > summe;
    if (von_der_summe) {
      grund = amplitude ? "|B| + A ≤ 1: erst |B| verkleinern" : "|B| + A ≤ 1: erst A verkleinern";
    } else {
      grund = amplitude ? "A liegt zwischen 0.05 und 1" : "B liegt zwischen −0.95 und 0.95";
    }
  }

  std::optional<TKennlinie> linie;
  int gut = ziel;
  if (ziel != von) {
    const std::string am_ziel = nicht_aussteuerbar(drive_bei(jetzt, amplitude, ziel), linie);
    // The band reaches from B − A to B + A, so its width in hundredths is 200·A. With A = 0.1 that
    // is 20, and moving B from 0 to 50 has to be tried step by step.
    const long double breite = 200 * jetzt.amplitude;
    if (!am_ziel.empty() || (!amplitude && std::abs(ziel - von) > breite)) {
      const int schritt = ziel > von ? 1 : -1;
      // The target's curve is set aside so that the loop can use it on arrival without a second
      // search.
      std::optional<TKennlinie> linie_am_ziel = std::move(linie);
      linie.reset();
      gut = von;
      std::string warum;
      // Ends one past the target in either direction, so the target itself is tried as well.
      for (int i = von + schritt; i != ziel + schritt; i += schritt) {
        std::optional<TKennlinie> hier;
        if (i == ziel) {
          warum = am_ziel;
          hier = std::move(linie_am_ziel);
        } else {
          warum = nicht_aussteuerbar(drive_bei(jetzt, amplitude, i), hier);
        }
        // `gut` and `linie` keep the last accepted step. If 31 is refused on the way from 0 to 50,
        // the drive stops at 30 with the curve for 30 and the reason for 31.
        if (!warum.empty()) break;
        gut = i;
        linie = std::move(hier);
      }
      if (!warum.empty()) grund = std::move(warum);
    }
  }
  const TAussteuerung neu = drive_bei(jetzt, amplitude, gut);
  // Without a step in hundredths the drive is left alone, so an amplitude of 0.804 is not rounded
  // to 0.8 by the way.
  if (gut == von || (neu.amplitude == jetzt.amplitude && neu.offset == jetzt.offset)) {
    return antwort(TNachKlick::nichts, std::move(grund));
  }
  return antwort(aussteuerung_nehmen(neu, std::move(linie)), std::move(grund));
}

TAussteuerungsAntwort TLauf::aussteuerung_text(TAussteuerungsWert wert, std::string_view text) {
  const std::optional<int> k = hundertstel_lesen(text);
  if (!k) return antwort(TNachKlick::nichts, "Keine Zahl: Ziffern mit Punkt oder Komma");
  return aussteuerung_schritt(wert, *k);
}

TAussteuerungsAntwort TLauf::aussteuerung_standard() {
  // A default-constructed drive is the standard one.
  const TAussteuerung standard;
  const TAussteuerung& jetzt = programm_.aussteuerung();
  if (jetzt.amplitude == standard.amplitude && jetzt.offset == standard.offset) {
    return antwort(TNachKlick::nichts, {});
  }
  std::optional<TKennlinie> linie;
  std::string warum = nicht_aussteuerbar(standard, linie);
  if (!warum.empty()) return antwort(TNachKlick::nichts, std::move(warum));
  return antwort(aussteuerung_nehmen(standard, std::move(linie)), {});
}

TNachKlick TLauf::eigene_kennlinie(std::shared_ptr<const TEigeneKennlinie> eigene) {
  if (!eigene || (!eigene->formel && !eigene->tabelle)) return TNachKlick::nichts;
  // The band searched once: the check and the curve the program takes.
  std::optional<TKennlinie> linie =
      eigene_im_band(*eigene, programm_.aussteuerung(), nullptr, &programm_.gauss_vorrat());
  // Refused at the present drive, the new characteristic changes nothing: the old one stays and a
  // running construction goes on.
  if (!linie) return TNachKlick::nichts;
  return neu_mit([&] { programm_.eigene_kennlinie_nehmen(std::move(eigene), std::move(*linie)); });
}

TNachKlick TLauf::klick(std::string_view id) {
  if (id == "B_kenn") {
    // Draws over the current picture; a running construction goes on.
    programm_.koeff();
    ergebnisse_ = true;
    // Noted at the current step so that a step back can draw the panel again in its place, or drop
    // it.
    if (konstruktion_.laeuft()) konstruktion_.ergebnisse_gezeichnet();
    return TNachKlick::gezeichnet;
  }
  if (id == "B_linien") {
    return konstruktion_.starten(programm_, ergebnisse_) ? TNachKlick::konstruktion_gestartet
                                                         : TNachKlick::nichts;
  }
  if (id == "B_aussteuerung") return TNachKlick::aussteuerung_zeigen;
  if (id == "Bende") {
    konstruktion_.anhalten();
    return TNachKlick::beenden;
  }
  if (id == "B_invertieren") return neu_mit([this] { programm_.invertieren_click(); });
  if (id == "B_xy") return neu_mit([this] { programm_.B_xyClick(); });
  if (id == "B_sw") return neu_mit([this] { programm_.B_swClick(); });
  if (id == "B_y") return neu_mit([this] { programm_.B_yClick(); });
  if (id == "B_db") {
    // Without the panel the view is switched outside neu_mit, so a construction is not stopped
    // here. With the panel, the full redraw is needed and the panel is put back on top.
    if (!ergebnisse_) {
      programm_.db_umschalten();
      return TNachKlick::gezeichnet;
    }
    neu_mit([this] { programm_.B_dbClick(); });
    programm_.koeff();
    ergebnisse_ = true;
    return TNachKlick::gezeichnet;
  }
  return TNachKlick::nichts;
}

TNachKlick TLauf::auswahl(std::string_view id, int item_index) {
  if (id == "CB_kenn") {
    // Indices count from 0; one outside the list, such as −1 for no choice, leaves picture and
    // construction untouched.
    if (item_index < 0 || item_index >= anzahl_kurven) return TNachKlick::nichts;
    return neu_mit([&] { programm_.kenn_click(item_index); });
  }
  if (id == "rg_x") return neu_mit([&] { programm_.x_click(item_index); });
  return TNachKlick::nichts;
}

bool TLauf::konstruktion_taste(TKonstruktionsTaste t) {
  // False tells the caller that the key was not used here. While a construction runs the answer is
  // true, even if there was no point left to move to.
  if (!konstruktion_.laeuft()) return false;
  switch (t) {
    case TKonstruktionsTaste::pause_weiter:
      konstruktion_.pausieren(!konstruktion_.pausiert());
      break;
    case TKonstruktionsTaste::vor:
      konstruktion_.pausieren(true);
      konstruktion_.punkt_weiter(programm_);
      break;
    case TKonstruktionsTaste::zurueck:
      konstruktion_.pausieren(true);
      // neu_mit would not do here: it stops the construction and so clears the very steps about to
      // be replayed. Only its hook is called.
      konstruktion_.punkt_zurueck(programm_, [this] {
        if (vor_neuzeichnen) vor_neuzeichnen();
        programm_.neu_zeichnen();
      });
      // The panel may have been taken back together with the steps after which it was drawn.
      ergebnisse_ = konstruktion_.ergebnisse_im_bild();
      break;
    case TKonstruktionsTaste::ende:
      konstruktion_.anhalten();
      break;
  }
  return true;
}

// The input needs no characteristic. For the output, an own characteristic is passed itself, a
// built-in one by its number.
std::vector<std::int16_t> TLauf::klang(bool ausgang, const TKlangParameter& p) const {
  const TProgramm& prog = programm_;
  if (!ausgang) return eingang_klang(prog.eingang(), p, prog.aussteuerung());
  if (prog.zustand().kurve_nr == eigene_kurve_nr && prog.eigene_kennlinie()) {
    return ausgang_klang(prog.eigene_kennlinie(), prog.eingang(), p, prog.aussteuerung());
  }
  return ausgang_klang(prog.zustand().kurve_nr, prog.eingang(), p, prog.aussteuerung());
}

}  // namespace fk
