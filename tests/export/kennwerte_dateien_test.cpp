// The characteristic values the JSON and CSV files carry: the distortion factor from the exact
// RMS value, DC and fundamental (null without a fundamental), and the split of the apparent
// power into P, Q1 and D with the power factor λ.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>
#include <vector>

#include "analysis/kennlinie.h"
#include "analysis/wahre_analyse.h"
#include "ausgabe/analyse_ausgabe.h"
#include "gemeinsam/nahe.h"
#include "json_lesen.h"

namespace fk {
namespace {

using test::JsonWert;
using test::zahl;

JsonWert json(int kurve, Eingang eingang, const TAussteuerung& s = {}, bool xy = false) {
  return test::json_lesen(analyse_als_json(analyse_ausfuehren(kurve, eingang, xy, s)));
}

std::vector<std::string> csv_namen(int kurve, Eingang eingang, const TAussteuerung& s = {}) {
  const std::string csv = analyse_als_csv(analyse_ausfuehren(kurve, eingang, false, s));
  std::vector<std::string> namen;
  std::size_t anfang = 0;
  for (int zeile = 0; anfang < csv.size(); ++zeile) {
    const std::size_t ende = csv.find('\n', anfang);
    if (zeile > 201) namen.push_back(csv.substr(anfang, csv.find(',', anfang) - anfang));
    anfang = ende + 1;
  }
  return namen;
}

// The distortion factor as a student computes it from the file: √(RMS² − DC² − c1²/2) over
// √(RMS² − DC²), without the program's cleanup of a round-off remainder.
long double klirr_aus_json(const JsonWert& j) {
  const long double rms = zahl(j["rms"]), dc = zahl(j["dc"]);
  const long double a1 = zahl(j["a"].elemente[1]), b1 = zahl(j["b"].elemente[1]);
  const long double wechsel = rms * rms - dc * dc;
  return sqrtl(std::fmax(0.0L, wechsel - (a1 * a1 + b1 * b1) / 2) / wechsel);
}

// At the program's own drive every curve with a fundamental: the file's factor is the one the
// file's RMS, DC and fundamental give, and except for the sampled polygon's curves 9 and 15 the
// true output's, whose residual after DC and fundamental is integrated directly; curves 2 and 7,
// whose RMS value comes from the 200 coefficients, take the true output's. The half-wave
// rectifier's is √((1/4 − 1/π² − 1/8) / (1/4 − 1/π²)) = 0.39908…, not the panel's 0.399.
TEST(DateiKlirrfaktor, AusEffektivwertGleichanteilUndGrundwelle) {
  TGaussVorrat vorrat;
  for (int kurve = 1; kurve <= 15; ++kurve) {
    for (const Eingang e : {Eingang::sinus, Eingang::kosinus}) {
      SCOPED_TRACE("Kurve " + std::to_string(kurve) + (e == Eingang::sinus ? " sin" : " cos"));
      const JsonWert j = json(kurve, e);
      if (kurve == 4 || kurve == 10 || kurve == 12) {
        EXPECT_EQ(j["distortion"].art, JsonWert::Art::null);
        continue;
      }
      const long double k = zahl(j["distortion"]);
      if (kurve != 2 && kurve != 7) {
        // The straight line's remainder RMS² − c1²/2 is round-off, √ of it about 1e-10.
        EXPECT_LANG_NAHE(k, klirr_aus_json(j), kurve == 1 ? 1e-9L : 1e-17L);
      }
      if (kurve != 9 && kurve != 15) {
        const auto w = wahre_analyse(kennlinie_der_kurve(static_cast<std::uint8_t>(kurve)), e,
                                     TAussteuerung{}, vorrat);
        ASSERT_TRUE(w);
        EXPECT_LANG_NAHE(k, w->klirrfaktor, 1e-16L);
      }
    }
  }
  const long double pi = 3.14159265358979323846264338327950288L;
  const long double wechsel = 0.25L - 1 / (pi * pi);
  EXPECT_LANG_NAHE(zahl(json(3, Eingang::sinus)["distortion"]), sqrtl((wechsel - 0.125L) / wechsel),
                   4 * LDBL_EPSILON);
  // The straight line: no harmonics at all, exactly 0 (not a round-off remainder).
  EXPECT_EQ(zahl(json(1, Eingang::sinus)["distortion"]), 0);
  EXPECT_EQ(zahl(json(1, Eingang::kosinus)["distortion"]), 0);
  // The panel keeps the original's rounded figure.
  EXPECT_EQ(json(3, Eingang::sinus)["panel"]["distortion"].text, " 39.9");
}

// Without a fundamental the file says nothing about distortion: null in the JSON, no row in the
// CSV, at the default drive and at a drive whose output has none (|x| driven symmetrically).
TEST(DateiKlirrfaktor, OhneGrundwelleNullUndKeineZeile) {
  const TAussteuerung symmetrisch{0.5L, 0};
  for (const TAussteuerung& s : {TAussteuerung{}, symmetrisch}) {
    const JsonWert j = json(4, Eingang::sinus, s);
    EXPECT_EQ(j["distortion"].art, JsonWert::Art::null);
    EXPECT_EQ(j["thd_fundamental"].art, JsonWert::Art::null);
    EXPECT_EQ(j["panel"]["distortion"].text, "ENTF\u00C4LLT");
    EXPECT_EQ(csv_namen(4, Eingang::sinus, s),
              (std::vector<std::string>{"rms", "dc", "S", "P", "Q", "lambda", "Q1", "D",
                                        "amplitude", "offset"}));
  }
  EXPECT_EQ(csv_namen(3, Eingang::kosinus),
            (std::vector<std::string>{"rms", "dc", "distortion", "thd_fundamental", "S", "P", "Q",
                                      "lambda", "Q1", "D", "amplitude", "offset"}));
}

struct Fall {
  int kurve;
  long double A;
  long double B;
};

// λ, Q1 and D against what the coefficients and the input give: u = B + A·sin or cos has the
// RMS U = √(B² + A²/2) and the fundamental A·sin or A·cos; P = B·a[0] + A·c/2 with c the
// current's fundamental in phase with u's, Q1 = U1·I1·sin φ1 from the other component,
// S = U·I_rms. The triangle S² = P² + Q1² + D² closes to round-off.
TEST(DateiLeistungen, LambdaQ1UndDAusKoeffizientenUndEingang) {
  const Fall faelle[] = {
      {1, 1, 0},        {3, 1, 0},         {4, 1, 0},          {6, 1, 0},       {9, 1, 0},
      {15, 1, 0},       {3, 0.6L, -0.3L},  {5, 0.5L, 0.3L},    {7, 0.8L, 0.2L}, {8, 0.3L, -0.69L},
      {13, 0.9L, 0.1L}, {14, 0.05L, 0.5L}, {3, 0.25L, -0.25L},
  };
  for (const Fall& f : faelle) {
    for (const Eingang e : {Eingang::sinus, Eingang::kosinus}) {
      SCOPED_TRACE("Kurve " + std::to_string(f.kurve) + ", A = " + test::volle_stellen(f.A) +
                   ", B = " + test::volle_stellen(f.B) + (e == Eingang::sinus ? " sin" : " cos"));
      const JsonWert j = json(f.kurve, e, {f.A, f.B});
      const JsonWert& p = j["power"];
      const long double a0 = zahl(j["a"].elemente[0]);
      const long double a1 = zahl(j["a"].elemente[1]), b1 = zahl(j["b"].elemente[1]);
      const long double in_phase = e == Eingang::sinus ? b1 : a1;
      const long double quer = e == Eingang::sinus ? -a1 : b1;
      const long double U = sqrtl(f.B * f.B + f.A * f.A / 2);
      const long double S = U * zahl(j["rms"]);
      const long double P = f.B * a0 + f.A * in_phase / 2;
      const long double Q1 = f.A * quer / 2;
      const long double toleranz = 64 * LDBL_EPSILON * std::fmax(S, 1e-3L);

      EXPECT_LANG_NAHE(zahl(p["S"]), S, toleranz);
      EXPECT_LANG_NAHE(zahl(p["P"]), P, toleranz);
      EXPECT_LANG_NAHE(zahl(p["Q1"]), Q1, toleranz);
      if (S > 0) {
        EXPECT_LANG_NAHE(zahl(p["lambda"]), P / S, 64 * LDBL_EPSILON);
      } else {
        EXPECT_EQ(p["lambda"].art, JsonWert::Art::null);
      }
      const long double D = zahl(p["D"]);
      EXPECT_GE(D, 0);
      // D from the triangle; sqrt near zero magnifies round-off, so compare the squares.
      EXPECT_LANG_NAHE(D * D, S * S - P * P - Q1 * Q1,
                       256 * LDBL_EPSILON * std::fmax(S * S, 1e-6L));
      // Q is what is not active power: Q² = Q1² + D².
      const long double Q = zahl(p["Q"]);
      EXPECT_LANG_NAHE(Q * Q, Q1 * Q1 + D * D, 64 * LDBL_EPSILON * std::fmax(S * S, 1e-6L));
    }
  }
  // The half-wave rectifier as a student tries it: all of its Q is distortion power.
  const JsonWert j = json(3, Eingang::sinus);
  EXPECT_EQ(zahl(j["power"]["Q1"]), 0);
  EXPECT_LANG_NAHE(zahl(j["power"]["D"]), 0.25L, 64 * LDBL_EPSILON);
  EXPECT_LANG_NAHE(zahl(j["power"]["lambda"]), 1 / sqrtl(2), 64 * LDBL_EPSILON);
  // The straight line: i is u itself, so λ = 1 and there is neither reactive nor distortion
  // power (not the square root of a rounding residue, 1.6e-10); λ never passes 1.
  for (const Fall& f : {Fall{1, 1, 0}, Fall{1, 0.35L, -0.6L}, Fall{1, 0.8L, 0.2L}}) {
    for (const Eingang e : {Eingang::sinus, Eingang::kosinus}) {
      SCOPED_TRACE("A = " + test::volle_stellen(f.A) + ", B = " + test::volle_stellen(f.B));
      const JsonWert g = json(1, e, {f.A, f.B});
      EXPECT_LE(zahl(g["power"]["lambda"]), 1.0L);
      EXPECT_LANG_NAHE(zahl(g["power"]["lambda"]), 1.0L, 4 * LDBL_EPSILON);
      EXPECT_EQ(zahl(g["power"]["Q"]), 0);
      EXPECT_EQ(zahl(g["power"]["Q1"]), 0);
      EXPECT_EQ(zahl(g["power"]["D"]), 0);
    }
  }
  // Without u/i labelling there are no powers at all.
  EXPECT_FALSE(json(3, Eingang::sinus, {}, true).hat("power"));
}

}  // namespace
}  // namespace fk
