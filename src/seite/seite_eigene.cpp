// The page's panel "Eigene Kennlinie": a formula or a table checked as the user types or loads
// it, accepted as curve 16, and a table's points in the address's fragment.
#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "analysis/dezimal.h"
#include "app/eigene_quelle.h"
#include "app/kurventitel.h"
#include "app/startzustand.h"
#include "app/zustandsoptionen.h"
#include "ausgabe/analyse_ausgabe.h"
#include "results/wissenschaftlich.h"
#include "seite/seite.h"

namespace fk {

namespace {

// The most a table's points take in the fragment; a larger table is not put there.
constexpr std::size_t tabellen_punkte_max = 2048;

std::string fehler_json(std::size_t position, std::size_t zeile, const std::string& meldung) {
  return "{\"ok\":false,\"position\":" + std::to_string(position) +
         ",\"zeile\":" + std::to_string(zeile) + ",\"meldung\":" + json_zeichenkette(meldung) + "}";
}

// The shortest plain decimal ("0.25", "-3", "1.5e-12" only where plain would be long) that
// reads back as exactly `x` with the table's reader; empty where none of up to 19 significant
// digits does.
std::string punkt_zahl(long double x) {
  for (int nachkomma = 0; nachkomma <= 18; ++nachkomma) {
    const std::string w = wissenschaftlich(x, nachkomma);  // "-1.25e-01"
    const bool negativ = w.front() == '-';
    const std::size_t e = w.find('e');
    const int exponent = std::stoi(w.substr(e + 1));
    std::string ziffern;
    for (std::size_t i = negativ ? 1 : 0; i < e; ++i) {
      if (w[i] != '.') ziffern += w[i];
    }
    const std::string betrag = w.substr(negativ ? 1 : 0);
    const std::optional<long double> zurueck = dezimal_wert(betrag);
    if (!zurueck || (negativ ? -*zurueck : *zurueck) != x) continue;
    if (exponent < -6 || exponent > 12) return w;
    std::string ganz, bruch;
    if (exponent >= 0) {
      ziffern.resize(std::max(ziffern.size(), static_cast<std::size_t>(exponent) + 1), '0');
      ganz = ziffern.substr(0, static_cast<std::size_t>(exponent) + 1);
      bruch = ziffern.substr(static_cast<std::size_t>(exponent) + 1);
    } else {
      ganz = "0";
      bruch = std::string(static_cast<std::size_t>(-exponent - 1), '0') + ziffern;
    }
    while (!bruch.empty() && bruch.back() == '0') bruch.pop_back();
    const std::string s = bruch.empty() ? ganz : ganz + "." + bruch;
    return (negativ && s != "0" ? "-" : "") + s;
  }
  return {};
}

// The table's points as "x1,y1;x2,y2;…" in `text`.
std::string als_text(std::string_view punkte) {
  std::string t(punkte);
  for (char& c : t) {
    if (c == ';') c = '\n';
  }
  return t;
}

// The table's points as the fragment holds them; empty where they take more than
// tabellen_punkte_max bytes or do not read back as the very same points.
std::string tabellen_punkte(const TTabelle& t) {
  std::string s;
  for (std::size_t i = 0; i < t.x.size(); ++i) {
    const std::string x = punkt_zahl(t.x[i]);
    const std::string y = punkt_zahl(t.y[i]);
    if (x.empty() || y.empty()) return {};
    s += (i == 0 ? "" : ";") + x + "," + y;
    if (s.size() > tabellen_punkte_max) return {};
  }
  // Read back as the fragment will be read: the very same points, or nothing.
  TTabellenFehler f;
  const std::optional<TTabelle> zurueck = tabelle_lesen(als_text(s), f);
  if (!zurueck || zurueck->x != t.x || zurueck->y != t.y) return {};
  return s;
}

// As a link keeps a value: letters, digits and - _ . ! ~ * ' ( ) as they are, every other byte
// of the UTF-8 text as %XX.
std::string prozent_kodiert(std::string_view text) {
  constexpr std::string_view frei = "-_.!~*'()";
  constexpr char hex[] = "0123456789ABCDEF";
  std::string s;
  for (const char c : text) {
    const auto b = static_cast<unsigned char>(c);
    if ((b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') ||
        frei.find(c) != std::string_view::npos) {
      s += c;
    } else {
      s += '%';
      s += hex[b >> 4];
      s += hex[b & 15];
    }
  }
  return s;
}

}  // namespace

bool TSeite::eigene_gezeigt() const {
  return programm_.zustand().kurve_nr == eigene_kurve_nr && programm_.eigene_kennlinie();
}

std::shared_ptr<const TEigeneKennlinie> TSeite::eigene_lesen(bool tabelle, std::string_view name,
                                                             std::string_view text,
                                                             std::string& antwort) const {
  TEigenerEntwurf e = lauf_.eigene_entwurf(tabelle, name, text);
  if (!e.kennlinie) {
    antwort = fehler_json(e.position, e.zeile, e.meldung);
  } else if (tabelle) {
    antwort = "{\"ok\":true,\"befund\":" +
              json_zeichenkette(tabellen_befund(*e.kennlinie, programm_.aussteuerung())) + "}";
  } else {
    antwort = "{\"ok\":true}";
  }
  return std::move(e.kennlinie);
}

std::string TSeite::tabellen_vorschau() const {
  return "{\"breite\":" + std::to_string(vorschau_breite_) +
         ",\"hoehe\":" + std::to_string(vorschau_hoehe_) + "}";
}

std::string TSeite::eigene_pruefen(bool tabelle, std::string_view name, std::string_view text) {
  std::string antwort;
  const std::shared_ptr<const TEigeneKennlinie> k = eigene_lesen(tabelle, name, text, antwort);
  const TVorschauBild b = k ? tabellen_vorschau_bild(*k) : TVorschauBild{};
  vorschau_breite_ = b.breite;
  vorschau_hoehe_ = b.hoehe;
  argb_nach_rgba(b.pixel.data(), b.pixel.size(), vorschau_rgba_);
  return antwort;
}

std::string TSeite::eigene_annehmen(bool tabelle, std::string_view name, std::string_view text) {
  std::string antwort;
  std::shared_ptr<const TEigeneKennlinie> eigene = eigene_lesen(tabelle, name, text, antwort);
  if (!eigene) return antwort;
  if (lauf_.eigene_kennlinie(std::move(eigene)) == TNachKlick::nichts) {
    return fehler_json(0, 0, "Die Kennlinie kann nicht übernommen werden.");
  }
  return antwort;
}

std::string TSeite::eigener_eintrag() const {
  return fk::eigener_eintrag(programm_.eigene_kennlinie().get());
}

std::string TSeite::zustand_tabelle(std::string_view name, std::string_view text, bool punkte) {
  if (punkte) {
    for (const char c : text) {
      const bool erlaubt = (c >= '0' && c <= '9') || c == '.' || c == ',' || c == ';' || c == '-' ||
                           c == '+' || c == 'e' || c == 'E';
      if (!erlaubt) return "invalid table points";
    }
    if (text.size() > tabellen_punkte_max) return "too many table points";
  }
  if (start_.tabelle) return "a second table";
  TTabellenFehler f;
  std::optional<TTabelle> t = text.size() > tabelle_bytes_max
                                  ? std::nullopt
                                  : tabelle_lesen(punkte ? als_text(text) : std::string(text), f);
  if (!t) return "invalid table: " + tabellen_fehler_text(f);
  auto eigene = std::make_shared<TEigeneKennlinie>();
  eigene->tabelle = std::make_shared<const TTabelle>(std::move(*t));
  eigene->tabellen_name = std::string(name);
  start_.tabelle = std::string(name);
  start_.eigene = std::move(eigene);
  return {};
}

std::string TSeite::fragment() const {
  std::string f;
  for (const auto& [schluessel, wert] :
       fragment_teile(startzustand_von(programm_, lauf_.ergebnisse_gezeigt()))) {
    f += (f.empty() ? "" : "&") + std::string(schluessel) + "=" + prozent_kodiert(wert);
    // A table too large for the link keeps only its name; this browser's kept table of that
    // name serves it.
    if (schluessel == "tabname") {
      const std::string punkte = tabellen_punkte(*programm_.eigene_kennlinie()->tabelle);
      if (!punkte.empty()) f += "&tabelle=" + punkte;
    }
  }
  return f;
}

}  // namespace fk
