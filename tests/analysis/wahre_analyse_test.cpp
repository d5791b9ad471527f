// The true output of a driven curve against references computed another way: composite
// Gauss–Legendre quadrature in quadruple precision over the period in φ (not the Chebyshev
// form the analysis uses), split where the input crosses a kink or jump and at the input's
// turning points; for the polynomials also the finite series by binomial expansion, and at the
// program's own drive the closed-form rows.
#include "analysis/wahre_analyse.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "analysis/formelwerte.h"
#include "analysis/leistungen.h"
#include "analysis/portabel.h"
#include "gemeinsam/nahe.h"
#include "model/kurven.h"
#include "vierfach_reihe.h"

namespace fk {
namespace {

using test::vierfach;

constexpr long double toleranz = 1e-14L;

vierfach q(const char* dezimal) { return strtoflt128(dezimal, nullptr); }

// ---------------------------------------------------------------------------------------------
// The reference.

// The fifteen curves written again, in quadruple precision, with their kinks and jumps.
vierfach referenz_wert(int kurve, vierfach x) {
  const vierfach pi = test::vierfach_pi();
  switch (kurve) {
    case 1:
      return x;
    case 2:
      return x < 0 ? x / 2 : x;
    case 3:
      return x < 0 ? 0 : x;
    case 4:
      return fabsq(x);
    case 5:
      return x > 0 ? 1 : (x < 0 ? -1 : 0);
    case 6:
      return x >= vierfach(0.5) ? 1 : 0;
    case 7:
      return x > vierfach(0.5) ? vierfach(0.5) : (x < -vierfach(0.5) ? -vierfach(0.5) : x);
    case 8:
      return 2 / pi * asinq(fminq(fmaxq(x, -1), 1));
    case 9:
      return sinq(pi * x / 2);
    case 10:
      return x * x;
    case 11:
      return x * x * x;
    case 12:
      return x * x * x * x;
    case 13:
      return x * x * x * x * x;
    case 14:
      return vierfach(0.25) * x * x + vierfach(0.75) * x;
    case 15:
      return q("0.582") * (expq(x) - 1);
    default:
      return 0;
  }
}

std::vector<vierfach> referenz_bruchstellen(int kurve) {
  switch (kurve) {
    case 2:
    case 3:
    case 4:
    case 5:
      return {0};
    case 6:
      return {vierfach(0.5)};
    case 7:
      return {-vierfach(0.5), vierfach(0.5)};
    default:
      return {};
  }
}

// The series of curve `kurve` driven as given; for the arcsine, whose slope is infinite at ±1,
// the panels are graded toward every cut, so a band end near ±1 is resolved.
test::VierfachReihe referenz(int kurve, Eingang eingang, vierfach A, vierfach B) {
  return test::vierfach_reihe([kurve](vierfach x) { return referenz_wert(kurve, x); },
                              referenz_bruchstellen(kurve), eingang == Eingang::sinus, A, B,
                              kurve == 8);
}

// ---------------------------------------------------------------------------------------------
// The cases.

struct Fall {
  int kurve;
  const char* A;
  const char* B;
  const char* was;
};

// Drives as the user types them (two decimals) and a few binary-exact ones.
const Fall faelle[] = {
    {2, "0.5", "0.2", "KnickGekreuzt"},
    {2, "0.3", "0.5", "KnickNichtGekreuzt"},
    {3, "0.6", "-0.3", "KnickGekreuzt"},
    {3, "0.25", "-0.25", "BandEndetAmKnickKeinStrom"},
    {4, "0.8", "0.1", "KnickGekreuzt"},
    {5, "0.5", "0.3", "SprungGekreuzt"},
    {5, "0.4", "0.5", "NurGleichstrom"},
    {6, "0.7", "0.1", "SprungGekreuzt"},
    {6, "0.3", "0.2", "BandEndetAmSprungDezimal"},
    {6, "0.75", "-0.25", "BandEndetAmSprung"},
    {6, "0.25", "0.2500000009313225746154785156250", "Sprung2hoch30VorBandende"},
    {7, "0.25", "0.25", "BandEndetAmKnick"},
    {7, "0.3", "0.2", "BandEndetAmKnickDezimal"},
    {7, "0.8", "0.2", "BeideKnickeGekreuzt"},
    {7, "0.9", "0", "SymmetrischBegrenzt"},
    {7, "0.4", "0", "NurLinearerTeil"},
    {7, "0.51", "0", "KnickKnappGekreuzt"},
    {7, "0.49", "0", "KnickKnappVerfehlt"},
    {8, "0.5", "0.5", "BandEndetBeiEins"},
    {8, "0.6", "0.4", "BandEndetBeiEinsDezimal"},
    {8, "0.99", "0", "BeideEndenNaheEins"},
    {8, "0.5", "0.4999999990686774253845214843750", "BandEndet2hoch30VorEins"},
    {8, "0.3", "-0.69", "UntenNaheMinusEins"},
    {9, "0.7", "0.3", "Glatt"},
    {9, "0.05", "0", "KleinesSignal"},
    {14, "0.6", "-0.4", "Glatt"},
    {15, "0.8", "0.2", "Glatt"},
    {15, "0.05", "0.95", "KleinesSignal"},
    {1, "0.35", "-0.6", "Gerade"},
    {10, "0.7", "0.3", "Polynom"},
    {11, "0.5", "-0.45", "Polynom"},
    {12, "0.35", "0.6", "Polynom"},
    {13, "0.9", "0.1", "Polynom"},
    {13, "1", "0", "Standard"},
};

// A failing case names itself instead of its bytes.
void PrintTo(const Fall& f, std::ostream* os) {
  *os << "Kurve " << f.kurve << ", A = " << f.A << ", B = " << f.B;
}

using Parameter = std::tuple<Fall, Eingang>;

std::string fallname(const testing::TestParamInfo<Parameter>& info) {
  const Fall& f = std::get<0>(info.param);
  return "Kurve" + std::to_string(f.kurve) + "_" + f.was +
         (std::get<1>(info.param) == Eingang::sinus ? "_Sinus" : "_Kosinus");
}

TAussteuerung aussteuerung(const Fall& f) {
  return {std::strtold(f.A, nullptr), std::strtold(f.B, nullptr)};
}

TWahreAnalyse analysiert(const Fall& f, Eingang e, TQuadraturFeinheit feinheit = {}) {
  TGaussVorrat vorrat;
  const std::optional<TWahreAnalyse> w =
      wahre_analyse(kennlinie_der_kurve(static_cast<std::uint8_t>(f.kurve)), e, aussteuerung(f),
                    vorrat, feinheit);
  if (!w) {
    ADD_FAILURE() << "no analysis for a valid drive";
    return {};
  }
  return *w;
}

long double ld(vierfach x) { return static_cast<long double>(x); }

class WahreAnalyse : public testing::TestWithParam<Parameter> {};

// Every coefficient up to 200 and every derived value within 1e-14 of the reference; the
// largest deviations are printed for the record.
TEST_P(WahreAnalyse, StimmtMitDerVierfachenReferenzUeberein) {
  const auto [f, e] = GetParam();
  const TWahreAnalyse w = analysiert(f, e);
  const test::VierfachReihe r = referenz(f.kurve, e, q(f.A), q(f.B));
  long double max_koeff = 0;
  for (int n = 0; n <= n_ordnung_max; ++n) {
    const auto i = static_cast<std::size_t>(n);
    EXPECT_LANG_NAHE(w.a[i], ld(r.a[i]), toleranz) << "a[" << n << "]";
    EXPECT_LANG_NAHE(w.b[i], ld(r.b[i]), toleranz) << "b[" << n << "]";
    max_koeff =
        std::max({max_koeff, std::fabs(w.a[i] - ld(r.a[i])), std::fabs(w.b[i] - ld(r.b[i]))});
  }
  EXPECT_LANG_NAHE(w.gleichwert, ld(r.gleichwert), toleranz);
  EXPECT_LANG_NAHE(w.effektivwert, ld(r.effektivwert), toleranz);
  EXPECT_LANG_NAHE(w.klirrfaktor, ld(r.klirrfaktor), toleranz);
  ASSERT_EQ(w.thd.has_value(), r.hat_grundwelle);
  if (w.thd) {
    EXPECT_LANG_NAHE(*w.thd, ld(r.thd), toleranz);
  }
  const TWahreLeistungen& l = w.leistungen;
  EXPECT_LANG_NAHE(l.U, ld(r.U), toleranz);
  EXPECT_LANG_NAHE(l.S, ld(r.S), toleranz);
  EXPECT_LANG_NAHE(l.P, ld(r.P), toleranz);
  EXPECT_LANG_NAHE(l.Q, ld(r.Q), toleranz);
  EXPECT_LANG_NAHE(l.Q1, ld(r.Q1), toleranz);
  EXPECT_LANG_NAHE(l.D, ld(r.D), toleranz);
  ASSERT_EQ(l.lambda.has_value(), r.S > 0);
  if (l.lambda) {
    EXPECT_LANG_NAHE(*l.lambda, ld(r.lambda), toleranz);
  }
  // The power triangle closes to round-off.
  EXPECT_LANG_NAHE(l.S * l.S, l.P * l.P + l.Q1 * l.Q1 + l.D * l.D, 64 * LDBL_EPSILON);

  const auto abw = [](long double x, vierfach y) {
    return test::volle_stellen(std::fabs(x - ld(y)));
  };
  std::cout << "max |a,b - ref| " << test::volle_stellen(max_koeff) << "  RMS "
            << abw(w.effektivwert, r.effektivwert) << "  DC " << abw(w.gleichwert, r.gleichwert)
            << "  k " << abw(w.klirrfaktor, r.klirrfaktor)
            << " (k = " << test::volle_stellen(w.klirrfaktor) << ")  S " << abw(l.S, r.S) << "  P "
            << abw(l.P, r.P) << "  Q " << abw(l.Q, r.Q) << "  D " << abw(l.D, r.D) << "  Knoten "
            << w.knoten << "\n";
}

// More nodes change nothing beyond round-off: the default node count has converged.
TEST_P(WahreAnalyse, MehrKnotenAendernNichts) {
  const auto [f, e] = GetParam();
  const TWahreAnalyse w = analysiert(f, e);
  const TWahreAnalyse mehr = analysiert(f, e, {1.5L, 64});
  ASSERT_GT(mehr.knoten, w.knoten);
  for (int n = 0; n <= n_ordnung_max; ++n) {
    const auto i = static_cast<std::size_t>(n);
    EXPECT_LANG_NAHE(w.a[i], mehr.a[i], 1e-17L) << "a[" << n << "]";
    EXPECT_LANG_NAHE(w.b[i], mehr.b[i], 1e-17L) << "b[" << n << "]";
  }
  EXPECT_LANG_NAHE(w.effektivwert, mehr.effektivwert, 1e-17L);
  EXPECT_LANG_NAHE(w.klirrfaktor, mehr.klirrfaktor, 1e-17L);
  EXPECT_LANG_NAHE(w.leistungen.Q, mehr.leistungen.Q, 1e-17L);
}

INSTANTIATE_TEST_SUITE_P(KurvenMalAussteuerungen, WahreAnalyse,
                         testing::Combine(testing::ValuesIn(faelle),
                                          testing::Values(Eingang::sinus, Eingang::kosinus)),
                         fallname);

// ---------------------------------------------------------------------------------------------
// The polynomials' series terminate: the Chebyshev coefficients of p(B + A·cos θ) by binomial
// expansion, cos^m θ = 2^-m·Σ_j C(m, j)·cos((m − 2j)θ).

std::array<vierfach, n_ordnung_max + 1> polynom_reihe(const std::vector<vierfach>& p, vierfach A,
                                                      vierfach B) {
  const auto binom = [](int n, int k) {
    vierfach c = 1;
    for (int i = 1; i <= k; ++i) {
      c = c * (n - k + i) / i;
    }
    return c;
  };
  std::array<vierfach, n_ordnung_max + 1> c{};
  for (int k = 0; k < static_cast<int>(p.size()); ++k) {
    for (int m = 0; m <= k; ++m) {
      // p_k·C(k, m)·B^(k−m)·A^m·cos^m θ
      const vierfach faktor =
          p[static_cast<std::size_t>(k)] * binom(k, m) * powq(B, k - m) * powq(A, m) / powq(2, m);
      for (int j = 0; j <= m; ++j) {
        c[static_cast<std::size_t>(std::abs(m - 2 * j))] += faktor * binom(m, j);
      }
    }
  }
  // cos nθ and cos(−nθ) are the same term: the sum over j adds both.
  return c;
}

// The characteristics the analysis integrates, against quadruple precision: within a few units
// of long double's last place over the whole x range (curves 8, 9 and 15 are computed from the
// four operations alone, and must stay that accurate near x = 0, where e^x − 1 is small).
TEST(Kennlinien, WerteAufWenigeEinheitenDerLetztenStelle) {
  for (int kurve = 1; kurve <= 15; ++kurve) {
    const TKennlinie k = kennlinie_der_kurve(static_cast<std::uint8_t>(kurve));
    for (int i = -2000; i <= 2000; ++i) {
      const long double x = static_cast<long double>(i) / 2000 + (i == 0 ? 1e-9L : 0);
      const vierfach r = referenz_wert(kurve, x);
      const long double ist = k.wert(x);
      const long double fehler = std::fabs(ld(static_cast<vierfach>(ist) - r));
      EXPECT_LE(fehler, 4 * LDBL_EPSILON * std::fabs(ld(r)) + 1e-30L)
          << "curve " << kurve << " at x = " << static_cast<double>(x);
    }
  }
}

// Sine, cosine and arcsine from the four operations, against quadruple precision over the
// ranges the analysis uses them on (nodes in [0, π], the Gauss rules' first guesses, cut points).
TEST(PortableFunktionen, SinusKosinusArkussinusAufWenigeEinheiten) {
  const auto pruefen = [](long double ist, vierfach soll, const char* was, long double x) {
    const long double fehler = std::fabs(ld(static_cast<vierfach>(ist) - soll));
    EXPECT_LE(fehler, 4 * LDBL_EPSILON * std::fabs(ld(soll)) + 4 * LDBL_EPSILON * 1e-3L)
        << was << "(" << static_cast<double>(x) << ")";
  };
  for (int i = -4000; i <= 4000; ++i) {
    const long double t = static_cast<long double>(i) * 3.2L / 1000;  // −4π … 4π
    long double s = 0;
    long double c = 0;
    sinus_kosinus(t, s, c);
    pruefen(s, sinq(t), "sin", t);
    pruefen(c, cosq(t), "cos", t);
    const long double y = static_cast<long double>(i) / 4000;
    pruefen(arkussinus(y), asinq(y), "asin", y);
  }
  for (const long double y : {1.0L, -1.0L, 1 - LDBL_EPSILON / 2, 0.6L, 0.5L, 1e-10L}) {
    pruefen(arkussinus(y), asinq(y), "asin", y);
  }
  EXPECT_TRUE(std::isnan(arkussinus(1.0000001L)));
  for (const long double x : {1e-300L, 1e-5L, 0.5L, 0.7071L, 1.0L, 1.5L, 3.0L, 1e5L, 1e300L}) {
    pruefen(logarithmus(x), logq(x), "ln", x);
  }
  for (int i = -100; i <= 100; ++i) {
    const long double x = static_cast<long double>(i) / 10;
    const long double ist = areasinus(x);
    EXPECT_LE(std::fabs(ld(static_cast<vierfach>(ist) - asinhq(x))), 8 * LDBL_EPSILON) << x;
  }
}

// The functions of a formula, from the four operations too: within a few units of the last
// place against quadruple precision over wide ranges, and the C library's special values.
TEST(PortableFunktionen, FunktionenDerFormelAufWenigeEinheiten) {
  const auto pruefen = [](long double ist, vierfach soll, const char* was, long double x,
                          long double ulp = 6) {
    const long double fehler = std::fabs(ld(static_cast<vierfach>(ist) - soll));
    EXPECT_LE(fehler, ulp * LDBL_EPSILON * std::fabs(ld(soll)) + 1e-4000L)
        << was << "(" << static_cast<double>(x) << ") = " << static_cast<double>(ist);
  };
  for (int i = -3000; i <= 3000; ++i) {
    const long double x = static_cast<long double>(i) / 300;  // −10 … 10
    pruefen(exponential(x), expq(x), "exp", x);
    pruefen(sinus_hyperbolicus(x), sinhq(x), "sinh", x);
    pruefen(kosinus_hyperbolicus(x), coshq(x), "cosh", x);
    pruefen(tangens_hyperbolicus(x), tanhq(x), "tanh", x);
    pruefen(arkustangens(x), atanq(x), "atan", x);
    pruefen(tangens(x), tanq(x), "tan", x, 8);
    pruefen(sinus_formel(x * 1000), sinq(x * 1000), "sin", x * 1000, 8);
    const long double y = static_cast<long double>(i) / 3000;  // −1 … 1
    pruefen(arkuskosinus(y), acosq(y), "acos", y);
    if (i > 0) {
      pruefen(zehnerlogarithmus(x), log10q(x), "log10", x);
      pruefen(potenz(x, 0.37L), powq(x, 0.37L), "pow", x);
      pruefen(potenz(x, -2.5L), powq(x, -2.5L), "pow", x, 12);
    }
    pruefen(potenz(x, 3), powq(x, 3), "x^3", x);
    if (i != 0) pruefen(potenz(x, -7), powq(x, -7), "x^-7", x, 10);
  }
  for (const long double x : {1e-30L, -1e-20L, 1e-9L, 0.35L, 0.3500001L, -0.35L, 39.9L, 1e4L}) {
    pruefen(exponential(x), expq(x), "exp", x);
    pruefen(sinus_hyperbolicus(x), sinhq(x), "sinh", x);
    pruefen(tangens_hyperbolicus(x), tanhq(x), "tanh", x);
    pruefen(arkustangens(x), atanq(x), "atan", x);
  }
  for (const long double y : {1.0L, -1.0L, 1 - LDBL_EPSILON / 2, -1 + LDBL_EPSILON / 2, 0.0L}) {
    pruefen(arkuskosinus(y), acosq(y), "acos", y);
  }
  EXPECT_EQ(potenz(-2, 3), -8);
  // Beyond 64 through e^(y·ln|x|): its error grows with |y·ln x| (here 70).
  pruefen(potenz(-2, 100), powq(-2, 100), "(-2)^100", 100, 100);
  pruefen(potenz(-2, 101), -powq(2, 101), "(-2)^101", 101, 100);
  EXPECT_EQ(potenz(0, 2), 0);
  EXPECT_EQ(potenz(0, 0), 1);
  EXPECT_EQ(potenz(0, -1), std::numeric_limits<long double>::infinity());
  EXPECT_TRUE(std::isnan(potenz(-2, 0.5L)));
  EXPECT_EQ(exponential(12000), std::numeric_limits<long double>::infinity());
  EXPECT_EQ(exponential(-12000), 0);
  EXPECT_EQ(tangens_hyperbolicus(100), 1);
  EXPECT_EQ(kosinus_hyperbolicus(-20000), std::numeric_limits<long double>::infinity());
  EXPECT_TRUE(std::isnan(arkuskosinus(1.0000001L)));
}

TEST(WahreAnalysePolynome, EndlicheReiheAusDerBinomialentwicklung) {
  const std::vector<std::pair<int, std::vector<vierfach>>> polynome = {
      {1, {0, 1}},           {10, {0, 0, 1}},          {11, {0, 0, 0, 1}},
      {12, {0, 0, 0, 0, 1}}, {13, {0, 0, 0, 0, 0, 1}}, {14, {0, vierfach(0.75), vierfach(0.25)}},
  };
  const std::vector<std::pair<const char*, const char*>> aussteuerungen = {
      {"1", "0"}, {"0.7", "0.3"}, {"0.05", "-0.95"}, {"0.45", "-0.55"}};
  for (const auto& [kurve, p] : polynome) {
    for (const auto& [a_text, b_text] : aussteuerungen) {
      const Fall f{kurve, a_text, b_text, ""};
      const auto reihe = polynom_reihe(p, q(a_text), q(b_text));
      const TWahreAnalyse cos_w = analysiert(f, Eingang::kosinus);
      const TWahreAnalyse sin_w = analysiert(f, Eingang::sinus);
      for (int n = 0; n <= n_ordnung_max; ++n) {
        const auto i = static_cast<std::size_t>(n);
        SCOPED_TRACE("Kurve " + std::to_string(kurve) + " A " + a_text + " B " + b_text + " n " +
                     std::to_string(n));
        EXPECT_LANG_NAHE(cos_w.a[i], ld(reihe[i]), toleranz);
        EXPECT_EQ(cos_w.b[i], 0);
        // Sine input: the same magnitudes, a quarter period later.
        const long double betrag = std::fabs(n % 2 == 0 ? sin_w.a[i] : sin_w.b[i]);
        EXPECT_LANG_NAHE(betrag, fabsl(ld(reihe[i])), toleranz);
        if (static_cast<std::size_t>(n) >= p.size()) {
          // Beyond the degree the series has ended: round-off is cleaned to exactly 0.
          EXPECT_EQ(cos_w.a[i], 0);
          EXPECT_EQ(sin_w.a[i], 0);
          EXPECT_EQ(sin_w.b[i], 0);
        }
      }
    }
  }
}

// ---------------------------------------------------------------------------------------------
// At the program's own drive the true output is the closed-form series the program shows for
// every curve that has one (9 and 15 are shown from the sampled polygon, which is not the
// exact function).

TEST(WahreAnalyseStandard, GleichDenGeschlossenenFormen) {
  for (int kurve = 1; kurve <= anzahl_kurven; ++kurve) {
    if (kurve == 9 || kurve == 15) {
      continue;
    }
    for (Eingang e : {Eingang::sinus, Eingang::kosinus}) {
      SCOPED_TRACE("Kurve " + std::to_string(kurve) +
                   (e == Eingang::sinus ? " Sinus" : " Kosinus"));
      TAnalyseTabellen t;
      const TKennwerte k = formelwerte_setzen(t, static_cast<std::uint8_t>(kurve), e);
      const TWahreAnalyse w = analysiert({kurve, "1", "0", ""}, e);
      for (int n = 0; n <= n_ordnung_max; ++n) {
        const auto i = static_cast<std::size_t>(n);
        EXPECT_LANG_NAHE(w.a[i], t.a[i], toleranz) << "a[" << n << "]";
        if (n > 0) {
          EXPECT_LANG_NAHE(w.b[i], t.b[i], toleranz) << "b[" << n << "]";
        }
      }
      // Where the row stores the RMS value, it and the powers from it are the true ones.
      if (k.effektivwert != 0) {
        EXPECT_LANG_NAHE(w.effektivwert, k.effektivwert, toleranz);
        const TLeistungen l = leistungen_berechnen(t, k, e);
        EXPECT_LANG_NAHE(w.leistungen.S, l.S, toleranz);
        EXPECT_LANG_NAHE(w.leistungen.P, l.P, toleranz);
        // The program's Q is √(S² − P²) with its cancellation (1.6e-10 instead of 0 for the
        // straight line): compare the squares.
        EXPECT_LANG_NAHE(w.leistungen.Q * w.leistungen.Q, l.Q * l.Q, toleranz);
      }
    }
  }
}

// ---------------------------------------------------------------------------------------------
// The drive's limits.

TEST(Aussteuerung, GrenzenMitSchlupfFuerGetippteDezimalzahlen) {
  using F = TAussteuerungsFehler;
  const long double nan = std::numeric_limits<long double>::quiet_NaN();
  struct Grenzfall {
    long double A, B;
    F erwartet;
  };
  const Grenzfall grenzfaelle[] = {
      {1, 0, F::keiner},
      {0.05L, 0, F::keiner},
      {0.05L, 0.95L, F::keiner},
      {0.05L, -0.95L, F::keiner},
      {0.80L, 0.20L, F::keiner},
      {0.8, 0.2, F::keiner},  // the same typed as double
      {0.07L, -0.93L, F::keiner},
      {static_cast<long double>(0.01 * 80), static_cast<long double>(0.01 * 20), F::keiner},
      {0.04L, 0, F::amplitude},
      {0.0499L, 0, F::amplitude},
      {1.01L, 0, F::amplitude},
      {nan, 0, F::amplitude},
      {0.05L, 0.96L, F::offset},
      {0.05L, -0.96L, F::offset},
      {0.5L, nan, F::offset},
      {0.81L, 0.2L, F::summe},
      {0.5L, -0.51L, F::summe},
      {0.8L, 0.2L + 1e-12L, F::summe},
  };
  for (const Grenzfall& g : grenzfaelle) {
    EXPECT_EQ(aussteuerung_pruefen({g.A, g.B}), g.erwartet)
        << "A = " << test::volle_stellen(g.A) << ", B = " << test::volle_stellen(g.B);
  }
  EXPECT_TRUE(TAussteuerung{}.ist_standard());
  EXPECT_FALSE((TAussteuerung{0.99L, 0}.ist_standard()));
  EXPECT_FALSE((TAussteuerung{1, 0.01L}.ist_standard()));
}

TEST(Aussteuerung, UngueltigeAussteuerungGibtKeineAnalyse) {
  TGaussVorrat vorrat;
  EXPECT_FALSE(wahre_analyse(kennlinie_der_kurve(7), Eingang::sinus, {0.9L, 0.2L}, vorrat));
  EXPECT_FALSE(wahre_analyse(TKennlinie{}, Eingang::sinus, {}, vorrat));
}

}  // namespace
}  // namespace fk
