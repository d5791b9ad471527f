#include "diagrams/skala.h"

#include <cmath>
#include <optional>

#include "analysis/dezimal.h"

#include "diagrams/zeitverlauf.h"
#include "model/kurven.h"
#include "model/tabellen.h"

namespace fk {

namespace {

// d · 10^k as a decimal read the way a formula's constants are read, so that a curve whose
// largest value is a constant on a step ("0.002*x") keeps that step. Empty beyond long
// double's range.
std::optional<long double> stufe(int ziffer, int exponent) {
  return dezimal_wert(std::to_string(ziffer) + "e" + std::to_string(exponent));
}

// Below this a value counts as 0 (10^k would leave long double's range on the way).
constexpr long double betrag_min = 1e-4900L;

}  // namespace

TSkala skala_fuer(long double groesster_betrag) {
  const long double m = groesster_betrag;
  if (!std::isfinite(m) || m < betrag_min || (m >= 0.1L && m <= 1)) {
    return {};
  }
  // A start a step or two below, then up the steps 1, 2, 5, 10, … until one holds m.
  int exponent = static_cast<int>(std::floor(std::log10(m))) - 1;
  static constexpr int ziffern[] = {1, 2, 5};
  for (;;) {
    for (int ziffer : ziffern) {
      const std::optional<long double> wert = stufe(ziffer, exponent);
      if (!wert) {
        return {};  // no step holds a value this close to long double's largest
      }
      if (*wert >= m) {
        return {*wert, ziffer, exponent};
      }
    }
    ++exponent;
  }
}

std::string skala_text(const TSkala& s) {
  const std::string z(1, static_cast<char>('0' + s.ziffer));
  if (s.exponent >= 0 && s.exponent <= 3) {
    return z + std::string(static_cast<std::size_t>(s.exponent), '0');
  }
  if (s.exponent >= -3 && s.exponent < 0) {
    return "0." + std::string(static_cast<std::size_t>(-s.exponent - 1), '0') + z;
  }
  return z + "·10^" + std::to_string(s.exponent);
}

TSkala eigene_skala(const TKennlinie& linie, const TAussteuerung& s) {
  long double m = 0;
  const auto nehmen = [&](long double x) {
    const long double y = std::fabs(linie.wert(x));
    if (y > m) m = y;  // a NaN is left out
  };
  // The trace's points in the band, as the characteristic diagram places them.
  const long double links = s.offset - s.amplitude;
  const long double rechts = s.offset + s.amplitude;
  for (int i = 0; i <= 576; ++i) {
    const long double x = static_cast<long double>(i) / 288 + -1.0L;
    if (x >= links && x <= rechts) nehmen(x);
  }
  for (Eingang e : {Eingang::sinus, Eingang::kosinus}) {
    for (int n = 0; n <= n_abtast_max; ++n) nehmen(gesteuerter_abtastwert(e, n, s));
  }
  // The construction's instants i·22.5°.
  for (int i = 0; i <= 16; ++i) {
    const long double theta = (static_cast<long double>(i * 45) * pi_l) / 360;
    nehmen(gesteuert(sinl(theta), s));
    nehmen(gesteuert(cosl(theta), s));
  }
  return skala_fuer(m);
}

}  // namespace fk
