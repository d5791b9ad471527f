#include "analysis/portabel.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <limits>

namespace fk {

namespace {

// π/2 as 24 + 24 + 64 bits: k times the first two parts is exact for |k| < 2^40.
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

// e^r − 1 for |r| ≤ 0.35: Σ r^n/n!, n = 1 … 18 (0.35^19/19! ≈ 1e-26), in Horner's form with
// the reciprocals 1/n, computed once at run time (so they round as every other operation).
constexpr int e_glieder = 18;

long double e_hoch_minus_eins_klein(long double r) {
  static const auto kehrwerte = [] {
    std::array<long double, e_glieder + 1> k{};
    for (int n = 1; n <= e_glieder; ++n) {
      k[static_cast<std::size_t>(n)] = 1 / static_cast<long double>(n);
    }
    return k;
  }();
  long double p = 1;
  for (int n = e_glieder; n >= 2; --n) {
    p = 1 + r * kehrwerte[static_cast<std::size_t>(n)] * p;
  }
  return r * p;
}

// ln 2 as 32 + 64 bits: k times the first part is exact for |k| < 2^32.
constexpr long double ln2_1 = 0xb17217f7p-32L;
constexpr long double ln2_2 = 0xd1cf79abc9e3b398p-96L;

// e^x − 1 with every digit also where it is small.
long double e_hoch_minus_eins(long double x) {
  if (std::fabs(x) <= 0.35L) {
    return e_hoch_minus_eins_klein(x);
  }
  return exponential(x) - 1;
}

constexpr long double grenze_kreis = 0x1p20L;

}  // namespace

namespace {

// t = k·π/2 + r with |r| ≤ π/4 + a little; the quadrant k mod 4.
long double reduzieren(long double t, int& quadrant) {
  // rint rounds as nearbyint does but is one instruction on the desktop; nearbyint saves and
  // restores the floating-point environment on each call (a sixth of a formula's check).
  const long double k = std::rint(t / (halb_pi_1 + halb_pi_2));
  quadrant = static_cast<int>(k) & 3;
  return ((t - k * halb_pi_1) - k * halb_pi_2) - k * halb_pi_3;
}

}  // namespace

void sinus_kosinus(long double t, long double& sinus, long double& kosinus) {
  int quadrant = 0;
  const long double r = reduzieren(t, quadrant);
  const long double s = sinus_klein(r);
  const long double c = kosinus_klein(r);
  switch (quadrant) {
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

// Only the series that is needed: the same bits as sinus_kosinus.
long double sinus(long double t) {
  int quadrant = 0;
  const long double r = reduzieren(t, quadrant);
  switch (quadrant) {
    case 0:
      return sinus_klein(r);
    case 1:
      return kosinus_klein(r);
    case 2:
      return -sinus_klein(r);
    default:
      return -kosinus_klein(r);
  }
}

long double kosinus(long double t) {
  int quadrant = 0;
  const long double r = reduzieren(t, quadrant);
  switch (quadrant) {
    case 0:
      return kosinus_klein(r);
    case 1:
      return -sinus_klein(r);
    case 2:
      return -kosinus_klein(r);
    default:
      return sinus_klein(r);
  }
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

long double sinus_formel(long double t) {
  return std::fabs(t) <= grenze_kreis ? sinus(t) : sinl(t);
}

long double kosinus_formel(long double t) {
  return std::fabs(t) <= grenze_kreis ? kosinus(t) : cosl(t);
}

long double tangens(long double t) {
  if (!(std::fabs(t) <= grenze_kreis)) {
    return tanl(t);
  }
  long double s = 0;
  long double c = 0;
  sinus_kosinus(t, s, c);
  return s / c;
}

long double arkuskosinus(long double y) {
  if (!(std::fabs(y) <= 1)) {
    return std::numeric_limits<long double>::quiet_NaN();
  }
  // arccos y = 2·arcsin √((1 − y)/2) for y ≥ 0 (exact 1 − y near 1), π − that of −y below.
  const long double b = std::fabs(y);
  const long double w = 2 * arkussinus(std::sqrt((1 - b) / 2));
  if (y >= 0) {
    return w;
  }
  return ((2 * halb_pi_1 + 2 * halb_pi_2) + 2 * halb_pi_3) - w;
}

long double arkustangens(long double x) {
  if (x != x) {
    return x;
  }
  const long double b = std::fabs(x);
  long double w;
  if (b <= 1) {
    w = arkussinus(b / std::sqrt(1 + b * b));
  } else {
    // π/2 − arcsin(1/√(1 + b²)): the arcsine's argument small, where it is well-conditioned.
    const long double q = 1 / b;
    w = ((halb_pi_1 + halb_pi_2) + halb_pi_3) - arkussinus(q / std::sqrt(1 + q * q));
  }
  return x < 0 ? -w : w;
}

long double exponential(long double x) {
  if (x != x) {
    return x;
  }
  if (x > 11357) {
    return std::numeric_limits<long double>::infinity();
  }
  if (x < -11400) {
    return 0;
  }
  const long double k = std::rint(x / (ln2_1 + ln2_2));  // as in reduzieren
  const long double r = (x - k * ln2_1) - k * ln2_2;     // |r| ≤ 0.35
  const long double e_r = 1 + e_hoch_minus_eins_klein(r);
  // 2^k exactly: a shifted integer where it fits (the usual case, without a library call).
  const auto n = static_cast<int>(k);
  if (n >= 0 && n < 63) {
    return e_r * static_cast<long double>(1ULL << n);
  }
  if (n < 0 && n > -63) {
    return e_r / static_cast<long double>(1ULL << -n);
  }
  return std::ldexp(e_r, n);
}

long double sinus_hyperbolicus(long double x) {
  if (std::fabs(x) <= 0.35L) {
    // Odd series Σ x^(2k+1)/(2k+1)!, k ≤ 12.
    const long double q = x * x;
    long double p = 1;
    for (int k = 12; k >= 1; --k) {
      p = 1 + q / static_cast<long double>((2 * k) * (2 * k + 1)) * p;
    }
    return x * p;
  }
  if (std::fabs(x) > 11000) {
    return x > 0 ? std::numeric_limits<long double>::infinity()
                 : -std::numeric_limits<long double>::infinity();
  }
  const long double e = exponential(x);
  return (e - 1 / e) / 2;
}

long double kosinus_hyperbolicus(long double x) {
  if (std::fabs(x) > 11000) {
    return x != x ? x : std::numeric_limits<long double>::infinity();
  }
  const long double e = exponential(x);
  return (e + 1 / e) / 2;
}

long double tangens_hyperbolicus(long double x) {
  if (x != x) {
    return x;
  }
  if (std::fabs(x) > 40) {  // 1 − tanh 40 ≈ 4e-35
    return x > 0 ? 1 : -1;
  }
  // tanh x = (e^2x − 1)/(e^2x + 1), with e^2x − 1 carrying every digit near 0.
  const long double m = e_hoch_minus_eins(2 * x);
  return m / (m + 2);
}

long double zehnerlogarithmus(long double x) {
  constexpr long double ln10 = 2.30258509299404568401799145468436421L;
  return logarithmus(x) / ln10;
}

long double potenz(long double x, long double y) {
  if (x != x || y != y) {
    return x + y;
  }
  if (y == 0) {
    return 1;
  }
  if (x == 0) {
    return y > 0 ? 0 : std::numeric_limits<long double>::infinity();
  }
  // Whole y tested and converted by rounding (one instruction), not by truncation, which
  // switches the desktop's rounding mode twice on each call.
  const bool ganz = y == std::rint(y);
  if (std::fabs(y) <= 64 && ganz) {  // also a negative base
    long double ergebnis = 1;
    long double basis = x;
    for (auto n = static_cast<unsigned>(std::lrint(std::fabs(y))); n != 0; n >>= 1) {
      if (n & 1U) {
        ergebnis *= basis;
      }
      if (n > 1) {
        basis *= basis;
      }
    }
    return y < 0 ? 1 / ergebnis : ergebnis;
  }
  if (x < 0 && !ganz) {
    return std::numeric_limits<long double>::quiet_NaN();
  }
  // A negative base with a large integer exponent: the sign from its parity.
  const bool negativ = x < 0 && std::fmod(y, 2) != 0;
  const long double b = std::fabs(x);
  const long double betrag = std::isinf(b) ? (y > 0 ? b : 0) : exponential(y * logarithmus(b));
  return negativ ? -betrag : betrag;
}

long double areasinus(long double x) {
  const long double s = x < 0 ? -x : x;
  const long double y = logarithmus(s + std::sqrt(s * s + 1));
  return x < 0 ? -y : y;
}

}  // namespace fk
