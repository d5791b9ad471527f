#pragma once

// An independent reference for the sounds at a drive: the Fourier coefficients of a driven
// piecewise-linear characteristic in closed form, and the synthesis written out from the
// sound's rules (orders with n·f0 below 20 kHz and n <= 200, no DC, y = 1 is 16384, a 10 ms
// raised-cosine fade at each end, rounding to nearest). Nothing of the program's analysis or
// synthesis is used.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <optional>
#include <vector>

namespace fk::test {

// One straight piece of a characteristic: y = alpha + beta·u for von < u < bis.
struct TGerade {
  long double von;
  long double bis;
  long double alpha;
  long double beta;
};

inline constexpr long double unendlich = std::numeric_limits<long double>::infinity();

// The limiter: u clipped at ±0.5.
inline std::vector<TGerade> begrenzer() {
  return {{-unendlich, -0.5L, -0.5L, 0}, {-0.5L, 0.5L, 0, 1}, {0.5L, unendlich, 0.5L, 0}};
}
// The sign function: a jump from −1 to 1 at u = 0.
inline std::vector<TGerade> vorzeichen() { return {{-unendlich, 0, -1, 0}, {0, unendlich, 1, 0}}; }
// The comparator: 0 below u = 0.5, 1 from there on.
inline std::vector<TGerade> komparator() {
  return {{-unendlich, 0.5L, 0, 0}, {0.5L, unendlich, 1, 0}};
}
// The straight line y = u.
inline std::vector<TGerade> gerade() { return {{-unendlich, unendlich, 0, 1}}; }

struct TReferenzReihe {
  long double a0 = 0;          // the DC component
  std::vector<long double> a;  // a[n], n = 0 … n_max (a[0] unused: see a0)
  std::vector<long double> b;
};

// Coefficients of y(φ) = g(B + A·s(φ)), s = sin (sinus) or cos, over one period:
// a[n] = (1/π)∫ y cos nφ dφ, b[n] = (1/π)∫ y sin nφ dφ, a0 = (1/2π)∫ y dφ. The period is cut
// at every instant where u crosses a break of g (φ = asin r, π − asin r for the sine,
// ±acos r for the cosine, r = (u_k − B)/A); on each piece y = p + q·s(φ), whose products with
// cos nφ and sin nφ are sums of cos mφ and sin mφ with m = n ± 1, integrated exactly.
inline TReferenzReihe referenz_reihe(const std::vector<TGerade>& g, bool sinus, long double A,
                                     long double B, int n_max) {
  constexpr long double pi = std::numbers::pi_v<long double>;
  std::vector<long double> schnitte{0, 2 * pi};
  const auto im_kreis = [&](long double phi) {
    phi = std::fmod(phi, 2 * pi);
    return phi < 0 ? phi + 2 * pi : phi;
  };
  for (const TGerade& s : g) {
    for (const long double u : {s.von, s.bis}) {
      if (!std::isfinite(u)) continue;
      const long double r = (u - B) / A;
      if (!(std::fabs(r) < 1)) continue;
      if (sinus) {
        schnitte.push_back(im_kreis(std::asin(r)));
        schnitte.push_back(im_kreis(pi - std::asin(r)));
      } else {
        schnitte.push_back(im_kreis(std::acos(r)));
        schnitte.push_back(im_kreis(-std::acos(r)));
      }
    }
  }
  std::sort(schnitte.begin(), schnitte.end());
  const auto s_von = [&](long double phi) { return sinus ? std::sin(phi) : std::cos(phi); };
  // ∫ cos mφ dφ and ∫ sin mφ dφ from x0 to x1, m >= 0.
  const auto int_cos = [](int m, long double x0, long double x1) {
    return m == 0 ? x1 - x0 : (std::sin(m * x1) - std::sin(m * x0)) / m;
  };
  const auto int_sin = [](int m, long double x0, long double x1) {
    return m == 0 ? 0.0L : (std::cos(m * x0) - std::cos(m * x1)) / m;
  };
  TReferenzReihe r;
  r.a.assign(static_cast<std::size_t>(n_max) + 1, 0);
  r.b.assign(static_cast<std::size_t>(n_max) + 1, 0);
  for (std::size_t i = 0; i + 1 < schnitte.size(); ++i) {
    const long double x0 = schnitte[i];
    const long double x1 = schnitte[i + 1];
    if (!(x1 > x0)) continue;
    const long double u_mitte = B + A * s_von(0.5L * (x0 + x1));
    const auto stueck = std::find_if(
        g.begin(), g.end(), [&](const TGerade& s) { return s.von < u_mitte && u_mitte < s.bis; });
    if (stueck == g.end()) continue;
    const long double p = stueck->alpha + stueck->beta * B;  // y = p + q·s(φ) on the piece
    const long double q = stueck->beta * A;
    r.a0 += (p * (x1 - x0) + q * (sinus ? int_sin(1, x0, x1) : int_cos(1, x0, x1))) / (2 * pi);
    for (int n = 1; n <= n_max; ++n) {
      long double ia = p * int_cos(n, x0, x1);
      long double ib = p * int_sin(n, x0, x1);
      if (sinus) {
        // sin φ cos nφ = ½(sin (n+1)φ − sin (n−1)φ), sin φ sin nφ = ½(cos (n−1)φ − cos (n+1)φ)
        ia += q * 0.5L * (int_sin(n + 1, x0, x1) - int_sin(n - 1, x0, x1));
        ib += q * 0.5L * (int_cos(n - 1, x0, x1) - int_cos(n + 1, x0, x1));
      } else {
        // cos φ cos nφ = ½(cos (n−1)φ + cos (n+1)φ), cos φ sin nφ = ½(sin (n+1)φ + sin (n−1)φ)
        ia += q * 0.5L * (int_cos(n - 1, x0, x1) + int_cos(n + 1, x0, x1));
        ib += q * 0.5L * (int_sin(n + 1, x0, x1) + int_sin(n - 1, x0, x1));
      }
      r.a[static_cast<std::size_t>(n)] += ia / pi;
      r.b[static_cast<std::size_t>(n)] += ib / pi;
    }
  }
  return r;
}

// The highest order played at f0: n·f0 < 20 kHz and n <= 200.
inline int referenz_ordnungen(long double f0) {
  int n = 0;
  while (n < 200 && (n + 1) * f0 < 20000) ++n;
  return n;
}

// The samples of Σ (a[n] cos nθ + b[n] sin nθ), θ = 2π·f0·k/44100, for a whole f0 in Hz:
// nθ is reduced exactly, as (n·f0·k mod 44100)/44100 of a turn. Each sample is
// y·16384·fade rounded to nearest; the fade is 0.5·(1 − cos(π·i/441)) over the first and last
// 441 samples, i counting from the nearer end (a sound of at least 882 samples).
inline std::vector<std::int16_t> referenz_klang(const std::vector<long double>& a,
                                                const std::vector<long double>& b, int f0,
                                                std::size_t laenge) {
  constexpr long double pi = std::numbers::pi_v<long double>;
  constexpr std::int64_t rate = 44100;
  const int ordnungen = std::min<int>(referenz_ordnungen(f0), static_cast<int>(a.size()) - 1);
  // y depends only on f0·k mod 44100: each of those values is summed once.
  std::vector<std::optional<long double>> y_bei(rate);
  std::vector<std::int16_t> pcm(laenge);
  for (std::size_t k = 0; k < laenge; ++k) {
    const std::int64_t m = (static_cast<std::int64_t>(f0) * static_cast<std::int64_t>(k)) % rate;
    auto& y = y_bei[static_cast<std::size_t>(m)];
    if (!y) {
      long double summe = 0;
      for (int n = 1; n <= ordnungen; ++n) {
        const long double phase = 2 * pi * static_cast<long double>((n * m) % rate) / rate;
        summe += a[static_cast<std::size_t>(n)] * std::cos(phase) +
                 b[static_cast<std::size_t>(n)] * std::sin(phase);
      }
      y = summe;
    }
    const std::size_t rand = std::min(k, laenge - 1 - k);
    const long double blende =
        rand >= 441 ? 1.0L : 0.5L * (1 - std::cos(pi * static_cast<long double>(rand) / 441));
    const long double w = std::clamp(*y * 16384 * blende, -32767.0L, 32767.0L);
    pcm[k] = static_cast<std::int16_t>(std::nearbyint(w));
  }
  return pcm;
}

// The driven input's AC component, A·sin or A·cos, as the reference plays it.
inline std::vector<std::int16_t> referenz_eingang(bool sinus, long double A, int f0,
                                                  std::size_t laenge) {
  std::vector<long double> a(2, 0), b(2, 0);
  (sinus ? b : a)[1] = A;
  return referenz_klang(a, b, f0, laenge);
}

// The largest |x[k] − y[k]|; a length mismatch counts as infinitely far.
inline long groesste_abweichung(const std::vector<std::int16_t>& x,
                                const std::vector<std::int16_t>& y) {
  if (x.size() != y.size()) return std::numeric_limits<long>::max();
  long d = 0;
  for (std::size_t k = 0; k < x.size(); ++k) d = std::max<long>(d, std::labs(long{x[k]} - y[k]));
  return d;
}

}  // namespace fk::test
