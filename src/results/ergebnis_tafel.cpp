#include "results/ergebnis_tafel.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string>

#include "analysis/koeffizienten.h"
#include "analysis/leistungen.h"
#include "model/kurven.h"
#include "results/zahlenformat.h"
#include "surface/schriftmass.h"

namespace fk {

namespace {

constexpr int tabelle_x = 850;
constexpr int zeile0_y = 50;
constexpr int zeilen_abstand = 14;  // line height of the window's font
constexpr int a_spalte_x = 870;
constexpr int b_spalte_x = 940;
constexpr int kennwerte_x = 680;
constexpr int wert_x = 770;

int zeile_y(int n) { return zeile0_y + zeilen_abstand * n; }

// The room of a value's text, in pixels: a coefficient up to the next column (a small gap
// kept), a characteristic value or a power up to the coefficients' table.
constexpr int spalten_raum = b_spalte_x - a_spalte_x - 4;
constexpr int tabellen_rand = tabelle_x - 4;

// `fest` (the value in its fixed format) where it fits its room, else the value in the
// coefficients' scientific format with as many digits (four or fewer) as fit.
std::string passend(const std::string& fest, long double wert, int raum) {
  if (text_breite(fest) <= raum) return fest;
  for (int stellen = 4; stellen > 1; --stellen) {
    std::string e = e_format(wert, stellen);
    if (text_breite(e) <= raum) return e;
  }
  return e_format(wert, 1);
}

// " 0" … " 9", "10" … "20".
std::string index_text(int n) {
  std::array<char, 12> buf{};
  const auto ende = std::to_chars(buf.data(), buf.data() + buf.size(), n).ptr;
  const std::string ziffern(buf.data(), ende);
  return n < 10 ? " " + ziffern : ziffern;
}

// A coefficient counts as zero for its colour when |c| <= 1e-12, the threshold included.
TColor koeffizient_farbe(const TFarbPalette& p, long double c) {
  return fabsl(c) <= null_schwelle ? p.farbe_null : p.farbe_y;
}

void koeffizienten_tabelle(const TZeichenKontext& k, const TAnalyseTabellen& t) {
  Zeichenflaeche& f = k.flaeche;
  const TAnzeigeZustand& z = k.zustand;
  f.text_out(tabelle_x, 10, "FOURIER-Koeffizienten zu  " + z.y_name + " ( t )");
  f.text_out(853, 28,
             z.xy_modus ? "n         a [ n ]              b [ n ]"
                        : "n      a [ n ] / A         b [ n ] / A");
  f.stift_farbe(k.palette.farbe_text);
  f.stift_breite(1);
  strich(f, 850, 45, 1000, 45);

  for (int n = 0; n <= 20; ++n) {
    f.text_out(tabelle_x, zeile_y(n), index_text(n));
  }
  for (int n = 0; n <= 20; ++n) {
    f.schrift_farbe(koeffizient_farbe(k.palette, t.a[n]));
    f.text_out(a_spalte_x, zeile_y(n), passend(koeffizient_format(t.a[n]), t.a[n], spalten_raum));
  }
  for (int n = 1; n <= 20; ++n) {
    f.schrift_farbe(koeffizient_farbe(k.palette, t.b[n]));
    f.text_out(b_spalte_x, zeile_y(n), passend(koeffizient_format(t.b[n]), t.b[n], spalten_raum));
  }
  f.schrift_farbe(k.palette.farbe_text);
}

void kennwerte_zeigen(const TZeichenKontext& k, const TAnalyseTabellen& t, const TKennwerte& kw,
                      bool keine_grundwelle) {
  Zeichenflaeche& f = k.flaeche;
  const TAnzeigeZustand& z = k.zustand;
  const std::string einheit = z.xy_modus ? "" : " A";
  f.text_out(kennwerte_x, 60, "Kennwerte von  " + z.y_name + " ( t )");
  f.stift_farbe(k.palette.farbe_text);
  f.stift_breite(1);
  strich(f, 678, 75, 786, 75);
  f.text_out(kennwerte_x, 85, "Effektivwert :");
  f.text_out(wert_x, 85, wert_im_raum(kw.effektivwert, wert_x, "", einheit));
  f.text_out(kennwerte_x, 100, "Gleichanteil :");
  f.text_out(wert_x, 100, wert_im_raum(t.a[0], wert_x, "", einheit));
  f.text_out(kennwerte_x, 115, "Klirrfaktor : ");
  f.text_out(
      wert_x, 115,
      keine_grundwelle ? std::string("ENTFÄLLT") : prozent_format(kw.klirrfaktor * 100) + "%");
}

// u(t) drives i(t): S in VA, P in W, Q in var.
void leistungen_zeigen(const TZeichenKontext& k, const TLeistungen& l) {
  Zeichenflaeche& f = k.flaeche;
  f.text_out(kennwerte_x, 155, "Umgesetzte Leistungen");
  strich(f, 678, 170, 797, 170);
  f.text_out(kennwerte_x, 180, wert_im_raum(l.S, kennwerte_x, "Scheinleistung S = ", " VA"));
  f.text_out(kennwerte_x, 195, wert_im_raum(l.P, kennwerte_x, "Wirkleistung     P = ", " W"));
  f.text_out(kennwerte_x, 210, wert_im_raum(l.Q, kennwerte_x, "Blindleistung    Q = ", " var"));
}

}  // namespace

std::string wert_im_raum(long double wert, int x, const std::string& vorn,
                         const std::string& einheit) {
  const int raum = tabellen_rand - x - text_breite(vorn) - text_breite(einheit);
  return vorn + passend(wert_format(wert), wert, raum) + einheit;
}

void koeffizienten_tabelle_zeigen(const TZeichenKontext& k, const TAnalyseTabellen& t) {
  koeffizienten_tabelle(k, t);
}

void tabelle_zeigen(const TZeichenKontext& k, const TAnalyseTabellen& t, const TKennwerte& kw,
                    Eingang eingang) {
  tabelle_zeigen(k, t, kw, leistungen_berechnen(t, kw, eingang),
                 ohne_grundwelle(k.zustand.kurve_nr));
}

void tabelle_zeigen(const TZeichenKontext& k, const TAnalyseTabellen& t, const TKennwerte& kw,
                    const TLeistungen& leistungen, bool keine_grundwelle) {
  koeffizienten_tabelle(k, t);
  kennwerte_zeigen(k, t, kw, keine_grundwelle);
  if (!k.zustand.xy_modus) {
    leistungen_zeigen(k, leistungen);
  }
}

}  // namespace fk
