/*
 * Turns a formula's text or a table's text into an own characteristic, describes a table in words
 * and as a small picture, and words the refusals. The two command-line readers judge only whether
 * the text can be read; whether the drive suits the curve is a separate call to
 * eigene_aussteuerung_pruefen. A panel draft gets both checks in one go. A characteristic built
 * here holds either a formula or a table, and the later functions choose their path by which
 * pointer is set.
 */
#include "app/eigene_quelle.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "analysis/dezimal.h"
#include "app/startzustand.h"
#include "basis/sichtbar.h"
#include "datei/lesen.h"
#include "diagrams/tabellen_vorschau.h"
#include "surface/raster.h"

namespace fk {

std::shared_ptr<const TEigeneKennlinie> eigene_aus_formel(std::string_view text,
                                                          std::string& grund) {
  TFormelFehler f;
  std::optional<TFormel> formel = TFormel::lesen(text, f);
  if (!formel) {
    grund = "invalid formula '" + sichtbar(text) + "': " + formel_fehler_text(f);
    return nullptr;
  }
  auto eigene = std::make_shared<TEigeneKennlinie>();
  eigene->formel = std::make_shared<const TFormel>(std::move(*formel));
  return eigene;
}

std::shared_ptr<const TEigeneKennlinie> eigene_aus_tabellen_datei(const std::string& pfad,
                                                                  std::string& grund) {
  std::string inhalt;
  std::string warum;
  // The limit is one byte above the permitted size, so that a table of exactly the maximum length
  // can be told from a longer one.
  if (!datei_lesen(pfad, tabelle_bytes_max + 1, inhalt, warum)) {
    grund = "cannot read the table '" + sichtbar(pfad) + "': " + warum;
    return nullptr;
  }
  TTabellenFehler f;
  std::optional<TTabelle> t = tabelle_lesen(inhalt, f);
  if (!t) {
    grund = "invalid table '" + sichtbar(pfad) + "': " + tabellen_fehler_text(f);
    return nullptr;
  }
  auto eigene = std::make_shared<TEigeneKennlinie>();
  eigene->tabelle = std::make_shared<const TTabelle>(std::move(*t));
  // Only the part behind the last slash is kept as the name: "daten/d.csv" becomes "d.csv", and a
  // path without a slash stays whole.
  const std::size_t schraeg = pfad.find_last_of('/');
  eigene->tabellen_name = schraeg == std::string::npos ? pfad : pfad.substr(schraeg + 1);
  return eigene;
}

TEigenerEntwurf eigener_entwurf(bool tabelle, std::string_view name, std::string_view text,
                                const TAussteuerung& s, TGaussVorrat* vorrat) {
  TEigenerEntwurf e;
  auto eigene = std::make_shared<TEigeneKennlinie>();
  if (tabelle) {
    TTabellenFehler f;
    std::optional<TTabelle> t = tabelle_lesen(text, f);  // more than 1 MB refused there
    if (!t) {
      e.zeile = f.zeile;
      e.meldung = tabellen_fehler_text(f);
      return e;
    }
    eigene->tabelle = std::make_shared<const TTabelle>(std::move(*t));
    eigene->tabellen_name = std::string(name);
  } else {
    TFormelFehler f;
    std::optional<TFormel> formel = TFormel::lesen(text, f);
    if (!formel) {
      e.position = f.position;
      e.meldung = formel_fehler_text(f);
      return e;
    }
    eigene->formel = std::make_shared<const TFormel>(std::move(*formel));
  }
  // Reading has shown only that the text is well formed; this asks whether the curve can take the
  // drive. A table refused here keeps zeile at 0, because the fault belongs to no single line. The
  // curve is handed over only after this check, so a draft with a message never carries one.
  if (const std::optional<TFormelFehler> f = eigene_pruefen(*eigene, s, vorrat)) {
    e.position = f->position;
    e.meldung = formel_fehler_text(*f);
    return e;
  }
  e.kennlinie = std::move(eigene);
  return e;
}

std::string tabellen_befund(const TEigeneKennlinie& k, const TAussteuerung& s) {
  // The curve must hold a table with at least one point, as the pointer and the ends are used
  // unchecked. The x range is simply the first and last point, which relies on the points being in
  // order of x; y may rise and fall, so its extremes are searched for.
  const TTabelle& t = *k.tabelle;
  const auto [y_min, y_max] = std::minmax_element(t.y.begin(), t.y.end());
  std::string text = k.tabellen_name.empty() ? "Tabelle" : "Tabelle „" + k.tabellen_name + "“";
  text += ": " + std::to_string(t.x.size()) + " Punkte, x von " + formel_x_text(t.x.front()) +
          " bis " + formel_x_text(t.x.back()) + ", y von " + formel_x_text(*y_min) + " bis " +
          formel_x_text(*y_max);
  if (!t.kopfzeile.empty()) {
    // At most 40 bytes of it, cut before a character, not within one.
    std::size_t ende = std::min<std::size_t>(t.kopfzeile.size(), 40);
    // UTF-8 continuation bytes have the form 10xxxxxx. If a two-byte character occupies bytes 39
    // and 40, the cut at 40 would split it, so ende steps back to 39 and the character is left out
    // whole.
    while (ende < t.kopfzeile.size() &&
           (static_cast<unsigned char>(t.kopfzeile[ende]) & 0xC0) == 0x80) {
      --ende;
    }
    text += "; Kopfzeile „" + sichtbar(std::string_view(t.kopfzeile).substr(0, ende)) +
            (ende < t.kopfzeile.size() ? "…" : "") + "“ übersprungen";
  }
  if (t.dezimalkomma) text += "; Dezimalkomma";
  if (tabelle_verlassen(t, s)) {
    text += "; die Aussteuerung reicht über die Tabelle hinaus, dort gelten ihre Endwerte";
  }
  return text + ".";
}

TVorschauBild tabellen_vorschau_bild(const TEigeneKennlinie& k) {
  TVorschauBild b;
  if (!k.tabelle) return b;
  RasterFlaeche f(vorschau_breite, vorschau_hoehe);
  tabellen_vorschau(f, *k.tabelle);
  b.breite = vorschau_breite;
  b.hoehe = vorschau_hoehe;
  // The pixels are copied because the raster surface is local and ends with this function.
  b.pixel.assign(f.pixel(), f.pixel() + vorschau_breite * vorschau_hoehe);
  return b;
}

std::string eigene_aussteuerung_pruefen(const TEigeneKennlinie& k, const TAussteuerung& s) {
  const std::optional<TFormelFehler> f = eigene_pruefen(k, s);
  if (!f) {
    return {};
  }
  const std::string was = k.formel ? "formula '" + sichtbar(k.formel->text()) + "'"
                                   : "table '" + sichtbar(k.tabellen_name) + "'";
  // The limits named are B − A and B + A: A = 0.5 with B = 0.2 gives −0.3 to 0.7.
  return was + " cannot be driven from " + kurze_zahl(s.offset - s.amplitude) + " to " +
         kurze_zahl(s.offset + s.amplitude) + ": " + formel_fehler_text(*f);
}

}  // namespace fk
