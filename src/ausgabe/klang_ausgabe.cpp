#include "ausgabe/klang_ausgabe.h"

#include "ausgabe/analyse_ausgabe.h"

namespace fk {

std::vector<std::int16_t> ausgang_klang(int kurve, Eingang eingang, const TKlangParameter& p) {
  const TAnalyseErgebnis e = analyse_ausfuehren(kurve, eingang, false);
  return klang_aus_koeffizienten(e.tabellen.a, e.tabellen.b, p);
}

}  // namespace fk
