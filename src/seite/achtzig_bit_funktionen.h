#pragma once

// Exponential, logarithm and the functions made from them, in IEEE binary128 to about 2^-100
// relative: the page's C library has only binary64 stand-ins for these (exp, log, tanh … of
// double in binary128's clothes), far from the x87's 64 bits, so the page computes them here
// and rounds the result once. T is the binary128 type (the page's long double, natively
// __float128 for the tests), B gives the few library functions that are exact in it:
// nearbyint, scalbn, frexp, sqrt, trunc, fmod.

#include <cmath>
#include <limits>

namespace fk::achtzig {

template <class T, class B>
struct TFunktionen {
  // Constants as sums of three doubles: exact in any format, 159 bits together.
  static T ln2() {
    return T(0.6931471805599453) + T(2.3190468138462996e-17) + T(5.707708438416212e-34);
  }
  static T ln10() {
    return T(2.302585092994046) + T(-2.1707562233822494e-16) + T(-9.984262454465777e-33);
  }
  static T unendlich() { return T(std::numeric_limits<double>::infinity()); }
  static T nan() { return T(std::numeric_limits<double>::quiet_NaN()); }
  static T betrag(T x) { return x < 0 ? -x : x; }

  // e^r − 1 for |r| ≤ 0.35: Taylor's series on r/256, then eight doublings as
  // (e^s − 1)·(e^s + 1).
  static T expm1_klein(T r) {
    const T s = r / 256;
    T p = 0;
    for (int k = 14; k >= 1; --k) {
      p = s / k * (1 + p);
    }
    for (int i = 0; i < 8; ++i) {
      p = p * (2 + p);
    }
    return p;
  }

  static T exp(T x) {
    if (x != x) {
      return x + x;
    }
    if (x > 11357) {
      return unendlich();
    }
    if (x < -11500) {
      return 0;
    }
    // ln 2 in three parts: k times each is exact, x − k·ln2 loses nothing even for large k.
    const T k = B::nearbyint(x / ln2());
    const T r = ((x - k * T(0.6931471805599453)) - k * T(2.3190468138462996e-17)) -
                k * T(5.707708438416212e-34);
    return B::scalbn(1 + expm1_klein(r), static_cast<int>(k));
  }

  static T expm1(T x) {
    if (x != x) {
      return x + x;
    }
    return betrag(x) <= T(0.35) ? expm1_klein(x) : exp(x) - 1;
  }

  // ln(1 + u) for |u| ≤ 0.42 by Newton's method on e^z = 1 + u from binary64's value; the
  // step u − (e^z − 1)·… keeps its relative accuracy however small u is.
  static T log1p_klein(T u) {
    T z = std::log1p(static_cast<double>(u));
    for (int i = 0; i < 2; ++i) {
      const T m = expm1_klein(-z);  // e^−z − 1
      z = z + (u + m + u * m);      // z + (1 + u)·e^−z − 1
    }
    return z;
  }

  static T log(T x) {
    if (x != x || x < 0) {
      return nan();
    }
    if (x == 0) {
      return -unendlich();
    }
    if (x == unendlich()) {
      return x;
    }
    int e = 0;
    T m = B::frexp(x, &e);  // [0.5, 1)
    if (m < T(0.7071067811865476)) {
      m *= 2;
      --e;
    }
    return log1p_klein(m - 1) + e * ln2();
  }

  static T log1p(T u) {
    if (u != u) {
      return u + u;
    }
    return betrag(u) <= T(0.42) ? log1p_klein(u) : log(1 + u);
  }

  static T log10(T x) { return log(x) / ln10(); }

  static T asinh(T x) {
    const T s = betrag(x);
    T y;
    if (s > T(1e30)) {
      y = log(s) + ln2();
    } else {
      // ln(s + √(s² + 1)) = ln(1 + s + s²/(1 + √(s² + 1)))
      y = log1p(s + s * s / (1 + B::sqrt(s * s + 1)));
    }
    return x < 0 ? -y : y;
  }

  static T sinh(T x) {
    const T e = expm1(betrag(x));
    const T y = (e + e / (e + 1)) / 2;
    return x < 0 ? -y : y;
  }

  static T cosh(T x) {
    const T e = exp(betrag(x));
    return e / 2 + T(0.5) / e;
  }

  static T tanh(T x) {
    T y = 1;
    if (betrag(x) < 45) {
      const T e = expm1(2 * betrag(x));
      y = e / (e + 2);
    }
    return x < 0 ? -y : y;
  }

  // x^y with the C library's special cases a program meets: y = 0 or x = 1 gives 1, a
  // negative base only with an integer exponent (the sign from its parity), a zero base 0 or
  // infinity.
  static T pow(T x, T y) {
    if (y == 0 || x == 1) {
      return 1;
    }
    if (x != x || y != y) {
      return x + y;
    }
    if (x == 0) {
      return y > 0 ? T(0) : unendlich();
    }
    if (x < 0) {
      if (B::trunc(y) != y) {
        return nan();
      }
      const T r = exp(y * log(-x));
      return B::fmod(y, 2) != 0 ? -r : r;
    }
    return exp(y * log(x));
  }
};

}  // namespace fk::achtzig
