#include "export/bild_export.h"

#include <functional>

#include "app/programm.h"

namespace fk {

namespace {

using Klick = std::function<void(TProgramm&)>;

// Every one of these ends with a full redraw cycle. A curve or phase is clicked whenever it is
// given, even when it is the start value: the redraw after a click starts with the pen the
// previous picture left, as it does at the window.
std::vector<Klick> klicks(const TExportOptionen& o) {
  std::vector<Klick> k;
  k.emplace_back([](TProgramm& p) { p.starten(); });
  if (o.kurve) {
    k.emplace_back([nr = *o.kurve](TProgramm& p) { p.kenn_click(nr - 1); });
  }
  if (o.eingang) {
    k.emplace_back(
        [item = *o.eingang == Eingang::sinus ? 0 : 1](TProgramm& p) { p.x_click(item); });
  }
  if (!o.aussteuerung().ist_standard()) {
    k.emplace_back([s = o.aussteuerung()](TProgramm& p) { p.aussteuerung_setzen(s); });
  }
  // The own characteristic is taken after the drive, as the user accepts it in its panel.
  if (o.eigene) {
    k.emplace_back([e = o.eigene](TProgramm& p) { p.eigene_kennlinie_setzen(e); });
  }
  if (o.xy) {
    k.emplace_back([](TProgramm& p) { p.B_xyClick(); });
  }
  if (o.invertieren) {
    k.emplace_back([](TProgramm& p) { p.invertieren_click(); });
  }
  if (o.mono) {
    k.emplace_back([](TProgramm& p) { p.B_swClick(); });
  }
  if (o.ausgang_verbergen) {
    k.emplace_back([](TProgramm& p) { p.B_yClick(); });
  }
  if (o.db) {
    k.emplace_back([](TProgramm& p) { p.B_dbClick(); });
  }
  return k;
}

}  // namespace

std::vector<TOperation> bild_operationen(const TExportOptionen& o) {
  AufzeichnungsFlaeche flaeche;
  TProgramm programm(flaeche);
  const std::vector<Klick> k = klicks(o);
  for (std::size_t i = 0; i < k.size(); ++i) {
    // The last click's redraw cycle wipes out everything before it.
    if (i + 1 == k.size()) {
      flaeche.leeren();
    }
    k[i](programm);
  }
  for (const Ueberlagerung u : o.ueberlagerungen) {
    if (u == Ueberlagerung::ergebnisse) {
      programm.koeff();
    } else {
      programm.konstruktion_zeichnen();
    }
  }
  return flaeche.operationen();
}

}  // namespace fk
