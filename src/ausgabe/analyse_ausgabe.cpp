/*
 * Analyses a characteristic under a given input and drive and writes the result as JSON, CSV or
 * German plain text. A built-in curve at the default drive goes through the sampled tables; other
 * valid drives and own characteristics go through the analysis of the true output, whose values
 * are copied into the same fields. The three writers therefore read one TAnalyseErgebnis without
 * knowing which way it came. They only format it, and tell a missing value by an empty optional or
 * a non-finite number.
 */
#include "ausgabe/analyse_ausgabe.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "analysis/kennlinie.h"
#include "analysis/koeffizienten.h"
#include "analysis/wahre_analyse.h"
#include "model/anzeige.h"
#include "model/kurven.h"
#include "results/eingangstext.h"
#include "results/wissenschaftlich.h"
#include "results/zahlenformat.h"

namespace fk {

namespace {

// The text output and the JSON's panel part stop at this order, while the full coefficient lists
// run to n_ordnung_max.
constexpr int tafel_ordnungen = 20;  // the results panel shows n = 0..20

std::uint8_t nr(int kurve) { return static_cast<std::uint8_t>(kurve); }

// The panel shows no distortion factor for an output without a fundamental: at the default
// drive the even curves, at any other drive where the true output has none.
bool keine_grundwelle(const TAnalyseErgebnis& e) {
  // The rule by curve number holds only for a built-in curve at the default drive. An own
  // characteristic is judged by its computed result even at A = 1, B = 0, because its number says
  // nothing about its shape. In that case klirr_grundwelle must be filled before this is asked.
  return e.aussteuerung.ist_standard() && !e.eigene ? ohne_grundwelle(nr(e.kurve))
                                                    : !e.klirr_grundwelle;
}

// Gives the number without a percent sign, or the word in its place; a caller that adds the sign
// has to ask keine_grundwelle first.
std::string klirrfaktor_zahl(const TAnalyseErgebnis& e) {
  if (keine_grundwelle(e)) {
    return "ENTFÄLLT";
  }
  return prozent_format(e.kennwerte.klirrfaktor * 100);
}

// 21 significant digits: enough for a long double to survive the round trip. JSON has no NaN
// or infinity; they would be written as null.
std::string json_zahl(long double x) {
  if (!std::isfinite(x)) {
    return "null";
  }
  return wissenschaftlich(x, 20);
}

std::string json_ganzzahl(int n) {
  // The longest int of 32 bits, "-2147483648", takes 11 characters, so the conversion cannot run
  // out of room and its error code is not looked at.
  char puffer[16];
  const auto r = std::to_chars(puffer, puffer + sizeof puffer, n);
  return std::string(puffer, r.ptr);
}

// The texts written here are ASCII or UTF-8 without quotes, backslashes or control characters.
std::string json_text(std::string_view s) { return "\"" + std::string(s) + "\""; }

// A text as one CSV field: in quotes, a quote doubled.
std::string csv_zeichenkette(std::string_view s) {
  // Inside the quotes commas and line breaks need no treatment; only a quote would end the field
  // early, so a"b becomes "a""b".
  std::string aus = "\"";
  for (const char z : s) {
    aus += z;
    if (z == '"') aus += '"';
  }
  return aus + "\"";
}

// Collects the fields of one indented JSON object. Values are inserted as they are, so they must
// already be JSON: a number, null, a quoted text, a list or another finished object. A nested
// object is given its parent's field indentation, which places its closing brace under the field's
// name.
class JsonObjekt {
 public:
  explicit JsonObjekt(std::string einzug) : einzug_(std::move(einzug)) {}
  void feld(std::string_view name, const std::string& wert) {
    // The opening brace is written together with the first field, so an object needs at least one
    // field before fertig is called.
    text_ += (text_.empty() ? "{\n" : ",\n") + einzug_ + "  " + json_text(name) + ": " + wert;
  }
  std::string fertig() const { return text_ + "\n" + einzug_ + "}"; }

 private:
  std::string einzug_;
  std::string text_;
};

// Both bounds are included, and a range with bis below von gives "[]". The element function must
// return a std::string holding finished JSON.
template <class F>
std::string json_liste(int von, int bis, F element) {
  std::string s = "[";
  for (int n = von; n <= bis; ++n) {
    s += (n > von ? ", " : "") + element(n);
  }
  return s + "]";
}

// The values are texts, formatted as on the panel, because the distortion may be a word instead of
// a number. The list b starts at order 1 here, so its first entry is b[1], unlike the full list,
// which keeps a place for b[0].
std::string tafel_json(const TAnalyseErgebnis& e) {
  const TAnalyseTabellen& t = e.tabellen;
  JsonObjekt tafel("  ");
  tafel.feld("a", json_liste(0, tafel_ordnungen,
                             [&](int n) { return json_text(koeffizient_format(t.a[n])); }));
  tafel.feld("b", json_liste(1, tafel_ordnungen,
                             [&](int n) { return json_text(koeffizient_format(t.b[n])); }));
  tafel.feld("rms", json_text(wert_format(e.kennwerte.effektivwert)));
  tafel.feld("dc", json_text(wert_format(t.a[0])));
  tafel.feld("distortion", json_text(klirrfaktor_zahl(e)));
  if (!e.xy) {
    tafel.feld("S", json_text(wert_format(e.leistungen.S)));
    tafel.feld("P", json_text(wert_format(e.leistungen.P)));
    tafel.feld("Q", json_text(wert_format(e.leistungen.Q)));
  }
  return tafel.fertig();
}

std::string zeile(std::string_view links, std::string_view rechts) {
  return std::string(links) + std::string(rechts) + "\n";
}

std::string rechts(std::string s, std::size_t breite) {
  // The width counts bytes, so the columns line up only for ASCII text; a text that is already
  // wider is returned whole, not cut.
  if (s.size() < breite) {
    s.insert(0, breite - s.size(), ' ');
  }
  return s;
}

// The true output's coefficients and characteristic values, as the results and files give them.
void wahre_werte_uebernehmen(TAnalyseErgebnis& e, const TWahreAnalyse& w) {
  tabellen_zuruecksetzen(e.tabellen, n_abtast_max);
  for (int n = 0; n <= n_ordnung_max; ++n) {
    e.tabellen.a[n] = w.a[n];
    e.tabellen.b[n] = w.b[n];
  }
  e.kennwerte = {w.effektivwert, w.klirrfaktor};
  e.leistungen = {w.leistungen.S, w.leistungen.P, w.leistungen.Q};
  e.klirr_grundwelle = w.thd;
  // The residual after DC and fundamental, integrated directly.
  if (w.thd) {
    e.klirrfaktor_genau = w.klirrfaktor;
  }
  e.aufteilung = {w.leistungen.lambda, w.leistungen.Q1, w.leistungen.D};
}

}  // namespace

std::string json_zeichenkette(std::string_view s) {
  static constexpr char hex[] = "0123456789abcdef";
  std::string aus = "\"";
  for (const char z : s) {
    // Where char is signed, a UTF-8 byte such as 0xC3 would be negative, pass the test below 0x20
    // and index before the start of the hex table. As unsigned it falls through and is copied
    // unchanged.
    const auto c = static_cast<unsigned char>(z);
    if (z == '"' || z == '\\') {
      aus += '\\';
      aus += z;
    } else if (c < 0x20) {
      aus += "\\u00";
      aus += hex[c >> 4];
      aus += hex[c & 0xF];
    } else {
      aus += z;
    }
  }
  return aus + "\"";
}

TAnalyseErgebnis analyse_ausfuehren(int kurve, Eingang eingang, bool xy,
                                    const TAussteuerung& aussteuerung) {
  TAnalyseErgebnis e;
  e.kurve = kurve;
  e.eingang = eingang;
  e.xy = xy;
  // A drive that is not valid, or for which the analysis gives nothing, falls through to the
  // sampled way below.
  if (!aussteuerung.ist_standard() && aussteuerung_gueltig(aussteuerung)) {
    TGaussVorrat vorrat;
    const std::optional<TWahreAnalyse> w =
        wahre_analyse(kennlinie_der_kurve(nr(kurve)), eingang, aussteuerung, vorrat);
    if (w) {
      // The drive is recorded only once its analysis has succeeded. On the sampled way the field
      // keeps its start value, so the output names the drive that was really computed.
      e.aussteuerung = aussteuerung;
      wahre_werte_uebernehmen(e, *w);
      return e;
    }
  }
  // The steps build on one another in the same tables: the samples of the output first, then the
  // coefficients and characteristic values from them, then the powers from both.
  tabellen_zuruecksetzen(e.tabellen, n_abtast_max);
  ausgang_abtasten(e.tabellen, nr(kurve), eingang);
  e.kennwerte = koeffizienten_berechnen(e.tabellen, nr(kurve), eingang, n_abtast_max);
  e.leistungen = leistungen_berechnen(e.tabellen, e.kennwerte, eingang);
  e.klirr_grundwelle = klirr_bezogen_auf_grundwelle(e.tabellen);
  const TAnalyseTabellen& t = e.tabellen;
  // A curve without a fundamental keeps klirrfaktor_genau empty, in line with the panel's word for
  // it.
  if (!keine_grundwelle(e)) {
    e.klirrfaktor_genau =
        klirrfaktor_aus_kennwerten(e.kennwerte.effektivwert, t.a[0], t.a[1], t.b[1]);
    if (nr(kurve) == 2 || nr(kurve) == 7) {
      // Their RMS value comes from the 200 coefficients: the true output's factor instead, its
      // residual after DC and fundamental integrated directly. (Curves 9 and 15 keep the
      // sampled polygon's, as their coefficients and RMS value in the files do.)
      TGaussVorrat vorrat;
      const std::optional<TWahreAnalyse> w =
          wahre_analyse(kennlinie_der_kurve(nr(kurve)), eingang, TAussteuerung{}, vorrat);
      // If the direct analysis gives nothing, the factor computed from the characteristic values
      // above stays in place.
      if (w) e.klirrfaktor_genau = w->klirrfaktor;
    }
  }
  e.aufteilung = leistungen_aufteilen(e.leistungen, t.a[1], t.b[1], eingang, 1);
  return e;
}

std::optional<TAnalyseErgebnis> analyse_ausfuehren_eigen(
    std::shared_ptr<const TEigeneKennlinie> eigene, Eingang eingang, bool xy,
    const TAussteuerung& aussteuerung) {
  TGaussVorrat vorrat;
  // The pointer is dereferenced at once, so the caller must pass a characteristic that exists.
  // Unlike a built-in curve, an own one has no sampled way to fall back on, and a failed analysis
  // returns nothing.
  const std::optional<TWahreAnalyse> w = eigene_analyse(*eigene, eingang, aussteuerung, vorrat);
  if (!w) return std::nullopt;
  TAnalyseErgebnis e;
  e.kurve = eigene_kurve_nr;
  e.eingang = eingang;
  e.xy = xy;
  e.aussteuerung = aussteuerung;
  wahre_werte_uebernehmen(e, *w);
  // Must stand before the move in the next step, which leaves the parameter null. For a formula
  // the flag is false, as there is no table to go beyond.
  e.tabelle_verlassen = eigene->tabelle && tabelle_verlassen(*eigene->tabelle, aussteuerung);
  e.eigene = std::move(eigene);
  return e;
}

std::string analyse_als_json(const TAnalyseErgebnis& e) {
  const TAnalyseTabellen& t = e.tabellen;
  JsonObjekt o("");
  o.feld("curve", json_ganzzahl(e.kurve));
  o.feld("input", json_text(e.eingang == Eingang::sinus ? "sin" : "cos"));
  o.feld("labels", json_text(e.xy ? "xy" : "ui"));
  o.feld("amplitude", json_zahl(e.aussteuerung.amplitude));
  o.feld("offset", json_zahl(e.aussteuerung.offset));
  // A built-in curve writes none of these fields. A table's points are included, so the analysed
  // characteristic can be rebuilt from the file alone.
  if (e.eigene && e.eigene->formel) {
    o.feld("formula", json_zeichenkette(e.eigene->formel->text()));
  } else if (e.eigene && e.eigene->tabelle) {
    const TTabelle& tab = *e.eigene->tabelle;
    const int letzter = static_cast<int>(tab.x.size()) - 1;
    JsonObjekt p("  ");
    p.feld("file", json_zeichenkette(e.eigene->tabellen_name));
    p.feld("x", json_liste(0, letzter,
                           [&](int k) { return json_zahl(tab.x[static_cast<std::size_t>(k)]); }));
    p.feld("y", json_liste(0, letzter,
                           [&](int k) { return json_zahl(tab.y[static_cast<std::size_t>(k)]); }));
    o.feld("table", p.fertig());
    o.feld("table_left", e.tabelle_verlassen ? "true" : "false");
  }
  o.feld("a", json_liste(0, n_ordnung_max, [&](int n) { return json_zahl(t.a[n]); }));
  // The null for order 0 keeps position and order equal: b[n] stands at index n, as in the list a.
  o.feld("b", json_liste(0, n_ordnung_max,
                         [&](int n) { return n == 0 ? std::string("null") : json_zahl(t.b[n]); }));
  o.feld("rms", json_zahl(e.kennwerte.effektivwert));
  o.feld("dc", json_zahl(t.a[0]));
  // The field is written even when there is no value, so a reader finds the same keys for each
  // drive of a curve; only the labelling decides whether the powers appear.
  o.feld("distortion", e.klirrfaktor_genau ? json_zahl(*e.klirrfaktor_genau) : "null");
  o.feld("thd_fundamental", e.klirr_grundwelle ? json_zahl(*e.klirr_grundwelle) : "null");
  if (!e.xy) {
    JsonObjekt p("  ");
    p.feld("S", json_zahl(e.leistungen.S));
    p.feld("P", json_zahl(e.leistungen.P));
    p.feld("Q", json_zahl(e.leistungen.Q));
    p.feld("lambda", e.aufteilung.lambda ? json_zahl(*e.aufteilung.lambda) : "null");
    p.feld("Q1", json_zahl(e.aufteilung.Q1));
    p.feld("D", json_zahl(e.aufteilung.D));
    o.feld("power", p.fertig());
  }
  o.feld("panel", tafel_json(e));
  return o.fertig() + "\n";
}

// The rows come in blocks of different width: n, a and b first, then a name with one value, and
// for a table its points as a name with x and y. A reader has to go by the first field.
std::string analyse_als_csv(const TAnalyseErgebnis& e) {
  const TAnalyseTabellen& t = e.tabellen;
  // A value JSON writes as null (b[0], a non-finite number) is an empty field here.
  const auto feld = [](long double x) { return std::isfinite(x) ? json_zahl(x) : std::string(); };
  std::string s = "n,a,b\n";
  for (int n = 0; n <= n_ordnung_max; ++n) {
    // Order 0 still ends in a comma, so the row keeps its three fields with the last one empty.
    s += json_ganzzahl(n) + "," + feld(t.a[n]) + "," + (n == 0 ? "" : feld(t.b[n])) + "\n";
  }
  const auto kennwert = [&](std::string_view name, long double x) {
    s += std::string(name) + "," + feld(x) + "\n";
  };
  kennwert("rms", e.kennwerte.effektivwert);
  kennwert("dc", t.a[0]);
  // Where JSON writes null for a missing optional value, its row is left out here altogether.
  if (e.klirrfaktor_genau) {
    kennwert("distortion", *e.klirrfaktor_genau);
  }
  if (e.klirr_grundwelle) {
    kennwert("thd_fundamental", *e.klirr_grundwelle);
  }
  if (!e.xy) {
    kennwert("S", e.leistungen.S);
    kennwert("P", e.leistungen.P);
    kennwert("Q", e.leistungen.Q);
    if (e.aufteilung.lambda) {
      kennwert("lambda", *e.aufteilung.lambda);
    }
    kennwert("Q1", e.aufteilung.Q1);
    kennwert("D", e.aufteilung.D);
  }
  kennwert("amplitude", e.aussteuerung.amplitude);
  kennwert("offset", e.aussteuerung.offset);
  if (e.eigene && e.eigene->formel) {
    s += "formula," + csv_zeichenkette(e.eigene->formel->text()) + "\n";
  } else if (e.eigene && e.eigene->tabelle) {
    const TTabelle& tab = *e.eigene->tabelle;
    s += "table_file," + csv_zeichenkette(e.eigene->tabellen_name) + "\n";
    s += std::string("table_left,") + (e.tabelle_verlassen ? "true" : "false") + "\n";
    // The points keep the table's order, one to a row under the same name, so the number of such
    // rows is the number of points.
    for (std::size_t k = 0; k < tab.x.size(); ++k) {
      s += "table_point," + feld(tab.x[k]) + "," + feld(tab.y[k]) + "\n";
    }
  }
  return s;
}

std::string analyse_als_text(const TAnalyseErgebnis& e) {
  const TAnalyseTabellen& t = e.tabellen;
  const TBezeichnungen& namen = bezeichnungen_fuer(e.xy);
  const std::string einheit = e.xy ? "" : " / A";
  const std::string eingang = eingang_text(e.xy, e.eingang, e.aussteuerung);
  std::string kennlinie;
  if (e.eigene) {
    kennlinie =
        "16. Eigene Kennlinie: " + (e.eigene->formel ? "y = " + e.eigene->formel->text()
                                                     : "Tabelle " + e.eigene->tabellen_name);
    if (e.tabelle_verlassen) kennlinie += " (Aussteuerung reicht über die Tabelle hinaus)";
  } else {
    // The texts are indexed from 0, so curve 1 is entry 0. An own characteristic has to be handled
    // before this.
    std::string_view k = kurven_texte[static_cast<std::size_t>(e.kurve - 1)];
    // Removes the blanks in front of the curve's text. The text must contain something besides
    // blanks, or the search returns npos and the removal would exceed its length.
    k.remove_prefix(k.find_first_not_of(' '));
    kennlinie = std::string(k);
  }

  std::string s;
  s += zeile("Kennlinie    ", kennlinie);
  s += zeile("Eingang      ", eingang);
  s += "\n";
  s += zeile("FOURIER-Koeffizienten zu  ", std::string(namen.y_name) + " ( t )");
  // Columns right-aligned, so the mantissas line up whatever the sign.
  s += zeile(rechts(" n", 3) + rechts("a [ n ]" + einheit, 15), rechts("b [ n ]" + einheit, 15));
  for (int n = 0; n <= tafel_ordnungen; ++n) {
    const std::string links = rechts(json_ganzzahl(n), 3) + rechts(koeffizient_format(t.a[n]), 15);
    // The line for n = 0 ends after its a column, since a sine term of order 0 does not exist.
    s += zeile(links, n == 0 ? "" : rechts(koeffizient_format(t.b[n]), 15));
  }
  const std::string a = e.xy ? "" : " A";
  s += "\n";
  s += zeile("Kennwerte von  ", std::string(namen.y_name) + " ( t )");
  s += zeile("Effektivwert : ", wert_format(e.kennwerte.effektivwert) + a);
  s += zeile("Gleichanteil : ", wert_format(t.a[0]) + a);
  const std::string klirr = klirrfaktor_zahl(e);
  // The percent sign follows only a number; an output without a fundamental shows the bare word.
  s += zeile("Klirrfaktor :  ", keine_grundwelle(e) ? klirr : klirr + "%");
  // With x and y labels the quantities are not a voltage and a current, so neither powers nor
  // units are given.
  if (!e.xy) {
    s += "\n";
    s += "Umgesetzte Leistungen\n";
    s += zeile("Scheinleistung S = ", wert_format(e.leistungen.S) + " VA");
    s += zeile("Wirkleistung     P = ", wert_format(e.leistungen.P) + " W");
    s += zeile("Blindleistung    Q = ", wert_format(e.leistungen.Q) + " var");
  }
  return s;
}

}  // namespace fk
