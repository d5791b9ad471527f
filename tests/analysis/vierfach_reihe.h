#pragma once

// The Fourier series and derived values of a driven characteristic in quadruple precision, for
// any curve given as a quadruple-precision function with its kinks and jumps: composite
// Gauss–Legendre quadrature over the period in φ (not the Chebyshev form in θ the analysis
// uses), cut at the input's turning points and where it crosses a break point, each part in
// panels of at most 2π/128 with the 20-point rule (at n = 200 a panel holds less than two
// oscillations: the error is far below 1e-25). With `gestuft` the panels also halve toward every
// cut, for a slope that is infinite there (the arcsine at ±1, a root at a band's end). A curve
// that itself oscillates faster than order 200 (sin of a large power) needs `feinheit` times
// as many panels.

#include <algorithm>
#include <array>
#include <functional>
#include <vector>

#include "model/tabellen.h"
#include "vierfach.h"

namespace fk::test {

struct VierfachReihe {
  std::array<vierfach, n_ordnung_max + 1> a{}, b{};
  vierfach gleichwert = 0, effektivwert = 0, klirrfaktor = 0;
  bool hat_grundwelle = false;
  vierfach thd = 0;
  vierfach U = 0, S = 0, P = 0, Q = 0, lambda = 0, Q1 = 0, D = 0;
};

namespace detail {

constexpr int gl_punkte = 20;

struct Regel20 {
  std::array<vierfach, gl_punkte> x{}, w{};
  Regel20() {
    for (int i = 0; i < gl_punkte; ++i) {
      vierfach z = cosq(vierfach_pi() * (i + vierfach(0.75)) / (gl_punkte + vierfach(0.5)));
      vierfach ableitung = 0;
      for (int schritt = 0; schritt < 100; ++schritt) {
        vierfach p0 = 1, p1 = z;
        for (int k = 2; k <= gl_punkte; ++k) {
          const vierfach p2 = ((2 * k - 1) * z * p1 - (k - 1) * p0) / k;
          p0 = p1;
          p1 = p2;
        }
        ableitung = gl_punkte * (z * p1 - p0) / (z * z - 1);
        const vierfach d = p1 / ableitung;
        z -= d;
        if (fabsq(d) < vierfach(1e-33)) break;
      }
      x[static_cast<std::size_t>(i)] = z;
      w[static_cast<std::size_t>(i)] = 2 / ((1 - z * z) * ableitung * ableitung);
    }
  }
};

inline const Regel20& regel20() {
  static const Regel20 r;
  return r;
}

}  // namespace detail

inline VierfachReihe vierfach_reihe(const std::function<vierfach(vierfach)>& f,
                                    const std::vector<vierfach>& bruchstellen, bool sinus,
                                    vierfach A, vierfach B, bool gestuft = false,
                                    int feinheit = 1) {
  const vierfach pi = vierfach_pi();
  const vierfach zwei_pi = 2 * pi;
  std::vector<vierfach> schnitte = {0, zwei_pi, sinus ? pi / 2 : pi};
  if (sinus) schnitte.push_back(3 * pi / 2);
  for (vierfach x_k : bruchstellen) {
    const vierfach u = (x_k - B) / A;
    if (fabsq(u) >= 1 - vierfach(1e-25)) continue;  // outside the band or touching its end
    if (sinus) {
      const vierfach phi = asinq(u);
      schnitte.push_back(phi < 0 ? phi + zwei_pi : phi);
      schnitte.push_back(pi - phi);
    } else {
      schnitte.push_back(acosq(u));
      schnitte.push_back(zwei_pi - acosq(u));
    }
  }
  std::sort(schnitte.begin(), schnitte.end());
  if (gestuft) {  // panels halving toward every cut, from 2^-40 of the part up
    std::vector<vierfach> stufen;
    for (std::size_t i = 0; i + 1 < schnitte.size(); ++i) {
      const vierfach alpha = schnitte[i], beta = schnitte[i + 1];
      for (vierfach t = ldexpq(beta - alpha, -40); t < (beta - alpha) / 4; t *= 2) {
        stufen.push_back(alpha + t);
        stufen.push_back(beta - t);
      }
    }
    schnitte.insert(schnitte.end(), stufen.begin(), stufen.end());
    std::sort(schnitte.begin(), schnitte.end());
  }

  VierfachReihe r;
  vierfach summe_y = 0, summe_yy = 0, summe_uy = 0;
  const detail::Regel20& gl = detail::regel20();
  const vierfach h_max = zwei_pi / (128 * feinheit);
  for (std::size_t i = 0; i + 1 < schnitte.size(); ++i) {
    const vierfach laenge = schnitte[i + 1] - schnitte[i];
    if (laenge <= 0) continue;
    const int felder = static_cast<int>(ceilq(laenge / h_max));
    const vierfach h = laenge / felder;
    for (int feld = 0; feld < felder; ++feld) {
      const vierfach mitte = schnitte[i] + (feld + vierfach(0.5)) * h;
      for (int j = 0; j < detail::gl_punkte; ++j) {
        const vierfach phi = mitte + h / 2 * gl.x[static_cast<std::size_t>(j)];
        const vierfach w = h / 2 * gl.w[static_cast<std::size_t>(j)];
        const vierfach s1 = sinq(phi), c1 = cosq(phi);
        const vierfach u = B + A * (sinus ? s1 : c1);
        const vierfach y = f(u);
        const vierfach wy = w * y;
        summe_y += wy;
        summe_yy += wy * y;
        summe_uy += wy * u;
        vierfach c = 1, s = 0;
        for (int n = 1; n <= n_ordnung_max; ++n) {
          const vierfach c_neu = c * c1 - s * s1;
          s = s * c1 + c * s1;
          c = c_neu;
          r.a[static_cast<std::size_t>(n)] += wy * c;
          r.b[static_cast<std::size_t>(n)] += wy * s;
        }
      }
    }
  }
  for (int n = 1; n <= n_ordnung_max; ++n) {
    r.a[static_cast<std::size_t>(n)] /= pi;
    r.b[static_cast<std::size_t>(n)] /= pi;
  }
  r.a[0] = summe_y / zwei_pi;
  r.gleichwert = r.a[0];
  const vierfach i_quadrat = summe_yy / zwei_pi;
  r.effektivwert = sqrtq(i_quadrat);
  const vierfach wechsel = i_quadrat - r.a[0] * r.a[0];
  const vierfach grund = (r.a[1] * r.a[1] + r.b[1] * r.b[1]) / 2;
  r.klirrfaktor = wechsel > vierfach(1e-28) ? sqrtq(fmaxq(wechsel - grund, 0) / wechsel) : 0;
  r.hat_grundwelle = grund > vierfach(1e-28);
  if (r.hat_grundwelle) {
    vierfach ober = 0;
    for (int n = 2; n <= n_ordnung_max; ++n) {
      const auto k = static_cast<std::size_t>(n);
      ober += (r.a[k] * r.a[k] + r.b[k] * r.b[k]) / 2;
    }
    r.thd = sqrtq(ober / grund);
  }
  r.U = sqrtq(B * B + A * A / 2);
  r.S = r.U * r.effektivwert;
  r.P = summe_uy / zwei_pi;
  r.Q = sqrtq(fmaxq(r.S * r.S - r.P * r.P, 0));
  r.lambda = r.S > 0 ? r.P / r.S : 0;
  // The fundamentals' reactive power: the input's fundamental is A·sin or A·cos.
  const vierfach a_u = sinus ? 0 : A, b_u = sinus ? A : 0;
  r.Q1 = (a_u * r.b[1] - b_u * r.a[1]) / 2;
  r.D = sqrtq(fmaxq(r.S * r.S - r.P * r.P - r.Q1 * r.Q1, 0));
  return r;
}

}  // namespace fk::test
