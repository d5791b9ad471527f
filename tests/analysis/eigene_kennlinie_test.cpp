// Own characteristics, formulas and tables, in the true analysis: every coefficient and value
// against a quadruple-precision reference computed another way (quadrature over the period in
// φ, the curve written again in quadruple precision with its kinks and jumps), and for
// polynomials the terminating series. Tables also through their closed form, which must agree
// with both the reference and the general Gauss–Legendre path.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "analysis/eigene_kennlinie.h"
#include "analysis/formel_band.h"
#include "analysis/tabelle.h"
#include "analysis/tabellen_analyse.h"
#include "analysis/wahre_analyse.h"
#include "gemeinsam/nahe.h"
#include "gemeinsam/schwere_formeln.h"
#include "vierfach_reihe.h"

namespace fk {
namespace {

using test::vierfach;

vierfach q(const char* dezimal) { return strtoflt128(dezimal, nullptr); }
long double ld(vierfach x) { return static_cast<long double>(x); }

struct Antrieb {
  const char* A;
  const char* B;
};

// Drives as the user sets them (two decimals), the program's own one among them.
const Antrieb antriebe[] = {{"1", "0"}, {"0.8", "0.2"}, {"0.5", "-0.3"}, {"0.3", "0.6"}};

// Every coefficient and derived value within `toleranz` times the larger of 1 and the largest
// |y| in the band.
void vergleiche(const TWahreAnalyse& w, const test::VierfachReihe& r, long double skala,
                const std::string& was) {
  const long double tol = 1e-14L * std::max(1.0L, skala);
  for (int n = 0; n <= n_ordnung_max; ++n) {
    const auto i = static_cast<std::size_t>(n);
    EXPECT_LANG_NAHE(w.a[i], ld(r.a[i]), tol) << was << " a[" << n << "]";
    EXPECT_LANG_NAHE(w.b[i], ld(r.b[i]), tol) << was << " b[" << n << "]";
  }
  EXPECT_LANG_NAHE(w.gleichwert, ld(r.gleichwert), tol) << was;
  EXPECT_LANG_NAHE(w.effektivwert, ld(r.effektivwert), tol) << was;
  EXPECT_LANG_NAHE(w.klirrfaktor, ld(r.klirrfaktor), 1e-14L) << was;
  ASSERT_EQ(w.thd.has_value(), r.hat_grundwelle) << was;
  if (w.thd) {
    EXPECT_LANG_NAHE(*w.thd, ld(r.thd), 1e-14L * std::max(1.0L, *w.thd)) << was;
  }
  EXPECT_LANG_NAHE(w.leistungen.S, ld(r.S), tol) << was;
  EXPECT_LANG_NAHE(w.leistungen.P, ld(r.P), tol) << was;
  EXPECT_LANG_NAHE(w.leistungen.Q, ld(r.Q), tol) << was;
}

// ---------------------------------------------------------------------------------------------
// Formulas.

struct FormelFall {
  const char* formel;
  std::function<vierfach(vierfach)> referenz;
  std::vector<vierfach> bruchstellen;
  bool gestuft = false;  // the reference's panels graded toward the break points
  // The first drives only: on the last band, 0.3 … 0.9, a steep feature at 0 leaves a flat tail
  // (1 − 1e-8, or 1e-391) whose distortion is decided by the values' last digits.
  std::size_t antriebe_anzahl = std::size(antriebe);
};

std::vector<FormelFall> formel_faelle() {
  const vierfach p2 = q("0.2"), p1 = q("0.1"), p3 = q("0.3"), p5 = q("0.5");
  return {
      {"tanh(3*x)", [](vierfach x) { return tanhq(3 * x); }, {}},
      {"exp(-x^2)", [](vierfach x) { return expq(-x * x); }, {}},
      {"max(x;0)", [](vierfach x) { return fmaxq(x, 0); }, {0}},
      // a dead band of ±0.1
      {"x - min(max(x;-0,1);0,1)",
       [p1](vierfach x) { return x > p1 ? x - p1 : (x < -p1 ? x + p1 : 0); },
       {-p1, p1}},
      {"sign(x-0,2)", [p2](vierfach x) { return x > p2 ? 1 : (x < p2 ? -1 : 0); }, {p2}},
      {"(x>0,3)*0,5 + (x<=-0,3)*x",
       [p3, p5](vierfach x) { return (x > p3 ? p5 : 0) + (x <= -p3 ? x : 0); },
       {-p3, p3}},
      // at 0 only algebraically smooth on either side (the analysis grades toward it)
      {"abs(x)^1,5", [](vierfach x) { return powq(fabsq(x), q("1.5")); }, {0}, true},
      {"sqrt(abs(x-0,3))", [p3](vierfach x) { return sqrtq(fabsq(x - p3)); }, {p3}, true},
      {"0,5*x^3 - x^2 + 0,25", [](vierfach x) { return x * x * x / 2 - x * x + q("0.25"); }, {}},
      // Smooth, but steep over a hundredth or less of the band: the reference's panels are
      // graded toward the feature (given as a cut), the analysis must find it by itself.
      {"exp(-(x/0.01)^2)",
       [](vierfach x) { return expq(-(x / q("0.01")) * (x / q("0.01"))); },
       {-q("0.02"), -q("0.01"), 0, q("0.01"), q("0.02")},
       true,
       3},
      {"tanh(100*x)", [](vierfach x) { return tanhq(100 * x); }, {0}, true, 3},
      {"tanh(30*x)", [](vierfach x) { return tanhq(30 * x); }, {0}, true, 3},
      {"tanh(1e6*x)", [](vierfach x) { return tanhq(1000000 * x); }, {0}, true, 2},
      {"1/((x-0.3)^2+1e-4)",
       [p3](vierfach x) { return 1 / ((x - p3) * (x - p3) + q("1e-4")); },
       {p3},
       true},
  };
}

class FormelAnalyse : public testing::TestWithParam<int> {};

TEST_P(FormelAnalyse, StimmtMitDerVierfachenReferenzUeberein) {
  const FormelFall fall = formel_faelle()[static_cast<std::size_t>(GetParam())];
  TFormelFehler fehler;
  auto formel = std::make_shared<const TFormel>(*TFormel::lesen(fall.formel, fehler));
  TGaussVorrat vorrat;
  for (std::size_t nr = 0; nr < fall.antriebe_anzahl; ++nr) {
    const Antrieb& a = antriebe[nr];
    const TAussteuerung s{std::strtold(a.A, nullptr), std::strtold(a.B, nullptr)};
    const TFormelImBand band =
        formel_im_band(*formel, s.offset - s.amplitude, s.offset + s.amplitude);
    ASSERT_FALSE(band.fehler.has_value()) << fall.formel;
    const TKennlinie k = formel_kennlinie(formel, band.bruchstellen, band.singulaer);
    long double skala = 0;
    for (int i = 0; i <= 1000; ++i) {
      skala = std::max(skala, std::fabs(k.wert(s.offset - s.amplitude + s.amplitude * i / 500)));
    }
    for (bool sinus : {true, false}) {
      const std::string was =
          std::string(fall.formel) + " A=" + a.A + " B=" + a.B + (sinus ? " sin" : " cos");
      const std::optional<TWahreAnalyse> w =
          wahre_analyse(k, sinus ? Eingang::sinus : Eingang::kosinus, s, vorrat);
      ASSERT_TRUE(w.has_value()) << was;
      vergleiche(*w,
                 test::vierfach_reihe(fall.referenz, fall.bruchstellen, sinus, q(a.A), q(a.B),
                                      fall.gestuft),
                 skala, was);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Formeln, FormelAnalyse,
                         testing::Range(0, static_cast<int>(formel_faelle().size())));

// A polynomial's series ends with its degree: the coefficients above 3 are round-off, and the
// cubic's c_3 is exactly 0.5·A³/4 (cos³θ = (3 cos θ + cos 3θ)/4).
TEST(FormelAnalyse, PolynomHatEndlicheReihe) {
  TFormelFehler fehler;
  auto formel = std::make_shared<const TFormel>(*TFormel::lesen("0,5*x^3 - x^2 + 0,25", fehler));
  TGaussVorrat vorrat;
  const TAussteuerung s{0.8L, 0.2L};
  const std::optional<TWahreAnalyse> w =
      wahre_analyse(formel_kennlinie(formel, {}), Eingang::kosinus, s, vorrat);
  ASSERT_TRUE(w);
  EXPECT_LANG_NAHE(w->a[3], 0.5L * 0.8L * 0.8L * 0.8L / 4, 1e-17L);
  for (int n = 4; n <= n_ordnung_max; ++n) {
    EXPECT_LANG_NAHE(w->a[static_cast<std::size_t>(n)], 0.0L, 1e-17L) << n;
  }
}

// A step written as a smooth function narrower than θ can resolve is refused where it is, with
// the same reason in the check and in the analysis; one a little wider is analysed (above).
TEST(FormelAnalyse, ZuSteilWirdMitOrtAbgelehnt) {
  struct Fall {
    const char* formel;
    TAussteuerung s;
    const char* meldung;
  };
  const Fall faelle[] = {
      {"tanh(1e30*x)", {0.8L, 0.1L}, "ändert sich zu schnell für eine genaue Analyse bei x = 0"},
      {"0,5 + 0,5*tanh((x-0,25)*1e25)",
       {0.8L, 0.2L},
       "ändert sich zu schnell für eine genaue Analyse bei x = 0.25"},
      {"atan((x+0,5)*1e25)",
       {0.5L, -0.3L},
       "ändert sich zu schnell für eine genaue Analyse bei x = −0.5"},
  };
  for (const Fall& f : faelle) {
    TFormelFehler fehler;
    TEigeneKennlinie k;
    k.formel = std::make_shared<const TFormel>(*TFormel::lesen(f.formel, fehler));
    const std::optional<TFormelFehler> geprueft = eigene_pruefen(k, f.s);
    ASSERT_TRUE(geprueft) << f.formel;
    EXPECT_EQ(geprueft->meldung, f.meldung) << f.formel;
    std::optional<TFormelFehler> im_band;
    EXPECT_FALSE(eigene_im_band(k, f.s, &im_band)) << f.formel;
    ASSERT_TRUE(im_band) << f.formel;
    EXPECT_EQ(im_band->meldung, f.meldung) << f.formel;
    TGaussVorrat vorrat;
    EXPECT_FALSE(eigene_analyse(k, Eingang::sinus, f.s, vorrat)) << f.formel;
    EXPECT_FALSE(wahre_analyse(
        formel_kennlinie(k.formel, formel_im_band(*k.formel, f.s.offset - f.s.amplitude,
                                                  f.s.offset + f.s.amplitude)
                                       .bruchstellen),
        Eingang::kosinus, f.s, vorrat))
        << f.formel;
  }
}

// Each check of the costliest formulas ends within the work allowed (counted, so the same
// everywhere): the search of the band stops within one evaluation of it, the plan of the nodes
// within a piece's nodes.
TEST(Rechenaufwand, JedePruefungEndetInnerhalbDesErlaubten) {
  const TAussteuerung s{1, 0};
  for (const test::TSchwereFormel& f : test::schwere_formeln()) {
    SCOPED_TRACE(f.formel.substr(0, 40));
    ASSERT_LE(f.formel.size(), formel_zeichen_max);
    TFormelFehler fehler;
    const std::optional<TFormel> gelesen = TFormel::lesen(f.formel, fehler);
    ASSERT_TRUE(gelesen) << fehler.meldung;
    TEigeneKennlinie k;
    k.formel = std::make_shared<const TFormel>(*gelesen);

    const TFormelImBand band = formel_im_band(*k.formel, -1, 1);
    EXPECT_LE(band.aufwand, formel_aufwand_max + k.formel->aufwand());
    // The plan's evaluations, counted through the curve's own value function.
    std::uint64_t werte = 0;
    TKennlinie linie = formel_kennlinie(k.formel, band.bruchstellen, band.singulaer);
    linie.wert = [w = linie.wert, &werte](long double x) {
      ++werte;
      return w(x);
    };
    TGaussVorrat vorrat;
    if (!band.fehler) {
      bool zu_aufwendig = false;
      zu_schnell_bei(linie, s, vorrat, &zu_aufwendig, band.aufwand);
      // At most one piece of [0, π] (≤ 232 nodes, twice in its two parts) beyond the allowance.
      EXPECT_LE(band.aufwand + werte * (k.formel->aufwand() + knoten_aufwand),
                formel_aufwand_max + 3 * 232 * (k.formel->aufwand() + knoten_aufwand));
    }

    const std::optional<TFormelFehler> geprueft = eigene_pruefen(k, s, &vorrat);
    if (f.meldung == nullptr) {
      EXPECT_FALSE(geprueft) << geprueft->meldung;
      EXPECT_TRUE(eigene_analyse(k, Eingang::kosinus, s, vorrat));
    } else {
      ASSERT_TRUE(geprueft);
      EXPECT_EQ(geprueft->meldung, f.meldung);
      std::optional<TFormelFehler> im_band;
      EXPECT_FALSE(eigene_im_band(k, s, &im_band));
      ASSERT_TRUE(im_band);
      EXPECT_EQ(im_band->meldung, f.meldung);
      EXPECT_FALSE(eigene_analyse(k, Eingang::sinus, s, vorrat));
    }
  }
}

// Kinks that fall on a grid point of the band search (at A = 0,8 its step is 1/320): each
// argument order, min and max, against the reference split at the kink.
TEST(FormelAnalyse, KnickAufEinemGitterpunkt) {
  struct Fall {
    const char* formel;
    const char* knick;
    bool minimum;  // min(x; c), else max(x; c), written as the formula does
  };
  const Fall faelle[] = {
      {"min(x;-0,6)", "-0.6", true},   {"min(-0,6;x)", "-0.6", true},
      {"min(x;-0,5)", "-0.5", true},   {"min(x;-0,3)", "-0.3", true},
      {"min(x;0)", "0", true},         {"min(x;0,2)", "0.2", true},
      {"-max(-x;0,6)", "-0.6", true},  {"max(x;-0,6)", "-0.6", false},
      {"-min(-x;0,5)", "-0.5", false}, {"(x<-0,6)*x+(x>=-0,6)*(-0,6)", "-0.6", true},
  };
  TGaussVorrat vorrat;
  const TAussteuerung s{0.8L, 0};
  for (const Fall& f : faelle) {
    TFormelFehler fehler;
    TEigeneKennlinie eigene;
    eigene.formel = std::make_shared<const TFormel>(*TFormel::lesen(f.formel, fehler));
    const vierfach c = q(f.knick);
    const bool minimum = f.minimum;
    const auto referenz = [c, minimum](vierfach x) { return minimum ? fminq(x, c) : fmaxq(x, c); };
    for (bool sinus : {true, false}) {
      const std::optional<TWahreAnalyse> w =
          eigene_analyse(eigene, sinus ? Eingang::sinus : Eingang::kosinus, s, vorrat);
      ASSERT_TRUE(w.has_value()) << f.formel;
      vergleiche(*w, test::vierfach_reihe(referenz, {c}, sinus, q("0.8"), 0), 1,
                 std::string(f.formel) + (sinus ? " sin" : " cos"));
    }
  }
}

// Two kinks or jumps of one switch within a grid step of the band search: each is found, and
// the analysis is exact (a pulse of width 1e-4 was lost whole, the RMS value 0,6 % off).
TEST(FormelAnalyse, ZweiWechselInEinemGitterschritt) {
  const vierfach c = q("0.3"), d = q("0.3001");
  const std::function<vierfach(vierfach)> puls = [c, d](vierfach x) {
    return (x - c) * (x - d) < 0 ? vierfach(1) : vierfach(0);
  };
  const std::function<vierfach(vierfach)> betrag = [c, d](vierfach x) {
    return fabsq((x - c) * (x - d));
  };
  TGaussVorrat vorrat;
  for (const auto& [text, f] :
       {std::pair{"((x-0,3)*(x-0,3001)<0)", puls}, std::pair{"abs((x-0,3)*(x-0,3001))", betrag}}) {
    TFormelFehler fehler;
    TEigeneKennlinie eigene;
    eigene.formel = std::make_shared<const TFormel>(*TFormel::lesen(text, fehler));
    for (bool sinus : {true, false}) {
      const std::optional<TWahreAnalyse> w =
          eigene_analyse(eigene, sinus ? Eingang::sinus : Eingang::kosinus, {1, 0}, vorrat);
      ASSERT_TRUE(w.has_value()) << text;
      vergleiche(*w, test::vierfach_reihe(f, {c, d}, sinus, 1, 0), 1,
                 std::string(text) + (sinus ? " sin" : " cos"));
    }
  }
}

// Another argument of min or max overtakes the one taken and falls back within a grid step of
// the band search (no grid point between the two changes): both changes are found, and the
// analysis is exact. A narrow bump under max(0; …) was lost whole (every value 0); the root
// rising steeply from c = 0,65 above the flat tan³ came from the random test (2.9e-10 in a[196]
// before the adaptive piece check covered it by chance). Its changes were located with 50-digit
// arithmetic elsewhere.
TEST(FormelAnalyse, MinMaxWechseltInnerhalbEinesGitterschritts) {
  struct Fall {
    const char* formel;
    std::function<vierfach(vierfach)> referenz;
    std::vector<vierfach> wechsel;  // the two changes of the argument taken
    const char* A;
    const char* B;
    // The reference's cuts besides the changes: toward the root's kink at c its pieces halve in
    // x, from 1/20 down to 2^-40 of that (its singularity lies 5e-4 beyond each change).
    bool zur_wurzel = false;
  };
  const vierfach c = q("0.3"), h = q("0.0004"), w = sqrtq(q("0.5")) * q("0.001");
  const Fall faelle[] = {
      {"max(0;1-((x-0,3)/0,0004)^2)",
       [c, h](vierfach x) { return fmaxq(0, 1 - ((x - c) / h) * ((x - c) / h)); },
       {c - h, c + h},
       "1",
       "0"},
      {"min(0,5;((x-0,3)/0,001)^2)",
       [c](vierfach x) { return fminq(q("0.5"), ((x - c) / q("0.001")) * ((x - c) / q("0.001"))); },
       {c - w, c + w},
       "0.7",
       "0.2"},
      {"max((tan(-0.28*x+0.46))^3;sqrt(abs(x-0.65));atan(-1.86*x+0.63))",
       [](vierfach x) {
         const vierfach t = tanq(q("-0.28") * x + q("0.46"));
         return fmaxq(fmaxq(t * t * t, sqrtq(fabsq(x - q("0.65")))),
                      atanq(q("-1.86") * x + q("0.63")));
       },
       {q("0.6494578332619695488604183423294301"), q("0.6505384497897362493830528323962878")},
       "0.63",
       "0.13",
       true},
  };
  TGaussVorrat vorrat;
  for (const Fall& f : faelle) {
    TFormelFehler fehler;
    TEigeneKennlinie eigene;
    eigene.formel = std::make_shared<const TFormel>(*TFormel::lesen(f.formel, fehler));
    const TAussteuerung s{std::strtold(f.A, nullptr), std::strtold(f.B, nullptr)};
    const TFormelImBand band =
        formel_im_band(*eigene.formel, s.offset - s.amplitude, s.offset + s.amplitude);
    for (vierfach x : f.wechsel) {
      const bool gefunden =
          std::any_of(band.bruchstellen.begin(), band.bruchstellen.end(),
                      [x](long double b) { return std::fabs(b - ld(x)) <= 1e-18L; });
      EXPECT_TRUE(gefunden) << f.formel << ": change at " << static_cast<double>(x) << " not found";
    }
    std::vector<vierfach> schnitte = f.wechsel;
    for (int j = 0; j <= 40 && f.zur_wurzel; ++j) {
      for (int seite : {-1, 1}) schnitte.push_back(q("0.65") + seite * ldexpq(q("0.05"), -j));
    }
    for (bool sinus : {true, false}) {
      const std::optional<TWahreAnalyse> a =
          eigene_analyse(eigene, sinus ? Eingang::sinus : Eingang::kosinus, s, vorrat);
      ASSERT_TRUE(a.has_value()) << f.formel;
      vergleiche(*a, test::vierfach_reihe(f.referenz, schnitte, sinus, q(f.A), q(f.B)), 1,
                 std::string(f.formel) + (sinus ? " sin" : " cos"));
    }
  }
}

// The band's ends are B ∓ A in decimal, rounded once: for every drive of hundredths the
// nearest long double to the decimal end, as the C library reads the decimal text.
TEST(Bandenden, AusDerDezimalenAussteuerung) {
  for (int a = 5; a <= 100; ++a) {
    for (int b = -95; b <= 95; ++b) {
      if (std::abs(b) + a > 100) continue;
      const TAussteuerung s{static_cast<long double>(a) / 100, static_cast<long double>(b) / 100};
      const TBandEnden e = band_enden(s);
      const auto dezimal = [](int hundertstel) {
        return std::strtold((std::to_string(hundertstel) + "e-2").c_str(), nullptr);
      };
      ASSERT_EQ(e.unten, dezimal(b - a)) << a << " " << b;
      ASSERT_EQ(e.oben, dezimal(b + a)) << a << " " << b;
    }
  }
  // More decimals, as the command line takes them; and a drive that is no short decimal.
  const TBandEnden e = band_enden({std::strtold("0.805", nullptr), std::strtold("0.125", nullptr)});
  EXPECT_EQ(e.unten, std::strtold("-0.68", nullptr));
  EXPECT_EQ(e.oben, std::strtold("0.93", nullptr));
  const TAussteuerung drittel{1.0L / 3, 1.0L / 7};
  EXPECT_EQ(band_enden(drittel).unten, drittel.offset - drittel.amplitude);
  EXPECT_EQ(band_enden(drittel).oben, drittel.offset + drittel.amplitude);
}

// The formula is taken at drive A, B and its analysis, with both inputs, is exact against the
// quadruple-precision reference (its panels graded toward `schnitte`).
void genommen_und_genau(const char* formel, const char* A, const char* B,
                        const std::function<vierfach(vierfach)>& referenz,
                        const std::vector<vierfach>& schnitte, TGaussVorrat& vorrat) {
  TFormelFehler fehler;
  TEigeneKennlinie eigene;
  eigene.formel = std::make_shared<const TFormel>(*TFormel::lesen(formel, fehler));
  const TAussteuerung s{std::strtold(A, nullptr), std::strtold(B, nullptr)};
  const std::optional<TFormelFehler> grund = eigene_pruefen(eigene, s);
  ASSERT_FALSE(grund.has_value()) << formel << ": " << grund->meldung;
  for (bool sinus : {true, false}) {
    const std::optional<TWahreAnalyse> w =
        eigene_analyse(eigene, sinus ? Eingang::sinus : Eingang::kosinus, s, vorrat);
    ASSERT_TRUE(w.has_value()) << formel;
    vergleiche(*w, test::vierfach_reihe(referenz, schnitte, sinus, q(A), q(B), true), 2,
               std::string(formel) + (sinus ? " sin" : " cos"));
  }
}

// At the band's ends: a pole or a negative power of 0 is refused (also where rounding puts it
// just outside); a root's, asin's or a fractional power's domain ending exactly at an end is
// taken, and analysed exactly.
TEST(Bandenden, PolAmEndeAbgelehntEndlicherWertGenommen) {
  struct Abgelehnt {
    const char* formel;
    TAussteuerung s;
    const char* meldung;
  };
  const Abgelehnt abgelehnt[] = {
      {"1/(x+0,4)", {0.7L, 0.3L}, "bei x = −0.4: Division durch null"},
      {"(x+0,4)^-0,5", {0.7L, 0.3L}, "bei x = −0.4: Division durch null (0 hoch negative Zahl)"},
      {"(x+0,4)^-0,2", {0.7L, 0.3L}, "bei x = −0.4: Division durch null (0 hoch negative Zahl)"},
      {"ln(x+0,4)", {0.7L, 0.3L}, "bei x = −0.4: Logarithmus von null"},
      {"1/(x-0,3-0,7)", {0.5L, 0.5L}, "bei x = 1: Division durch null"},
      {"1/sqrt(1-x)", {0.5L, 0.5L}, "bei x = 1: Division durch null"},
      {"abs(x-0,3)^-0,5", {1, 0}, "bei x = 0.3: Division durch null (0 hoch negative Zahl)"},
      // beyond an end the domain stops short of it: refused as before
      {"sqrt(x+0,1)", {0.31L, 0.2L}, "bei x = −0.11: Wurzel aus einer negativen Zahl"},
  };
  for (const Abgelehnt& f : abgelehnt) {
    TFormelFehler fehler;
    TEigeneKennlinie eigene;
    eigene.formel = std::make_shared<const TFormel>(*TFormel::lesen(f.formel, fehler));
    const std::optional<TFormelFehler> grund = eigene_pruefen(eigene, f.s);
    ASSERT_TRUE(grund.has_value()) << f.formel;
    EXPECT_EQ(grund->meldung, f.meldung) << f.formel;
  }

  struct Genommen {
    const char* formel;
    const char* A;
    const char* B;
    std::function<vierfach(vierfach)> referenz;
  };
  const vierfach p1 = q("0.1"), p95 = q("0.95"), p05 = q("0.05"), p3 = q("0.3");
  const Genommen genommen[] = {
      {"sqrt(x+0,1)", "0.3", "0.2", [p1](vierfach x) { return sqrtq(fmaxq(x + p1, 0)); }},
      {"asin((x-0,95)/0,05)", "0.05", "0.95",
       [p95, p05](vierfach x) { return asinq(fminq((x - p95) / p05, 1)); }},
      {"acos(x/0,3)", "0.3", "0", [p3](vierfach x) { return acosq(fmaxq(fminq(x / p3, 1), -1)); }},
      {"(x-0,3)^1,5", "0.35", "0.65",
       [p3](vierfach x) { return powq(fmaxq(x - p3, 0), q("1.5")); }},
  };
  TGaussVorrat vorrat;
  for (const Genommen& f : genommen) {
    genommen_und_genau(f.formel, f.A, f.B, f.referenz, {}, vorrat);
  }
}

// Where a root's kink meets the band's end or lies just inside it, and two kinks one long double
// apart (closer than θ resolves): exact against the reference graded toward every cut.
TEST(Bandenden, WurzelknickAmRandUndKnickeEinLongDoubleAuseinander) {
  const vierfach c1 = 0.3L, c2 = nextafterl(0.3L, 1);  // 0,3 and the next long double
  ASSERT_EQ(std::strtold("0.30000000000000000004", nullptr), nextafterl(0.3L, 1));
  struct Fall {
    const char* formel;
    const char* A;
    const char* B;
    std::function<vierfach(vierfach)> referenz;
    std::vector<vierfach> schnitte;
  };
  const vierfach p5 = q("0.5"), p1 = q("0.1"), fast = q("0.4999999999");
  const Fall faelle[] = {
      {"sqrt(abs(x-0,5))", "0.3", "0.2", [p5](vierfach x) { return sqrtq(fabsq(x - p5)); }, {}},
      {"abs(x+0,1)^1,5",
       "0.3",
       "0.2",
       [p1](vierfach x) { return powq(fabsq(x + p1), q("1.5")); },
       {}},
      {"sqrt(abs(x-0,4999999999))",
       "0.3",
       "0.2",
       [fast](vierfach x) { return sqrtq(fabsq(x - fast)); },
       {fast}},
      {"abs(x-0,3)+(x>0,30000000000000000004)",
       "0.5",
       "0.1",
       [c1, c2](vierfach x) { return fabsq(x - c1) + (x > c2 ? 1 : 0); },
       {c1, c2}},
  };
  TGaussVorrat vorrat;
  for (const Fall& f : faelle) {
    genommen_und_genau(f.formel, f.A, f.B, f.referenz, f.schnitte, vorrat);
  }
}

// A curve that oscillates beyond order 200: y = sin((2,74 + 1,43x)^4,5) runs through about 85
// periods over the band, so y² reaches order 770 in θ. From the random test, where the
// reference's panels (2π/128, 20 nodes) left ∫y² 9e-13 off; the analysis was exact, as a
// reference with cuts every 1/256 of the band shows (within 1e-18).
TEST(FormelAnalyse, SchwingtSchnellerAlsOrdnung200) {
  const char* text = "sin(max(sign(sqrt(1.31-0.50*x));sqrt(abs(x+0.04));((2,74+1.43*x)^(1.5))^3))";
  const auto referenz = [](vierfach x) {
    const vierfach p = powq(q("2.74") + q("1.43") * x, q("1.5"));
    return sinq(fmaxq(fmaxq(1, sqrtq(fabsq(x + q("0.04")))), p * p * p));
  };
  TFormelFehler fehler;
  TEigeneKennlinie eigene;
  eigene.formel = std::make_shared<const TFormel>(*TFormel::lesen(text, fehler));
  TGaussVorrat vorrat;
  for (bool sinus : {true, false}) {
    const std::optional<TWahreAnalyse> w =
        eigene_analyse(eigene, sinus ? Eingang::sinus : Eingang::kosinus, {0.94L, -0.03L}, vorrat);
    ASSERT_TRUE(w.has_value());
    vergleiche(*w,
               test::vierfach_reihe(referenz, {-q("0.04")}, sinus, q("0.94"), q("-0.03"), false, 4),
               1, std::string(text) + (sinus ? " sin" : " cos"));
  }
}

// ---------------------------------------------------------------------------------------------
// Tables.

// A diode measured from −1 V to 1 V in steps of 0.05 V, the current rounded to 0.1 mA (in A):
// i = 1e-6·(exp(x/0.07) − 1), at most 1.6 A.
std::string dioden_datei() {
  std::string t = "# Diode 1N4148, Raumtemperatur\nU/V;I/A\n";
  for (int k = -20; k <= 20; ++k) {
    const double x = k * 0.05;
    const double i = std::round(1e-6 * (std::exp(x / 0.07) - 1) * 1e4) / 1e4;
    char zeile[64];
    std::snprintf(zeile, sizeof zeile, "%.2f;%.4f\n", x, i);
    std::string z = zeile;
    for (char& c : z) {
      if (c == '.') c = ',';
    }
    t += z;
  }
  return t;
}

// The table's linear interpolation written again in quadruple precision on its own points.
std::function<vierfach(vierfach)> vierfach_tabelle(const TTabelle& t) {
  return [t](vierfach x) -> vierfach {
    if (x <= t.x.front()) return t.y.front();
    if (x >= t.x.back()) return t.y.back();
    std::size_t k = 0, oben = t.x.size() - 1;  // x_k < x <= x_oben
    while (oben - k > 1) {
      const std::size_t m = (k + oben) / 2;
      (vierfach(t.x[m]) < x ? k : oben) = m;
    }
    const vierfach x0 = t.x[k], x1 = t.x[k + 1], y0 = t.y[k], y1 = t.y[k + 1];
    return y0 + (y1 - y0) * (x - x0) / (x1 - x0);
  };
}

std::vector<vierfach> vierfach_punkte(const TTabelle& t) {
  return std::vector<vierfach>(t.x.begin(), t.x.end());
}

struct TabellenFall {
  const char* name;
  std::string datei;
};

std::vector<TabellenFall> tabellen_faelle() {
  return {
      {"Diode", dioden_datei()},
      // a clipper measured only from −0.6 to 0.7: beyond, the end values hold
      {"Begrenzer", "x y\n-0.6 -0.5\n-0.45 -0.44\n-0.2 -0.2\n0.2 0.2\n0.5 0.45\n0.7 0.5\n"},
      // two points: a straight line, the end values beyond
      {"Gerade", "-0.25,0\n0.5,1\n"},
      // a jump-like step: a steep piece between 0.1 and 0.1001
      {"Stufe", "-1\t0\n0,1\t0\n0,1001\t1\n1\t1\n"},
  };
}

class TabellenAnalyse : public testing::TestWithParam<int> {};

TEST_P(TabellenAnalyse, GeschlosseneFormStimmtMitReferenzUndGaussUeberein) {
  const TabellenFall fall = tabellen_faelle()[static_cast<std::size_t>(GetParam())];
  TTabellenFehler fehler;
  const std::optional<TTabelle> gelesen = tabelle_lesen(fall.datei, fehler);
  ASSERT_TRUE(gelesen.has_value()) << tabellen_fehler_text(fehler);
  const auto t = std::make_shared<const TTabelle>(*gelesen);
  TGaussVorrat vorrat;
  const TKennlinie k = tabellen_kennlinie(t);
  for (const Antrieb& a : antriebe) {
    const TAussteuerung s{std::strtold(a.A, nullptr), std::strtold(a.B, nullptr)};
    long double skala = 0;
    for (long double y : t->y) skala = std::max(skala, std::fabs(y));
    for (bool sinus : {true, false}) {
      const Eingang e = sinus ? Eingang::sinus : Eingang::kosinus;
      const std::string was =
          std::string(fall.name) + " A=" + a.A + " B=" + a.B + (sinus ? " sin" : " cos");
      const std::optional<TWahreAnalyse> geschlossen = tabellen_analyse(*t, e, s);
      ASSERT_TRUE(geschlossen.has_value()) << was;
      vergleiche(
          *geschlossen,
          test::vierfach_reihe(vierfach_tabelle(*t), vierfach_punkte(*t), sinus, q(a.A), q(a.B)),
          skala, was);
      // The general path through the table's characteristic gives the same numbers.
      const std::optional<TWahreAnalyse> gauss = wahre_analyse(k, e, s, vorrat);
      for (int n = 0; n <= n_ordnung_max; ++n) {
        const auto i = static_cast<std::size_t>(n);
        EXPECT_LANG_NAHE(geschlossen->a[i], gauss->a[i], 1e-15L * std::max(1.0L, skala))
            << was << " a[" << n << "]";
        EXPECT_LANG_NAHE(geschlossen->b[i], gauss->b[i], 1e-15L * std::max(1.0L, skala))
            << was << " b[" << n << "]";
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Tabellen, TabellenAnalyse,
                         testing::Range(0, static_cast<int>(tabellen_faelle().size())));

TEST(TabellenAnalyse, BandVerlaesstDieTabelle) {
  TTabellenFehler fehler;
  const std::optional<TTabelle> t = tabelle_lesen("-0.6 -0.5\n0.7 0.5\n", fehler);
  ASSERT_TRUE(t);
  EXPECT_TRUE(tabelle_verlassen(*t, {1, 0}));
  EXPECT_TRUE(tabelle_verlassen(*t, {0.5L, 0.3L}));     // top at 0.8
  EXPECT_FALSE(tabelle_verlassen(*t, {0.5L, 0.1L}));    // −0.4 … 0.6
  EXPECT_FALSE(tabelle_verlassen(*t, {0.65L, 0.05L}));  // exactly to both ends
  EXPECT_EQ(tabellen_wert(*t, -2), -0.5L);
  EXPECT_EQ(tabellen_wert(*t, 2), 0.5L);
  EXPECT_LANG_NAHE(tabellen_wert(*t, 0.05L), 0.0L, 1e-18L);
}

// A table of 10 000 points (a finely sampled soft clipper) agrees with the reference too: the
// closed form sums 10 000 pieces without losing digits.
TEST(TabellenAnalyse, ZehntausendPunkte) {
  std::string datei;
  for (int k = 0; k < 10000; ++k) {
    const double x = -1 + 2.0 * k / 9999;
    char zeile[64];
    std::snprintf(zeile, sizeof zeile, "%.6f %.6f\n", x, std::tanh(2 * x));
    datei += zeile;
  }
  TTabellenFehler fehler;
  const std::optional<TTabelle> t = tabelle_lesen(datei, fehler);
  ASSERT_TRUE(t) << tabellen_fehler_text(fehler);
  ASSERT_EQ(t->x.size(), 10000u);
  const TAussteuerung s{0.8L, 0.2L};
  const std::optional<TWahreAnalyse> w = tabellen_analyse(*t, Eingang::sinus, s);
  ASSERT_TRUE(w);
  EXPECT_GT(w->knoten, 7900);
  // The reference only at the lower orders and the integral values: the full one over 10 000
  // pieces would take minutes in quadruple precision; instead every piece's exact integral in
  // quadruple precision for c_0 … c_5 and the mean square, in the cosine form.
  const vierfach A = q("0.8"), B = q("0.2");
  const auto f = vierfach_tabelle(*t);
  std::vector<vierfach> winkel{0};
  for (std::size_t k = t->x.size(); k-- > 0;) {
    const vierfach u = (vierfach(t->x[k]) - B) / A;
    if (fabsq(u) < 1) winkel.push_back(acosq(u));
  }
  winkel.push_back(test::vierfach_pi());
  std::array<vierfach, 6> c{};
  vierfach quadrat = 0;
  for (std::size_t p = 0; p + 1 < winkel.size(); ++p) {
    // linear in cos θ on the piece: α + β·cos θ from two values
    const vierfach t0 = winkel[p], t1 = winkel[p + 1];
    const vierfach m = (t0 + t1) / 2;
    const vierfach x0 = B + A * cosq(t0), x1 = B + A * cosq(t1), xm = B + A * cosq(m);
    const vierfach beta = (f(x0 + (x1 - x0) / 4) - f(x0 + 3 * (x1 - x0) / 4)) /
                          ((x0 + (x1 - x0) / 4) - (x0 + 3 * (x1 - x0) / 4)) * A;
    const vierfach alpha = f(xm) - beta * cosq(m);
    const auto G = [](int n, vierfach th) { return n == 0 ? th : sinq(n * th) / n; };
    for (int n = 0; n <= 5; ++n) {
      const vierfach ia = G(n, t1) - G(n, t0);
      const vierfach ib =
          (G(std::abs(n - 1), t1) - G(std::abs(n - 1), t0) + G(n + 1, t1) - G(n + 1, t0)) / 2;
      c[static_cast<std::size_t>(n)] += alpha * ia + beta * ib;
    }
    quadrat += alpha * alpha * (t1 - t0) + 2 * alpha * beta * (sinq(t1) - sinq(t0)) +
               beta * beta * ((t1 - t0) / 2 + (sinq(2 * t1) - sinq(2 * t0)) / 4);
  }
  const vierfach pi = test::vierfach_pi();
  EXPECT_LANG_NAHE(w->gleichwert, ld(c[0] / pi), 1e-14L);
  EXPECT_LANG_NAHE(w->effektivwert, ld(sqrtq(quadrat / pi)), 1e-14L);
  // sine input: b[1] = c_1, a[2] = −c_2, b[3] = −c_3, a[4] = c_4, b[5] = c_5
  EXPECT_LANG_NAHE(w->b[1], ld(2 * c[1] / pi), 1e-14L);
  EXPECT_LANG_NAHE(w->a[2], ld(-2 * c[2] / pi), 1e-14L);
  EXPECT_LANG_NAHE(w->b[3], ld(-2 * c[3] / pi), 1e-14L);
  EXPECT_LANG_NAHE(w->a[4], ld(2 * c[4] / pi), 1e-14L);
  EXPECT_LANG_NAHE(w->b[5], ld(2 * c[5] / pi), 1e-14L);
}

// A step written as a steep segment, from a thousandth down to widths whose slope overflows
// long double (1e-4940: 1/width is beyond 1e4932): every width against the reference, which
// cuts at both of the step's crossings (and sees a jump where they coincide in φ).
TEST(TabellenAnalyse, SteileStufeJederBreite) {
  const char* breiten[] = {"1e-3", "1e-10", "1e-17", "1e-19", "1e-300", "1e-2470", "1e-4940"};
  for (const char* breite : breiten) {
    for (const char* ort : {"0", "0.25"}) {
      // The step from −0.5 to 2 at `ort`; its upper x written as ort + breite.
      const long double x0 = std::strtold(ort, nullptr);
      // (at 0.25 the narrowest widths are the next long double, 2.7e-20 above)
      const long double x1 = std::max(x0 + std::strtold(breite, nullptr), nextafterl(x0, 1));
      TTabelle t{{-1, x0, x1, 1}, {-0.5L, -0.5L, 2, 2}};
      ASSERT_LT(t.x[1], t.x[2]) << breite;
      for (const Antrieb& a : antriebe) {
        const TAussteuerung s{std::strtold(a.A, nullptr), std::strtold(a.B, nullptr)};
        for (bool sinus : {true, false}) {
          const std::string was = std::string("Stufe ") + breite + " bei " + ort + " A=" + a.A +
                                  " B=" + a.B + (sinus ? " sin" : " cos");
          const std::optional<TWahreAnalyse> w =
              tabellen_analyse(t, sinus ? Eingang::sinus : Eingang::kosinus, s);
          ASSERT_TRUE(w) << was;
          vergleiche(
              *w,
              test::vierfach_reihe(vierfach_tabelle(t), vierfach_punkte(t), sinus, q(a.A), q(a.B)),
              2, was);
        }
      }
    }
  }
}

// The step of width 1e-19 at the program's own drive is a square wave: DC 1/2, RMS √½,
// b[n] = 2/(nπ) for odd n, 0 for even n (the width changes them by about 1e-19).
TEST(TabellenAnalyse, StufeIstRechteck) {
  TTabellenFehler fehler;
  const std::optional<TTabelle> t = tabelle_lesen("-1;0\n0;0\n1e-19;1\n1;1\n", fehler);
  ASSERT_TRUE(t) << tabellen_fehler_text(fehler);
  const std::optional<TWahreAnalyse> w = tabellen_analyse(*t, Eingang::sinus, {1, 0});
  ASSERT_TRUE(w);
  EXPECT_LANG_NAHE(w->gleichwert, 0.5L, 1e-17L);
  EXPECT_LANG_NAHE(w->effektivwert, sqrtl(0.5L), 1e-17L);
  const long double pi = 3.141592653589793238462643383279502884L;
  for (int n = 1; n <= n_ordnung_max; ++n) {
    const auto i = static_cast<std::size_t>(n);
    EXPECT_LANG_NAHE(w->b[i], n % 2 == 1 ? 2 / (n * pi) : 0.0L, 1e-16L) << n;
    EXPECT_LANG_NAHE(w->a[i], 0.0L, 1e-16L) << n;
  }
  // The alternating part's power 1/4, the fundamental's (2/π)²/2; P = (A/2)·b[1].
  EXPECT_LANG_NAHE(w->klirrfaktor, sqrtl(1 - 8 / (pi * pi)), 1e-16L);
  EXPECT_LANG_NAHE(w->leistungen.P, 1 / pi, 1e-16L);
}

}  // namespace
}  // namespace fk
