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
constexpr int abstand = 6;          // the least gap between a ratio's texts
constexpr std::size_t kennwerte_zeilen = 5;

int db_x(const TDbTafelZeile& z) { return db_rechts - text_breite(z.db); }

// A ratio in % and, where it is above 0, in dB. A wide percentage (a THD of many times the
// fundamental) moves left, towards its label, to keep a gap before the dB figure; one too wide
// even for that is written as the coefficients are.
TDbTafelZeile verhaeltnis_zeile(const std::string& name, long double x) {
  TDbTafelZeile z{TDbTafelZeile::Art::verhaeltnis, name, prozent_format(x * 100) + "%", ""};
  if (const std::optional<long double> db = verhaeltnis_db(x)) {
    z.db = db_format(*db) + " dB";
  }
  const int links = kennwerte_x + text_breite(name) + abstand;
  if (wert_x + text_breite(z.wert) > db_x(z) - abstand) {
    if (db_x(z) - abstand - text_breite(z.wert) < links) {
      z.wert = koeffizient_format(x * 100) + "%";
    }
    z.vor_db = true;
  }
  return z;
}

void zeile_zeigen(Zeichenflaeche& f, int y, const TDbTafelZeile& z) {
  switch (z.art) {
    case TDbTafelZeile::Art::ueberschrift:
      f.text_out(kennwerte_x, y, z.name);
      break;
    case TDbTafelZeile::Art::wert:
      f.text_out(kennwerte_x, y, z.name);
      f.text_out(wert_x, y, z.wert);
      break;
    case TDbTafelZeile::Art::verhaeltnis:
      f.text_out(kennwerte_x, y, z.name);
      f.text_out(z.vor_db ? db_x(z) - abstand - text_breite(z.wert) : wert_x, y, z.wert);
      if (!z.db.empty()) {
        f.text_out(db_x(z), y, z.db);
      }
      break;
    case TDbTafelZeile::Art::leistung:
      f.text_out(kennwerte_x, y, z.name + " " + z.wert);
      break;
  }
}

// The powers' underline: from two pixels before the heading to four past its end, as the
// linear panel's line under "Umgesetzte Leistungen" (678 to 797) lies under that heading; the
// longer heading of a biased drive gets a longer line.
void unterstreichen(Zeichenflaeche& f, int y, const TDbTafelZeile& ueberschrift) {
  constexpr int ueberhang = 4;
  strich(f, kennwerte_x - 2, y, kennwerte_x + text_breite(ueberschrift.name) + ueberhang, y);
}

void kennwerte_zeigen(const TZeichenKontext& k, const std::vector<TDbTafelZeile>& zeilen) {
  Zeichenflaeche& f = k.flaeche;
  zeile_zeigen(f, 60, zeilen[0]);
  f.stift_farbe(k.palette.farbe_text);
  f.stift_breite(1);
  strich(f, 678, 75, 786, 75);
  int y = 82;
  for (std::size_t i = 1; i < kennwerte_zeilen; ++i) {
    zeile_zeigen(f, y, zeilen[i]);
    y += zeilen_abstand;
  }
}

// u(t) drives i(t): S = U·I in VA, P in W, Q1 and D in var; λ without unit.
void leistungen_zeigen(const TZeichenKontext& k, const std::vector<TDbTafelZeile>& zeilen) {
  Zeichenflaeche& f = k.flaeche;
  zeile_zeigen(f, 145, zeilen[kennwerte_zeilen]);
  unterstreichen(f, 159, zeilen[kennwerte_zeilen]);
  int y = 165;
  for (std::size_t i = kennwerte_zeilen + 1; i < zeilen.size(); ++i) {
    zeile_zeigen(f, y, zeilen[i]);
    y += zeilen_abstand;
  }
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

std::vector<TDbTafelZeile> db_tafel_zeilen(const TAnzeigeZustand& z, const TAnalyseTabellen& t,
                                           const TDbKennwerte& w) {
  using Art = TDbTafelZeile::Art;
  const std::string einheit = z.xy_modus ? "" : " A";
  std::vector<TDbTafelZeile> zeilen;
  zeilen.push_back({Art::ueberschrift, "Kennwerte von  " + z.y_name + " ( t )", "", ""});
  zeilen.push_back({Art::wert, "Effektivwert :",
                    wert_im_raum(w.kennwerte.effektivwert, wert_x, "", einheit), ""});
  zeilen.push_back({Art::wert, "Gleichanteil :", wert_im_raum(t.a[0], wert_x, "", einheit), ""});
  if (w.thd) {
    zeilen.push_back(verhaeltnis_zeile("Klirrfaktor  k :", w.kennwerte.klirrfaktor));
    zeilen.push_back(verhaeltnis_zeile("THD :", *w.thd));
  } else {
    zeilen.push_back({Art::wert, "Klirrfaktor  k :", "ENTFÄLLT", ""});
    zeilen.push_back({Art::wert, "THD :", "\u2014", ""});
  }
  if (z.xy_modus) {
    return zeilen;
  }
  const TLeistungen& l = w.leistungen;
  const TLeistungsaufteilung& a = w.aufteilung;
  zeilen.push_back(
      {Art::ueberschrift,
       w.mit_gleichanteil ? "Leistungen ( U, I mit Gleichanteil )" : "Umgesetzte Leistungen", "",
       ""});
  const auto leistung = [&](const std::string& name, long double wert, const std::string& e) {
    const int x = kennwerte_x + text_breite(name + " ");  // drawn as "name wert"
    zeilen.push_back({Art::leistung, name, wert_im_raum(wert, x, "", e), ""});
  };
  leistung("Scheinleistung S =", l.S, " VA");
  leistung("Wirkleistung     P =", l.P, " W");
  leistung("Blindleistung  Q1 =", a.Q1, " var");
  zeilen.back().ganzer_name = "Grundschwingungs-Blindleistung Q1 =";
  leistung("Verzerrungsl.    D =", a.D, " var");
  zeilen.back().ganzer_name = "Verzerrungsleistung D =";
  zeilen.push_back({Art::leistung, "Leistungsfaktor \u03BB =",
                    a.lambda ? wert_format(*a.lambda) : std::string("\u2014"), ""});
  return zeilen;
}

void tabelle_db_zeigen(const TZeichenKontext& k, const TAnalyseTabellen& t, const TDbKennwerte& w) {
  koeffizienten_tabelle_zeigen(k, t);
  const std::vector<TDbTafelZeile> zeilen = db_tafel_zeilen(k.zustand, t, w);
  kennwerte_zeigen(k, zeilen);
  if (zeilen.size() > kennwerte_zeilen) {
    leistungen_zeigen(k, zeilen);
  }
}

}  // namespace fk
