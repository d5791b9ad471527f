/*
 * Assembles the help texts from the program's current state, so that the formulas speak of the
 * quantities now in use. The curve's name comes either from the own characteristic or from the
 * selector's fixed text with its column blanks removed. The axis names are then joined into the
 * entries, and in the voltage and current mode a second block about power follows. Nothing is kept
 * between calls, so after a change of curve, drive or mode the caller has to ask again.
 */
#include "app/hilfe.h"

#include <string_view>

#include "app/kurventitel.h"
#include "model/kurven.h"
#include "results/eingangstext.h"

namespace fk {

namespace {

// The selector's text without the blanks that align it in the list: "2. Gerade mit Knick : y = …".
std::string ohne_ausrichtung(std::string_view s) {
  std::string t;
  // Going byte by byte is enough for UTF-8: its multi-byte characters contain no byte equal to a
  // blank.
  for (const char c : s) {
    // A blank is kept only after a non-blank, so leading blanks vanish and a run shrinks to one: "
    // 2. Gerade   mit Knick " becomes "2. Gerade mit Knick ", and the loop after this one takes
    // the last blank off.
    if (c != ' ' || (!t.empty() && t.back() != ' ')) t += c;
  }
  while (!t.empty() && t.back() == ' ') t.pop_back();
  return t;
}

}  // namespace

std::vector<THilfeEintrag> hilfe_eintraege(const TProgramm& p) {
  const TAnzeigeZustand& z = p.zustand();
  // Curve numbers count from 1 and the text table from 0, hence the − 1. The own characteristic is
  // named only when one is set, since its pointer is dereferenced here.
  const std::string kurve =
      z.kurve_nr == eigene_kurve_nr && p.eigene_kennlinie()
          ? eigener_titel(*p.eigene_kennlinie())
          : ohne_ausrichtung(kurven_texte[static_cast<std::size_t>(z.kurve_nr - 1)]);
  const std::string y = z.y_name;
  const std::string x = z.x_name;
  const bool ui = !z.xy_modus;
  // These seven entries hold in both modes; only the names and the letter of the effective value
  // change. The figures quoted for the rectifier follow from the THD formula: 0.399 / √(1 −
  // 0.399²) ≈ 0.435.
  std::vector<THilfeEintrag> e = {
      {"Kennlinie", kurve,
       "Der Eingang " + eingang_text(z.xy_modus, p.eingang(), p.aussteuerung()) +
           " wird Punkt für Punkt über die Kennlinie abgebildet; der Ausgang ist " + y +
           "(t) = f(" + x + "(t))."},
      {"Effektivwert",
       std::string(ui ? "I" : "Y") + " = √( (1/T)·∫ " + y +
           "² dt ) = √( a[0]² + Σ (a[n]² + b[n]²)/2 )",
       "Der quadratische Mittelwert über eine Periode, Gleichanteil eingeschlossen."},
      {"Gleichanteil", "a[0] = (1/T)·∫ " + y + " dt", "Der lineare Mittelwert über eine Periode."},
      {"FOURIER-Koeffizienten a[n], b[n]",
       y + "(t) = a[0] + Σ ( a[n]·cos(nωt) + b[n]·sin(nωt) ),  n = 1 … 200",
       "Die Tabelle zeigt n = 0 … 20; die Balkendiagramme zeigen a[n] und b[n] linear von −1 "
       "bis +1. Werte vom Betrag höchstens 10⁻¹² gelten als null (grau)."},
      {"Betrag und Phase (dB-Ansicht)",
       "c[n] = √( a[n]² + b[n]² ),  in dB: 20·lg( c[n] / 1 A );  " + y +
           "(t) = a[0] + Σ c[n]·sin(nωt + φ[n]),  φ[n] = arctan2( a[n], b[n] )",
       "Die Skala reicht fest von +20 dB bis −240 dB (10⁻¹²), damit auch Oberschwingungen von "
       "0.1% und weniger sichtbar sind; was darunter liegt, gilt als null und hat keinen Balken. "
       "Die Phase ist nur für Ordnungen mit Balken gezeichnet."},
      {"Klirrfaktor k", "k = √( Σ c[n]², n ≥ 2 ) / √( Σ c[n]², n ≥ 1 )",
       "Die Oberschwingungen bezogen auf den ganzen Wechselanteil (die in Deutschland übliche "
       "Definition); k ist immer kleiner als 1. Ohne Grundschwingung entfällt er."},
      {"THD", "THD = √( Σ c[n]², n ≥ 2 ) / c[1] = k / √(1 − k²)",
       "Die Oberschwingungen bezogen auf die Grundschwingung allein, wie Schaltungssimulatoren, "
       "Messnormen und Datenblätter sie angeben. Bei kleiner Verzerrung sind k und THD fast "
       "gleich, bei starker ist THD deutlich größer (Einweggleichrichter: k = 39.9%, THD = "
       "43.5%). Ohne Grundschwingung: —."},
  };
  // Only u times i is a power, so in the xy mode the list ends with THD; otherwise six more
  // entries bring it to thirteen.
  if (ui) {
    const std::vector<THilfeEintrag> leistungen = {
        {"Scheinleistung S", "S = U·I",
         "U und I sind die Effektivwerte von u(t) und i(t), bei einem Arbeitspunkt B ≠ 0 mit "
         "ihren Gleichanteilen: U = √( B² + A²/2 )."},
        {"Wirkleistung P", "P = (1/T)·∫ u·i dt", "Der Mittelwert der Augenblicksleistung."},
        {"Blindleistung Q", "Q = √( S² − P² ) = √( Q1² + D² )",
         "Alles, was an S nicht Wirkleistung ist, so wie die lineare Ansicht es zeigt: Q enthält "
         "die Verzerrungsleistung D. Bei nichtsinusförmigem Strom ist das meist "
         "Verzerrungsleistung, nicht Phasenverschiebung; die dB-Ansicht zeigt die beiden Teile "
         "getrennt, die Grundschwingungs-Blindleistung Q1 und D."},
        {"Grundschwingungs-Blindleistung Q1", "Q1 = U1·I1·sin φ1",
         "Aus den Grundschwingungen von u und i und ihrer Phasenverschiebung φ1; an einer "
         "statischen Kennlinie ist sie 0."},
        {"Verzerrungsleistung D", "D = √( S² − P² − Q1² )",
         "Der Anteil von S, den die Oberschwingungen des Stroms ausmachen (bei einem "
         "Arbeitspunkt B ≠ 0 auch das Zusammenwirken der Gleich- mit den Wechselanteilen); es "
         "gilt S² = P² + Q1² + D²."},
        {"Leistungsfaktor λ", "λ = P / S",
         "Genau dann 1, wenn i(t) zu u(t) proportional ist (wie an der Geraden, auch mit "
         "Arbeitspunkt); sonst kleiner."},
    };
    e.insert(e.end(), leistungen.begin(), leistungen.end());
  }
  return e;
}

}  // namespace fk
