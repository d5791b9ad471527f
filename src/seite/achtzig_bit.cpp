// The desktop program computes in the x87's extended format (64-bit significand); here long
// double is IEEE binary128 (113 bits). Every result at a pixel boundary would then round the
// other way now and then: the line of curve 1 has exact ties (144·(i/288 − 1) = i/2 − 144)
// that each format misses in its own direction. So the page rounds every long double result
// of the program to a 64-bit significand, ties to even, as the x87 does: the linker sends the
// compiler's calls for +, −, ·, / and the C library's long double functions through these
// wrappers (-Wl,--wrap=NAME; __real_NAME is the library's own).
//
// The library's functions are written for binary128 (sinl reduces its argument by adding
// 1.5·2^112, printf takes digits off by multiplying): while one of them runs, the operations
// stay in binary128, like the x87's precision control switched to full width, and only its
// result is rounded. That switch is the one piece of state here; the page runs on one thread.
//
// +, −, · and / of ordinary values are rounded once, exactly as the x87 rounds them
// (achtzig_bit_kern.h). Elsewhere the correctly rounded 113-bit result is rounded once more,
// which gives the correctly rounded 64-bit one except where the first rounding lands exactly
// on a 64-bit tie (49 particular bits; not seen in practice). Subnormal results, far below
// anything the program computes, keep binary128's precision.
#include <cmath>
#include <cstdarg>
#include <cstddef>
#include <cstring>
#include <limits>

#include "seite/achtzig_bit_funktionen.h"
#include "seite/achtzig_bit_kern.h"

namespace {

using fk::achtzig::u128;

u128 bits(long double v) {
  u128 b;
  std::memcpy(&b, &v, sizeof b);
  return b;
}

long double wert(u128 b) {
  long double v;
  std::memcpy(&v, &b, sizeof v);
  return v;
}

// Depth of library calls under way: while it is above 0, operations are not rounded.
int bibliothek_tiefe = 0;

long double auf_64_bit(long double v) {
  if (bibliothek_tiefe > 0) {
    return v;
  }
  u128 b = bits(v);
  const unsigned exponent =
      static_cast<unsigned>(b >> fk::achtzig::bruch_bits) & fk::achtzig::exponent_max;
  if (exponent == 0 || exponent == fk::achtzig::exponent_max) {  // 0, subnormal, inf, NaN
    return v;
  }
  const u128 eins = static_cast<u128>(1) << fk::achtzig::weg_bits;
  const u128 rest = b & (eins - 1);
  const u128 halb = eins >> 1;
  b -= rest;
  // Round up above half and at half when the kept part is odd; a carry out of the significand
  // goes into the exponent, which is right (up to infinity).
  if (rest > halb || (rest == halb && (b & eins) != 0)) {
    b += eins;
  }
  return wert(b);
}

// Runs a library function in full binary128 and rounds only its result.
template <typename F>
long double in_der_bibliothek(F f) {
  ++bibliothek_tiefe;
  const long double r = f();
  --bibliothek_tiefe;
  return auf_64_bit(r);
}

}  // namespace

extern "C" {

long double __real___addtf3(long double, long double);
long double __real___subtf3(long double, long double);
long double __real___multf3(long double, long double);
long double __real___divtf3(long double, long double);
long double __real_sqrtl(long double);
long double __real_sinl(long double);
long double __real_cosl(long double);
long double __real_atan2l(long double, long double);
long double __real_asinl(long double);
long double __real_ceill(long double);
long double __real_tanl(long double);
long double __real_acosl(long double);
long double __real_atanl(long double);
long double __real_floorl(long double);
long double __real_truncl(long double);
long double __real_roundl(long double);
long long __real_llroundl(long double);
long __real_lroundl(long double);
long double __real_nearbyintl(long double);
long double __real_rintl(long double);
long double __real_fmodl(long double, long double);
int __real_vsnprintf(char*, std::size_t, const char*, std::va_list);

}  // extern "C"

namespace {

// One of + − · / as the x87 does it: inside a library function the library's own 113-bit
// operation; else both operands rounded to 64 bits and the kernel's one rounding, or the
// library's result rounded where the kernel leaves a case to it. `b_zeichen` flips b's sign
// (a difference is a sum with −b).
template <bool (*kern)(u128, u128, u128&)>
long double grundrechnung(long double a, long double b,
                          long double (*bibliothek)(long double, long double), u128 b_zeichen = 0) {
  if (bibliothek_tiefe > 0) {
    return bibliothek(a, b);
  }
  a = auf_64_bit(a);
  b = auf_64_bit(b);
  u128 r;
  if (kern(bits(a), bits(b) ^ b_zeichen, r)) {
    return wert(r);
  }
  return auf_64_bit(bibliothek(a, b));
}

}  // namespace

namespace {

// The C library's own functions the binary128 computations of achtzig_bit_funktionen.h use.
struct TBibliothek {
  static long double nearbyint(long double x) { return __real_nearbyintl(x); }
  static long double scalbn(long double x, int n) { return scalbnl(x, n); }
  static long double frexp(long double x, int* e) { return frexpl(x, e); }
  static long double sqrt(long double x) { return __real_sqrtl(x); }
  static long double trunc(long double x) { return __real_truncl(x); }
  static long double fmod(long double x, long double y) { return __real_fmodl(x, y); }
};

using F = fk::achtzig::TFunktionen<long double, TBibliothek>;

}  // namespace

extern "C" {

// Operands are rounded as well: a long double literal of the program (2π, 0.582) has 113 bits
// here, where the x87 loads it rounded to 64. Products, quotients and sums of ordinary values are
// done by achtzig_bit_kern.h with one rounding, as the x87 does, and several times faster than the
// library's 113-bit arithmetic; the rest goes to the library and is rounded afterwards.
long double __wrap___multf3(long double a, long double b) {
  return grundrechnung<fk::achtzig::mal>(a, b, __real___multf3);
}
long double __wrap___addtf3(long double a, long double b) {
  return grundrechnung<fk::achtzig::plus>(a, b, __real___addtf3);
}
long double __wrap___subtf3(long double a, long double b) {
  return grundrechnung<fk::achtzig::plus>(a, b, __real___subtf3, static_cast<u128>(1) << 127);
}
long double __wrap___divtf3(long double a, long double b) {
  return grundrechnung<fk::achtzig::durch>(a, b, __real___divtf3);
}
long double __wrap_sqrtl(long double x) {
  return in_der_bibliothek([x = auf_64_bit(x)] { return __real_sqrtl(x); });
}
long double __wrap_sinl(long double x) {
  return in_der_bibliothek([x = auf_64_bit(x)] { return __real_sinl(x); });
}
long double __wrap_cosl(long double x) {
  return in_der_bibliothek([x = auf_64_bit(x)] { return __real_cosl(x); });
}
long double __wrap_expl(long double x) {
  return in_der_bibliothek([x = auf_64_bit(x)] { return F::exp(x); });
}
long double __wrap_logl(long double x) {
  return in_der_bibliothek([x = auf_64_bit(x)] { return F::log(x); });
}
long double __wrap_atan2l(long double y, long double x) {
  return in_der_bibliothek([y = auf_64_bit(y), x = auf_64_bit(x)] { return __real_atan2l(y, x); });
}
long double __wrap_asinl(long double x) {
  return in_der_bibliothek([x = auf_64_bit(x)] { return __real_asinl(x); });
}
long double __wrap_asinhl(long double x) {
  return in_der_bibliothek([x = auf_64_bit(x)] { return F::asinh(x); });
}
// The library's ceill adds and subtracts 2^112, which 64-bit rounding would spoil.
long double __wrap_ceill(long double x) {
  return in_der_bibliothek([x = auf_64_bit(x)] { return __real_ceill(x); });
}
// The neighbour in the x87's format: one unit of the 64th significand bit, which is 2^49 in
// binary128's bits, from normal and subnormal values alike (the x87's smallest subnormal,
// 2^−16445, is the binary128 bits 2^49 as well).
long double __wrap_nextafterl(long double x, long double y) {
  x = auf_64_bit(x);
  y = auf_64_bit(y);
  if (x != x || y != y) {
    return __real___addtf3(x, y);
  }
  if (x == y) {
    return y;
  }
  const u128 schritt = static_cast<u128>(1) << fk::achtzig::weg_bits;
  if (x == 0) {
    const u128 zeichen = bits(y) & (static_cast<u128>(1) << 127);
    return wert(zeichen | schritt);
  }
  // Away from zero where y lies beyond x, else toward it.
  const bool weg = (y > x) == (x > 0);
  return wert(weg ? bits(x) + schritt : bits(x) - schritt);
}
long double __wrap_tanl(long double x) {
  return in_der_bibliothek([x = auf_64_bit(x)] { return __real_tanl(x); });
}
long double __wrap_acosl(long double x) {
  return in_der_bibliothek([x = auf_64_bit(x)] { return __real_acosl(x); });
}
long double __wrap_atanl(long double x) {
  return in_der_bibliothek([x = auf_64_bit(x)] { return __real_atanl(x); });
}
long double __wrap_sinhl(long double x) {
  return in_der_bibliothek([x = auf_64_bit(x)] { return F::sinh(x); });
}
long double __wrap_coshl(long double x) {
  return in_der_bibliothek([x = auf_64_bit(x)] { return F::cosh(x); });
}
long double __wrap_tanhl(long double x) {
  return in_der_bibliothek([x = auf_64_bit(x)] { return F::tanh(x); });
}
long double __wrap_expm1l(long double x) {
  return in_der_bibliothek([x = auf_64_bit(x)] { return F::expm1(x); });
}
long double __wrap_log1pl(long double x) {
  return in_der_bibliothek([x = auf_64_bit(x)] { return F::log1p(x); });
}
long double __wrap_log10l(long double x) {
  return in_der_bibliothek([x = auf_64_bit(x)] { return F::log10(x); });
}
long double __wrap_powl(long double x, long double y) {
  return in_der_bibliothek([x = auf_64_bit(x), y = auf_64_bit(y)] { return F::pow(x, y); });
}
// floor, trunc and round add and subtract 2^112 as ceill does.
long double __wrap_floorl(long double x) {
  return in_der_bibliothek([x = auf_64_bit(x)] { return __real_floorl(x); });
}
long double __wrap_truncl(long double x) {
  return in_der_bibliothek([x = auf_64_bit(x)] { return __real_truncl(x); });
}
long double __wrap_roundl(long double x) {
  return in_der_bibliothek([x = auf_64_bit(x)] { return __real_roundl(x); });
}
long long __wrap_llroundl(long double x) {
  x = auf_64_bit(x);
  ++bibliothek_tiefe;
  const long long r = __real_llroundl(x);
  --bibliothek_tiefe;
  return r;
}
long __wrap_lroundl(long double x) {
  x = auf_64_bit(x);
  ++bibliothek_tiefe;
  const long r = __real_lroundl(x);
  --bibliothek_tiefe;
  return r;
}
long double __wrap_nearbyintl(long double x) {
  return in_der_bibliothek([x = auf_64_bit(x)] { return __real_nearbyintl(x); });
}

long double __wrap_rintl(long double x) {
  return in_der_bibliothek([x = auf_64_bit(x)] { return __real_rintl(x); });
}
long double __wrap_fmodl(long double x, long double y) {
  return in_der_bibliothek([x = auf_64_bit(x), y = auf_64_bit(y)] { return __real_fmodl(x, y); });
}

// printf's digits of a long double come from binary128 arithmetic as well.
int __wrap_vsnprintf(char* ziel, std::size_t groesse, const char* format, std::va_list args) {
  ++bibliothek_tiefe;
  const int n = __real_vsnprintf(ziel, groesse, format, args);
  --bibliothek_tiefe;
  return n;
}
int __wrap_snprintf(char* ziel, std::size_t groesse, const char* format, ...) {
  std::va_list args;
  va_start(args, format);
  const int n = __wrap_vsnprintf(ziel, groesse, format, args);
  va_end(args);
  return n;
}

}  // extern "C"
