#include "analysis/portabel.h"

#include <cmath>
#include <limits>

namespace fk {

namespace {

// π/2 as 24 + 24 + 64 bits: k times the first two parts is exact for the small k used here.
constexpr long double halb_pi_1 = 0xc90fdbp-23L;
constexpr long double halb_pi_2 = -0xbbbd2ep-48L;
constexpr long double halb_pi_3 = -0xf72cece675d1fc90p-113L;

// sin r and cos r for |r| ≤ π/4 + a little: Horner's form of Taylor's series, 13 terms each
// ((π/4)^27/27! ≈ 1e-29).
long double sinus_klein(long double r) {
  const long double q = r * r;
  long double s = 1;
  for (int k = 13; k >= 1; --k) {
    s = 1 - q / static_cast<long double>((2 * k) * (2 * k + 1)) * s;
  }
  return r * s;
}

long double kosinus_klein(long double r) {
  const long double q = r * r;
  long double c = 1;
  for (int k = 13; k >= 1; --k) {
    c = 1 - q / static_cast<long double>((2 * k - 1) * (2 * k)) * c;
  }
  return c;
}

// arcsin z for |z| ≤ 0.6 by its series Σ (2k)!/(4^k (k!)² (2k+1))·z^(2k+1) (0.36^60 ≈ 1e-27).
long double arkussinus_klein(long double z) {
  // Horner's form: each coefficient is the one before times (2k − 1)²/(2k·(2k + 1)).
  const long double q = z * z;
  long double p = 1;
  for (int k = 60; k >= 1; --k) {
    const auto zaehler = static_cast<long double>((2 * k - 1) * (2 * k - 1));
    const auto nenner = static_cast<long double>((2 * k) * (2 * k + 1));
    p = 1 + q * zaehler / nenner * p;
  }
  return z * p;
}

}  // namespace

void sinus_kosinus(long double t, long double& sinus, long double& kosinus) {
  const long double k = std::nearbyint(t / (halb_pi_1 + halb_pi_2));
  const long double r = ((t - k * halb_pi_1) - k * halb_pi_2) - k * halb_pi_3;
  const long double s = sinus_klein(r);
  const long double c = kosinus_klein(r);
  switch (static_cast<int>(k) & 3) {
    case 0:
      sinus = s;
      kosinus = c;
      break;
    case 1:
      sinus = c;
      kosinus = -s;
      break;
    case 2:
      sinus = -s;
      kosinus = -c;
      break;
    default:
      sinus = -c;
      kosinus = s;
      break;
  }
}

long double sinus(long double t) {
  long double s = 0;
  long double c = 0;
  sinus_kosinus(t, s, c);
  return s;
}

long double kosinus(long double t) {
  long double s = 0;
  long double c = 0;
  sinus_kosinus(t, s, c);
  return c;
}

long double arkussinus(long double y) {
  const long double b = y < 0 ? -y : y;
  if (!(b <= 1)) {
    return std::numeric_limits<long double>::quiet_NaN();
  }
  long double w;
  if (b <= 0.6L) {
    w = arkussinus_klein(b);
  } else {
    // arcsin b = π/2 − 2·arcsin √((1 − b)/2); 1 − b is exact here.
    w = ((halb_pi_1 + halb_pi_2) + halb_pi_3) - 2 * arkussinus_klein(std::sqrt((1 - b) / 2));
  }
  return y < 0 ? -w : w;
}

long double logarithmus(long double x) {
  if (!(x > 0) || !std::isfinite(x)) {
    return std::numeric_limits<long double>::quiet_NaN();
  }
  int e = 0;
  long double m = std::frexp(x, &e);  // [0.5, 1), exact
  if (m < 0.70710678118654752440L) {
    m *= 2;
    --e;
  }
  // ln m = 2·artanh w, w = (m − 1)/(m + 1), |w| ≤ 0.172: Σ w^(2k+1)/(2k+1) in Horner's form.
  const long double w = (m - 1) / (m + 1);
  const long double q = w * w;
  long double p = 1;
  for (int k = 15; k >= 1; --k) {
    p = 1 + q * static_cast<long double>(2 * k - 1) / static_cast<long double>(2 * k + 1) * p;
  }
  constexpr long double ln2 = 0xb17217f7d1cf79acp-64L;
  return 2 * w * p + static_cast<long double>(e) * ln2;
}

long double areasinus(long double x) {
  const long double s = x < 0 ? -x : x;
  const long double y = logarithmus(s + std::sqrt(s * s + 1));
  return x < 0 ? -y : y;
}

}  // namespace fk
