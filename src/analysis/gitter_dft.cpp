/*
 * Computes the cosine and sine sums of 288 real samples with a mixed-radix fast transform.
 * gitter_dft loads the samples as complex values and runs stufe once per radix, swapping two
 * buffers after each pass; stufe gathers the inputs of a butterfly, lets schmetterling combine
 * them and turns the results with gedreht. The reordering happens inside the passes, so the last
 * output already stands in natural order. Because the exponent is positive, its real and imaginary
 * parts are directly the cosine and sine sums.
 */
#include "analysis/gitter_dft.h"

#include "analysis/gitterwinkel.h"

namespace fk {

namespace {

struct TKomplex {
  long double re = 0;
  long double im = 0;
};

TKomplex operator+(TKomplex x, TKomplex y) { return {x.re + y.re, x.im + y.im}; }
TKomplex operator-(TKomplex x, TKomplex y) { return {x.re - y.re, x.im - y.im}; }
TKomplex mal_i(TKomplex x) { return {-x.im, x.re}; }
TKomplex skaliert(TKomplex x, long double f) { return {x.re * f, x.im * f}; }

// x·e^{i·m·π/144}
TKomplex gedreht(TKomplex x, int m) {
  const TGitterWinkel& w = gitterwinkel();
  const long double c = w.cos[m];
  const long double s = w.sin[m];
  return {x.re * c - x.im * s, x.re * s + x.im * c};
}

// b[u] = Σ_j a[j]·e^{+2πi·j·u/r}, the small transforms of one butterfly.
void schmetterling(const TKomplex* a, TKomplex* b, int r) {
  switch (r) {
    case 2:
      b[0] = a[0] + a[1];
      b[1] = a[0] - a[1];
      break;
    case 3: {
      // e^{±2πi/3} = −1/2 ± i·√3/2, and √3/2 = sin(48·π/144)
      const long double wurzel3_halbe = gitterwinkel().sin[48];
      const TKomplex summe = a[1] + a[2];
      const TKomplex mitte = a[0] - skaliert(summe, 0.5L);
      const TKomplex quer = mal_i(skaliert(a[1] - a[2], wurzel3_halbe));
      b[0] = a[0] + summe;
      b[1] = mitte + quer;
      b[2] = mitte - quer;
      break;
    }
    default: {  // 4
      const TKomplex g0 = a[0] + a[2];
      const TKomplex d0 = a[0] - a[2];
      const TKomplex g1 = a[1] + a[3];
      const TKomplex d1 = mal_i(a[1] - a[3]);
      b[0] = g0 + g1;
      b[1] = d0 + d1;
      b[2] = g0 - g1;
      b[3] = d0 - d1;
    }
  }
}

// One stage of the self-sorting decimation in frequency: a transform of length n over
// `abstand` interleaved sequences is split into r transforms of length n/r, each point's
// share turned by e^{+2πi·u·p/n}, which is the grid angle u·p·(288/n).
void stufe(int r, int n, int abstand, const TKomplex* x, TKomplex* y) {
  const int m = n / r;
  const int winkel_schritt = n_abtast_max / n;
  TKomplex a[4];
  TKomplex b[4];
  for (int p = 0; p < m; ++p) {
    for (int q = 0; q < abstand; ++q) {
      for (int j = 0; j < r; ++j) {
        a[j] = x[q + abstand * (p + j * m)];
      }
      schmetterling(a, b, r);
      y[q + abstand * r * p] = b[0];
      for (int u = 1; u < r; ++u) {
        // The first pass has n = 288 and step 1, the second n = 72 and step 4, so u = 3, p = 17
        // there reads entry 204. Output u = 0 needs no turn, its angle being 0.
        y[q + abstand * (r * p + u)] = gedreht(b[u], (u * p * winkel_schritt) % n_abtast_max);
      }
    }
  }
}

// Each radix must be 2, 3 or 4: schmetterling treats any other value as 4, and a and b in stufe
// hold four points.
constexpr int radizes[] = {4, 4, 2, 3, 3};
static_assert(4 * 4 * 2 * 3 * 3 == n_abtast_max);

}  // namespace

TGitterSpektrum gitter_dft(const std::array<long double, n_abtast_max>& y) {
  std::array<TKomplex, n_abtast_max> puffer1;
  std::array<TKomplex, n_abtast_max> puffer2;
  for (int k = 0; k < n_abtast_max; ++k) {
    puffer1[k] = {y[k], 0};
  }
  TKomplex* x = puffer1.data();
  TKomplex* z = puffer2.data();
  int n = n_abtast_max;
  int abstand = 1;
  for (const int r : radizes) {
    // stufe cannot work in place, since it writes to positions whose old values later butterflies
    // still read.
    stufe(r, n, abstand, x, z);
    n /= r;
    abstand *= r;
    TKomplex* const t = x;
    x = z;
    z = t;
  }
  TGitterSpektrum spektrum;
  for (int k = 0; k <= n_gitter_ordnungen; ++k) {
    spektrum.c[k] = x[k].re;
    spektrum.s[k] = x[k].im;
  }
  return spektrum;
}

}  // namespace fk
