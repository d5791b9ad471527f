#include "analysis/tabelle.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "analysis/dezimal.h"
#include "analysis/formel_zeichen.h"
#include "basis/sichtbar.h"
#include "basis/utf8.h"

namespace fk {

namespace {

std::string_view getrimmt(std::string_view t) {
  while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
  while (!t.empty() && (t.back() == ' ' || t.back() == '\t' || t.back() == '\r')) {
    t.remove_suffix(1);
  }
  return t;
}

// A field in double quotes, as spreadsheets write them ("-1,0"), without its quotes.
std::string_view ohne_anfuehrung(std::string_view feld) {
  if (feld.size() >= 2 && feld.front() == '"' && feld.back() == '"') {
    return getrimmt(feld.substr(1, feld.size() - 2));
  }
  return feld;
}

// The fields between separators; a separator inside double quotes belongs to its field.
std::vector<std::string_view> teilen(std::string_view t, char trenner) {
  std::vector<std::string_view> felder;
  std::size_t anfang = 0;
  bool in_anfuehrung = false;
  for (std::size_t i = 0; i <= t.size(); ++i) {
    if (i < t.size() && t[i] == '"') in_anfuehrung = !in_anfuehrung;
    if (i == t.size() || (t[i] == trenner && !in_anfuehrung)) {
      felder.push_back(ohne_anfuehrung(getrimmt(t.substr(anfang, i - anfang))));
      anfang = i + 1;
    }
  }
  return felder;
}

std::vector<std::string_view> an_leerraum_teilen(std::string_view t) {
  std::vector<std::string_view> felder;
  std::size_t i = 0;
  while (i < t.size()) {
    while (i < t.size() && (t[i] == ' ' || t[i] == '\t')) ++i;
    const std::size_t anfang = i;
    while (i < t.size() && t[i] != ' ' && t[i] != '\t') ++i;
    if (i > anfang) felder.push_back(t.substr(anfang, i - anfang));
  }
  return felder;
}

bool ist_ziffer(char c) { return c >= '0' && c <= '9'; }

enum class TZahlFehler { keiner, keine_zahl, zu_gross };

// [+−] digits [separator digits] [e [+−] digits]; a comma as separator only where allowed.
TZahlFehler zahl_lesen(std::string_view t, bool komma, long double& wert) {
  bool negativ = false;
  if (!t.empty() && (t.front() == '+' || t.front() == '-')) {
    negativ = t.front() == '-';
    t.remove_prefix(1);
  }
  std::size_t i = 0;
  int ziffern = 0, trenner = 0;
  while (i < t.size() && (ist_ziffer(t[i]) || t[i] == '.' || (komma && t[i] == ','))) {
    ist_ziffer(t[i]) ? ++ziffern : ++trenner;
    ++i;
  }
  if (ziffern == 0 || trenner > 1) return TZahlFehler::keine_zahl;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    int ex = 0;
    while (i < t.size() && ist_ziffer(t[i])) {
      ++i;
      ++ex;
    }
    if (ex == 0) return TZahlFehler::keine_zahl;
  }
  if (i != t.size()) return TZahlFehler::keine_zahl;
  const std::optional<long double> w = dezimal_wert(t);
  if (!w) return TZahlFehler::zu_gross;
  wert = negativ ? -*w : *w;
  return TZahlFehler::keiner;
}

// The fields of a line: a semicolon or a tab if there is one; else a comma where it splits the
// line into two numbers with decimal points; else blanks (a lone field with several commas is
// taken as comma-separated columns). Whether a comma may be the decimal separator.
std::vector<std::string_view> felder_der_zeile(std::string_view zeile, bool& komma) {
  komma = true;
  if (zeile.find(';') != std::string_view::npos) return teilen(zeile, ';');
  if (zeile.find('\t') != std::string_view::npos) return teilen(zeile, '\t');
  if (zeile.find(',') != std::string_view::npos) {
    std::vector<std::string_view> f = teilen(zeile, ',');
    if (zeile.front() == '"') return f;  // "-1,0","0,5": commas in quotes are decimal commas
    long double w = 0;
    const bool zwei_zahlen = f.size() == 2 && zahl_lesen(f[0], false, w) == TZahlFehler::keiner &&
                             zahl_lesen(f[1], false, w) == TZahlFehler::keiner;
    std::vector<std::string_view> leer = an_leerraum_teilen(zeile);
    if (zwei_zahlen || (leer.size() == 1 && f.size() > 2)) {
      komma = false;
      return f;
    }
    return leer;
  }
  return an_leerraum_teilen(zeile);
}

// A header names the columns: it does not begin like a number (in quotes or not).
bool sieht_wie_kopf_aus(std::string_view zeile) {
  if (zeile.front() == '"' && zeile.size() > 1) zeile.remove_prefix(1);
  const char c = zeile.front();
  return !(ist_ziffer(c) || c == '+' || c == '-' || c == '.' || c == ',');
}

// A text in UTF-16 after its byte order mark (FF FE little end first, FE FF big end first), as
// UTF-8; a lone surrogate becomes U+FFFD.
std::string aus_utf16(std::string_view t, bool klein_zuerst) {
  std::string aus;
  aus.reserve(t.size());
  const auto einheit = [&](std::size_t i) -> char32_t {
    const auto a = static_cast<unsigned char>(t[i]);
    const auto b = static_cast<unsigned char>(t[i + 1]);
    return klein_zuerst ? (a | (b << 8)) : ((a << 8) | b);
  };
  for (std::size_t i = 0; i + 1 < t.size(); i += 2) {
    char32_t z = einheit(i);
    if (z >= 0xD800 && z <= 0xDBFF && i + 3 < t.size()) {
      const char32_t tief = einheit(i + 2);
      if (tief >= 0xDC00 && tief <= 0xDFFF) {
        z = 0x10000 + ((z - 0xD800) << 10) + (tief - 0xDC00);
        i += 2;
      }
    }
    if (z >= 0xD800 && z <= 0xDFFF) z = 0xFFFD;
    utf8_anhaengen(aus, z);
  }
  return aus;
}

// The text as the reader takes it: UTF-8 (UTF-16 with its byte order mark converted, a UTF-8
// byte order mark dropped), every line end ("\n", "\r\n", a lone "\r") as "\n", the typeset
// minus as '-' and the Unicode spaces as ' '.
std::string vorbereitet(std::string_view inhalt) {
  std::string utf8;
  if (inhalt.substr(0, 2) == "\xFF\xFE" || inhalt.substr(0, 2) == "\xFE\xFF") {
    utf8 = aus_utf16(inhalt.substr(2), inhalt[0] == '\xFF');
    inhalt = utf8;
  } else if (inhalt.substr(0, 3) == "\xEF\xBB\xBF") {
    inhalt.remove_prefix(3);
  }
  std::string aus;
  aus.reserve(inhalt.size());
  for (std::size_t i = 0; i < inhalt.size();) {
    const char c = inhalt[i];
    if (c == '\r') {
      aus += '\n';
      i += i + 1 < inhalt.size() && inhalt[i + 1] == '\n' ? 2 : 1;
      continue;
    }
    if (static_cast<unsigned char>(c) < 0x80) {
      aus += c;
      ++i;
      continue;
    }
    const TZeichen z = zeichen_bei(inhalt, i);
    if (z.wert == typografisches_minus) {
      aus += '-';
    } else if (ist_leerraum(z.wert)) {
      aus += ' ';
    } else {
      aus.append(inhalt.substr(i, z.bytes));
    }
    i += z.bytes;
  }
  return aus;
}

}  // namespace

std::string tabellen_fehler_text(const TTabellenFehler& fehler) {
  if (fehler.zeile == 0) return fehler.meldung;
  return "Zeile " + std::to_string(fehler.zeile) + ": " + fehler.meldung;
}

std::optional<TTabelle> tabelle_lesen(std::string_view inhalt, TTabellenFehler& fehler) {
  if (inhalt.size() > tabelle_bytes_max) {
    fehler = {0, "Datei größer als 1 MB"};
    return std::nullopt;
  }
  const std::string text = vorbereitet(inhalt);
  inhalt = text;
  TTabelle t;
  bool kopf_gesehen = false;
  std::size_t zeilen_nr = 0;
  std::size_t vorige_zeile = 0;
  while (!inhalt.empty()) {
    const std::size_t ende = inhalt.find('\n');
    const std::string_view zeile = getrimmt(inhalt.substr(0, ende));
    inhalt.remove_prefix(ende == std::string_view::npos ? inhalt.size() : ende + 1);
    ++zeilen_nr;
    if (zeile.empty() || zeile.front() == '#') continue;
    bool komma = true;
    std::vector<std::string_view> felder = felder_der_zeile(zeile, komma);
    while (felder.size() > 2 && felder.back().empty()) felder.pop_back();  // "1;2;"
    long double werte[2] = {0, 0};
    bool komma_gelesen = false;
    std::string grund;
    if (felder.size() < 2) {
      grund = "nur eine Spalte, erwartet sind x und y";
    } else if (felder.size() > 2) {
      grund = "mehr als zwei Spalten";
    } else {
      for (int s = 0; s < 2 && grund.empty(); ++s) {
        const std::string_view feld = felder[static_cast<std::size_t>(s)];
        const TZahlFehler z = zahl_lesen(feld, komma, werte[s]);
        if (z == TZahlFehler::keiner && komma && feld.find(',') != std::string_view::npos) {
          komma_gelesen = true;
        }
        const std::string name = s == 0 ? "x" : "y";
        if (z == TZahlFehler::keine_zahl) {
          grund = feld.empty() ? name + " fehlt"
                               : name + " „" + sichtbar(feld.substr(0, 40)) + "“ ist keine Zahl";
        } else if (z == TZahlFehler::zu_gross) {
          grund = name + " „" + sichtbar(feld.substr(0, 40)) + "“ ist zu groß";
        }
      }
    }
    if (!grund.empty()) {
      if (!kopf_gesehen && t.x.empty() && sieht_wie_kopf_aus(zeile)) {
        kopf_gesehen = true;  // the header line
        t.kopfzeile = std::string(zeile);
        continue;
      }
      fehler = {zeilen_nr, grund};
      return std::nullopt;
    }
    if (!t.x.empty() && !(werte[0] > t.x.back())) {
      fehler = {zeilen_nr, "x = " + formel_x_text(werte[0]) +
                               " ist nicht größer als das x der Zeile " +
                               std::to_string(vorige_zeile) + " (x muss steigen)"};
      return std::nullopt;
    }
    if (std::fabs(werte[1]) > wert_max) {
      fehler = {zeilen_nr, "Werte zu groß für die Analyse bei x = " + formel_x_text(werte[0])};
      return std::nullopt;
    }
    if (t.x.size() == tabelle_punkte_max) {
      fehler = {zeilen_nr, "mehr als 10 000 Punkte"};
      return std::nullopt;
    }
    t.x.push_back(werte[0]);
    t.y.push_back(werte[1]);
    t.dezimalkomma = t.dezimalkomma || komma_gelesen;
    vorige_zeile = zeilen_nr;
  }
  if (t.x.size() < 2) {
    fehler = {0, t.x.empty() ? "keine Punkte in der Tabelle (mindestens 2)"
                             : "nur ein Punkt in der Tabelle (mindestens 2)"};
    return std::nullopt;
  }
  return t;
}

long double tabellen_wert(const TTabelle& t, long double x) {
  if (!(x > t.x.front())) return t.y.front();
  if (!(x < t.x.back())) return t.y.back();
  const auto k =
      static_cast<std::size_t>(std::upper_bound(t.x.begin(), t.x.end(), x) - t.x.begin()) - 1;
  // The share of the segment, not the slope: a step narrower than 1e-2466 would overflow it.
  const long double anteil = (x - t.x[k]) / (t.x[k + 1] - t.x[k]);
  return t.y[k] + (t.y[k + 1] - t.y[k]) * anteil;
}

TKennlinie tabellen_kennlinie(std::shared_ptr<const TTabelle> tabelle) {
  TKennlinie k;
  k.bruchstellen = tabelle->x;
  k.wert = [t = std::move(tabelle)](long double x) { return tabellen_wert(*t, x); };
  return k;
}

bool tabelle_verlassen(const TTabelle& t, const TAussteuerung& s) {
  return s.offset - s.amplitude < t.x.front() || s.offset + s.amplitude > t.x.back();
}

}  // namespace fk
