#include "results/dezibel.h"

#include <cmath>

#include "results/zahlenformat.h"

namespace fk {

namespace {

// The results table's threshold: a coefficient of magnitude at most 1e-12 counts as zero.
constexpr long double kleinster_betrag = 1e-12L;

}  // namespace

std::optional<long double> betrag_db(long double a, long double b) {
  const long double c = sqrtl(a * a + b * b);
  if (!(c > kleinster_betrag)) {
    return std::nullopt;
  }
  return 20 * log10l(c);
}

long double phase_grad(long double a, long double b) {
  if (a == 0 && b == 0) {
    return 0;
  }
  const long double grad = atan2l(a, b) * (180 / 3.14159265358979323846264338327950288L);
  // atan2 of a negative zero gives -180; the phase of a negative sine term is +180.
  return grad <= -180 ? grad + 360 : grad;
}

std::optional<long double> verhaeltnis_db(long double x) {
  if (!(x > 0)) {
    return std::nullopt;
  }
  return 20 * log10l(x);
}

std::string db_format(long double wert) {
  std::string s = prozent_format(wert);
  s.erase(0, s.find_first_not_of(' '));
  return s;
}

}  // namespace fk
