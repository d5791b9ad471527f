/*
 * Turns cosine and sine coefficients into 16-bit samples: the two output variants take them from
 * an analysis run, the input variant fills them by hand, and all end in klang_aus_koeffizienten.
 */
#include "ausgabe/klang_ausgabe.h"

#include <array>

#include "ausgabe/analyse_ausgabe.h"

namespace fk {

std::vector<std::int16_t> ausgang_klang(int kurve, Eingang eingang, const TKlangParameter& p,
                                        const TAussteuerung& aussteuerung) {
  const TAnalyseErgebnis e = analyse_ausfuehren(kurve, eingang, false, aussteuerung);
  return klang_aus_koeffizienten(e.tabellen.a, e.tabellen.b, p);
}

std::vector<std::int16_t> ausgang_klang(std::shared_ptr<const TEigeneKennlinie> eigene,
                                        Eingang eingang, const TKlangParameter& p,
                                        const TAussteuerung& aussteuerung) {
  const std::optional<TAnalyseErgebnis> e =
      analyse_ausfuehren_eigen(std::move(eigene), eingang, false, aussteuerung);
  if (!e) {
    return {};
  }
  return klang_aus_koeffizienten(e->tabellen.a, e->tabellen.b, p);
}

std::vector<std::int16_t> eingang_klang(Eingang eingang, const TKlangParameter& p,
                                        const TAussteuerung& aussteuerung) {
  // Index 1 is the fundamental, the rest stays zero: amplitude 0.5 gives b[1] = 0.5 for a sine,
  // a[1] = 0.5 for a cosine. The offset is not passed on.
  std::array<long double, 2> a{};
  std::array<long double, 2> b{};
  (eingang == Eingang::sinus ? b : a)[1] = aussteuerung.amplitude;
  return klang_aus_koeffizienten(a, b, p);
}

}  // namespace fk
