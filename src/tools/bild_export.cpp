#include "tools/bild_export.h"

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

void abspielen(const std::vector<TOperation>& ops, Zeichenflaeche& ziel) {
  for (const TOperation& op : ops) {
    switch (op.art) {
      case TOperation::Art::fuellen:
        ziel.fuellen(op.farbe);
        break;
      case TOperation::Art::linie:
        ziel.stift_farbe(op.farbe);
        ziel.stift_breite(op.breite);
        ziel.stift_stil(op.stil);
        ziel.move_to(op.x0, op.y0);
        ziel.line_to(op.x1, op.y1);
        break;
      case TOperation::Art::text:
        ziel.schrift_farbe(op.farbe);
        ziel.pinsel_farbe(op.pinsel.farbe);
        ziel.pinsel_stil(op.pinsel.stil);
        ziel.text_out(op.x0, op.y0, op.text);
        break;
      case TOperation::Art::rechteck:
      case TOperation::Art::ellipse:
        ziel.stift_farbe(op.farbe);
        ziel.stift_breite(op.breite);
        ziel.stift_stil(op.stil);
        ziel.pinsel_farbe(op.pinsel.farbe);
        ziel.pinsel_stil(op.pinsel.stil);
        if (op.art == TOperation::Art::rechteck) {
          ziel.rectangle(op.x0, op.y0, op.x1, op.y1);
        } else {
          ziel.ellipse(op.x0, op.y0, op.x1, op.y1);
        }
        break;
    }
  }
}

}  // namespace fk
