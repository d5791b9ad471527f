#include "results/ergebnis_tafel_db.h"

#include <string>

#include "model/kurven.h"
#include "results/dezibel.h"
#include "results/ergebnis_tafel.h"
#include "results/zahlenformat.h"
#include "surface/schriftmass.h"

namespace fk {

namespace {

constexpr int kennwerte_x = 680;
constexpr int wert_x = 770;
constexpr int db_rechts = 846;      // the dB figures end here, left of the coefficient table
constexpr int zeilen_abstand = 13;  // the column ends above the buttons at y = 236

// A ratio in % at wert_x and, where it is above 0, in dB right-aligned to db_rechts. A wide
// percentage (a THD of many times the fundamental) moves left, towards its label, to keep a
// gap before the dB figure; one too wide even for that is written as the coefficients are.
void verhaeltnis_zeigen(Zeichenflaeche& f, int y, const std::string& name, long double x) {
  f.text_out(kennwerte_x, y, name);
  std::string prozent = prozent_format(x * 100) + "%";
  const std::optional<long double> db = verhaeltnis_db(x);
  const std::string db_text = db ? db_format(*db) + " dB" : std::string();
  const int db_x = db_rechts - text_breite(db_text);
  constexpr int abstand = 6;
  const int links = kennwerte_x + text_breite(name) + abstand;
  int x_prozent = wert_x;
  if (x_prozent + text_breite(prozent) > db_x - abstand) {
    if (db_x - abstand - text_breite(prozent) < links) {
      prozent = koeffizient_format(x * 100) + "%";
    }
    x_prozent = db_x - abstand - text_breite(prozent);
  }
  f.text_out(x_prozent, y, prozent);
  if (db) {
    f.text_out(db_x, y, db_text);
  }
}

void kennwerte_zeigen(const TZeichenKontext& k, const TAnalyseTabellen& t, const TDbKennwerte& w) {
  Zeichenflaeche& f = k.flaeche;
  const TAnzeigeZustand& z = k.zustand;
  const std::string einheit = z.xy_modus ? "" : " A";
  f.text_out(kennwerte_x, 60, "Kennwerte von  " + z.y_name + " ( t )");
  f.stift_farbe(k.palette.farbe_text);
  f.stift_breite(1);
  strich(f, 678, 75, 786, 75);
  int y = 82;
  f.text_out(kennwerte_x, y, "Effektivwert :");
  f.text_out(wert_x, y, wert_format(w.kennwerte.effektivwert) + einheit);
  y += zeilen_abstand;
  f.text_out(kennwerte_x, y, "Gleichanteil :");
  f.text_out(wert_x, y, wert_format(t.a[0]) + einheit);
  y += zeilen_abstand;
  if (w.thd) {
    verhaeltnis_zeigen(f, y, "Klirrfaktor  k :", w.kennwerte.klirrfaktor);
  } else {
    f.text_out(kennwerte_x, y, "Klirrfaktor  k :");
    f.text_out(wert_x, y, "ENTFÄLLT");
  }
  y += zeilen_abstand;
  if (w.thd) {
    verhaeltnis_zeigen(f, y, "THD :", *w.thd);
  } else {
    f.text_out(kennwerte_x, y, "THD :");
    f.text_out(wert_x, y, "\u2014");
  }
}

// u(t) drives i(t): S = U·I in VA, P in W, Q1 and D in var; λ without unit.
void leistungen_zeigen(const TZeichenKontext& k, const TDbKennwerte& w) {
  Zeichenflaeche& f = k.flaeche;
  const TLeistungen& l = w.leistungen;
  const TLeistungsaufteilung& a = w.aufteilung;
  f.text_out(kennwerte_x, 145,
             w.mit_gleichanteil ? "Leistungen ( U, I mit Gleichanteil )" : "Umgesetzte Leistungen");
  strich(f, 678, 159, 797, 159);
  int y = 165;
  f.text_out(kennwerte_x, y, "Scheinleistung S = " + wert_format(l.S) + " VA");
  y += zeilen_abstand;
  f.text_out(kennwerte_x, y, "Wirkleistung     P = " + wert_format(l.P) + " W");
  y += zeilen_abstand;
  f.text_out(kennwerte_x, y, "Blindleistung  Q1 = " + wert_format(a.Q1) + " var");
  y += zeilen_abstand;
  f.text_out(kennwerte_x, y, "Verzerrungsl.    D = " + wert_format(a.D) + " var");
  y += zeilen_abstand;
  f.text_out(
      kennwerte_x, y,
      "Leistungsfaktor \u03BB = " + (a.lambda ? wert_format(*a.lambda) : std::string("\u2014")));
}

}  // namespace

TDbKennwerte db_kennwerte(const TAnalyseTabellen& t, const TKennwerte& kw, Eingang eingang,
                          std::uint8_t kurve_nr) {
  TDbKennwerte w;
  w.kennwerte = kw;
  w.leistungen = leistungen_berechnen(t, kw, eingang);
  w.aufteilung = leistungen_aufteilen(w.leistungen, t.a[1], t.b[1], eingang, 1);
  if (!ohne_grundwelle(kurve_nr)) {
    w.thd = klirr_bezogen_auf_grundwelle(t);
  }
  return w;
}

TDbKennwerte db_kennwerte(const TWahreAnalyse& wa, const TAussteuerung& aussteuerung) {
  TDbKennwerte w;
  w.kennwerte = {wa.effektivwert, wa.klirrfaktor};
  const TWahreLeistungen& l = wa.leistungen;
  w.leistungen = {l.S, l.P, l.Q};
  w.aufteilung = {l.lambda, l.Q1, l.D};
  w.thd = wa.thd;
  w.mit_gleichanteil = aussteuerung.offset != 0;
  return w;
}

void tabelle_db_zeigen(const TZeichenKontext& k, const TAnalyseTabellen& t, const TDbKennwerte& w) {
  koeffizienten_tabelle_zeigen(k, t);
  kennwerte_zeigen(k, t, w);
  if (!k.zustand.xy_modus) {
    leistungen_zeigen(k, w);
  }
}

}  // namespace fk
