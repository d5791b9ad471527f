#pragma once

// x87 extended arithmetic on IEEE binary128 bit patterns: the product, quotient and sum of two
// values with 64-bit significands, rounded once to a 64-bit significand, ties to even, as the
// x87 rounds them. Only the common case is done here: both operands normal, the result normal
// and non-zero or an exact zero. Anything else (zeros, subnormals, infinities, NaN, operands
// with more than 64 significant bits, results out of the normal range) returns false and is
// left to the library. Bit patterns, no floating point: the same code runs natively, where
// the tests hold it to the x87 itself.

#include <cstdint>

namespace fk::achtzig {

using u128 = unsigned __int128;

inline constexpr int bruch_bits = 112;
inline constexpr int weg_bits = bruch_bits - 63;  // binary128 fraction bits below the x87's
inline constexpr unsigned exponent_max = 0x7FFF;
inline constexpr unsigned exponent_bias = 0x3FFF;

struct TZahl {
  bool minus = false;
  int exponent = 0;               // biased, 1 … 0x7FFE
  std::uint64_t signifikand = 0;  // 1.xxx with the leading one at bit 63
};

inline bool zerlegen(u128 bits, TZahl& z) {
  const unsigned e = static_cast<unsigned>(bits >> bruch_bits) & exponent_max;
  const u128 weg = bits & ((static_cast<u128>(1) << weg_bits) - 1);
  if (e == 0 || e == exponent_max || weg != 0) {
    return false;
  }
  z.minus = (bits >> 127) != 0;
  z.exponent = static_cast<int>(e);
  z.signifikand = (static_cast<std::uint64_t>(1) << 63) |
                  static_cast<std::uint64_t>(bits >> weg_bits);  // the 63 fraction bits
  return true;
}

inline bool packen(bool minus, int exponent, std::uint64_t signifikand, u128& bits) {
  if (exponent <= 0 || exponent >= static_cast<int>(exponent_max)) {
    return false;
  }
  const std::uint64_t bruch = signifikand & ~(static_cast<std::uint64_t>(1) << 63);
  bits = (static_cast<u128>(minus) << 127) | (static_cast<u128>(exponent) << bruch_bits) |
         (static_cast<u128>(bruch) << weg_bits);
  return true;
}

// v with its leading one at bit 127, plus `rest` for any non-zero bits below bit 0: the top
// 64 bits rounded to nearest, ties to even. A carry out makes 1.000… one binade up.
inline std::uint64_t runden(u128 v, bool rest, int& exponent) {
  std::uint64_t oben = static_cast<std::uint64_t>(v >> 64);
  const std::uint64_t unten = static_cast<std::uint64_t>(v);
  constexpr std::uint64_t halb = static_cast<std::uint64_t>(1) << 63;
  const bool auf = unten > halb || (unten == halb && (rest || (oben & 1) != 0));
  if (auf && ++oben == 0) {
    oben = halb;
    ++exponent;
  }
  return oben;
}

inline bool mal(u128 a, u128 b, u128& ergebnis) {
  TZahl x;
  TZahl y;
  if (!zerlegen(a, x) || !zerlegen(b, y)) {
    return false;
  }
  // [1, 2) · [1, 2) = [1, 4): 126 fraction bits.
  u128 p = static_cast<u128>(x.signifikand) * y.signifikand;
  int exponent = x.exponent + y.exponent - static_cast<int>(exponent_bias);
  if ((p >> 127) != 0) {
    ++exponent;
  } else {
    p <<= 1;
  }
  const std::uint64_t s = runden(p, false, exponent);
  return packen(x.minus != y.minus, exponent, s, ergebnis);
}

inline bool durch(u128 a, u128 b, u128& ergebnis) {
  TZahl x;
  TZahl y;
  if (!zerlegen(a, x) || !zerlegen(b, y)) {
    return false;
  }
  // q = sx·2^64 / sy lies in [2^63, 2^65): 64 or 65 significant bits, the remainder beyond.
  const u128 z = static_cast<u128>(x.signifikand) << 64;
  const u128 q = z / y.signifikand;
  const u128 r = z % y.signifikand;
  int exponent = x.exponent - y.exponent + static_cast<int>(exponent_bias);
  std::uint64_t s;
  bool auf;
  if ((q >> 64) != 0) {  // sx ≥ sy: the quotient's last bit decides, the remainder breaks ties
    s = static_cast<std::uint64_t>(q >> 1);
    auf = (q & 1) != 0 && (r != 0 || (s & 1) != 0);
  } else {  // sx < sy: twice the remainder against the divisor decides
    --exponent;
    s = static_cast<std::uint64_t>(q);
    const u128 r2 = r << 1;
    auf = r2 > y.signifikand || (r2 == y.signifikand && (s & 1) != 0);
  }
  if (auf && ++s == 0) {
    s = static_cast<std::uint64_t>(1) << 63;
    ++exponent;
  }
  return packen(x.minus != y.minus, exponent, s, ergebnis);
}

inline int fuehrende_nullen(u128 v) {
  const auto oben = static_cast<std::uint64_t>(v >> 64);
  return oben != 0 ? __builtin_clzll(oben) : 64 + __builtin_clzll(static_cast<std::uint64_t>(v));
}

inline bool plus(u128 a, u128 b, u128& ergebnis) {
  TZahl x;
  TZahl y;
  if (!zerlegen(a, x) || !zerlegen(b, y)) {
    return false;
  }
  if (y.exponent > x.exponent || (y.exponent == x.exponent && y.signifikand > x.signifikand)) {
    const TZahl t = x;
    x = y;
    y = t;
  }
  // Leading ones at bit 126, one bit of room for a carry; y shifted by the exponents'
  // difference, what falls off kept as `rest`.
  const int d = x.exponent - y.exponent;
  const u128 gx = static_cast<u128>(x.signifikand) << 63;
  const u128 gy_voll = static_cast<u128>(y.signifikand) << 63;
  u128 gy = 0;
  bool rest = true;
  if (d < 128) {
    gy = gy_voll >> d;
    rest = d > 0 && (gy_voll & ((static_cast<u128>(1) << d) - 1)) != 0;
  }
  int exponent = x.exponent;
  u128 v;
  if (x.minus == y.minus) {
    v = gx + gy;
    if ((v >> 127) != 0) {
      ++exponent;
    } else {
      v <<= 1;
    }
  } else {
    // The true y is a little more than gy when bits fell off: one unit less, and the rest
    // stands for the fraction above it.
    v = gx - gy - (rest ? 1 : 0);
    if (v == 0 && !rest) {
      ergebnis = 0;  // x − x = +0
      return true;
    }
    const int n = fuehrende_nullen(v);
    v <<= n;
    exponent += 1 - n;
  }
  const std::uint64_t s = runden(v, rest, exponent);
  return packen(x.minus, exponent, s, ergebnis);
}

}  // namespace fk::achtzig
