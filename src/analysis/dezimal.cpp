#include "analysis/dezimal.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

namespace fk {

namespace {

bool ist_ziffer(char c) { return c >= '0' && c <= '9'; }

// 10^k exactly (k <= 27: 5^27 < 2^64, so every step is exact in the 64-bit significand).
long double zehn_hoch(int k) {
  long double p = 1;
  for (int i = 0; i < k; ++i) p *= 10;
  return p;
}

}  // namespace

// The digits of a number as m·10^k with at most 19 significant digits (further digits are
// dropped, an error below one unit in the last place). With |k| <= 27 the value is one
// rounded multiplication or division of exact numbers, the nearest long double.
std::optional<long double> dezimal_wert(std::string_view t) {
  std::uint64_t m = 0;
  int ziffern = 0;
  long long k = 0;
  bool nach_trenner = false;
  std::size_t i = 0;
  for (; i < t.size(); ++i) {
    const char c = t[i];
    if (c == '.' || c == ',') {
      nach_trenner = true;
      continue;
    }
    if (!ist_ziffer(c)) break;
    if (m == 0 && c == '0') {
      if (nach_trenner) --k;
      continue;
    }
    if (ziffern < 19) {
      m = 10 * m + static_cast<std::uint64_t>(c - '0');
      ++ziffern;
      if (nach_trenner) --k;
    } else if (!nach_trenner) {
      ++k;
    }
  }
  if (i < t.size()) {  // exponent
    ++i;
    bool neg = false;
    if (t[i] == '+' || t[i] == '-') neg = t[i++] == '-';
    long long e = 0;
    for (; i < t.size(); ++i) {
      e = std::min(10 * e + (t[i] - '0'), 100000LL);
    }
    k += neg ? -e : e;
  }
  if (m == 0) return 0.0L;
  const auto mm = static_cast<long double>(m);
  long double w = 0;
  if (k >= 0 && k <= 27) {
    w = mm * zehn_hoch(static_cast<int>(k));
  } else if (k < 0 && k >= -27) {
    w = mm / zehn_hoch(static_cast<int>(-k));
  } else if (k > 6000) {
    return std::nullopt;
  } else if (k < -6000) {
    return 0.0L;
  } else {
    w = mm * powl(10.0L, static_cast<long double>(k));
  }
  if (!std::isfinite(w)) return std::nullopt;
  return w;
}

std::string formel_x_text(long double x) {
  const long double r = nearbyintl(x * 1e6L);
  if (!std::isfinite(r) || std::fabs(r) > 1e17L) return x > 0 ? "∞" : "−∞";
  long long m = static_cast<long long>(r);
  std::string t = m < 0 ? "−" : "";
  m = m < 0 ? -m : m;
  t += std::to_string(m / 1000000);
  std::string nachkomma = std::to_string(m % 1000000);
  nachkomma.insert(0, 6 - nachkomma.size(), '0');
  while (!nachkomma.empty() && nachkomma.back() == '0') nachkomma.pop_back();
  if (!nachkomma.empty()) t += "." + nachkomma;  // the picture's decimal point
  return t;
}

}  // namespace fk
