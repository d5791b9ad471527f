// The formula reader: values of valid formulas against closed forms, errors with their place,
// and what a formula gives on a band (break points, the first x where it is not finite).
#include "analysis/formel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "analysis/dezimal.h"
#include "analysis/formel_band.h"

namespace fk {
namespace {

constexpr long double pi = 3.14159265358979323846264338327950288L;

std::optional<TFormel> lies(const std::string& text) {
  TFormelFehler f;
  return TFormel::lesen(text, f);
}

TFormelFehler fehler_von(const std::string& text) {
  TFormelFehler f;
  const std::optional<TFormel> formel = TFormel::lesen(text, f);
  EXPECT_FALSE(formel.has_value()) << text;
  return f;
}

struct Wertfall {
  const char* formel;
  long double x;
  long double erwartet;
};

TEST(Formel, WerteGueltigerFormeln) {
  const Wertfall faelle[] = {
      // decimal point or comma, exponents
      {"0,5*x", 0.25L, 0.125L},
      {"1.5*x", 2, 3},
      {",5 + .25", 0, 0.75L},
      {"2,5e-1 + 1E2", 0, 100.25L},
      {"0.1", 0, 0.1L},  // the nearest long double to 0.1, as the literal
      {"123456789012345678", 0, 123456789012345678.0L},
      // ^ right-associative, binding tighter than a leading minus
      {"-x^2", 3, -9},
      {"−x^2", 3, -9},  // the typeset minus sign
      {"2^3^2", 0, 512},
      {"(2^3)^2", 0, 64},
      {"-2^2", 0, -4},
      {"(-2)^2", 0, 4},
      {"2^-1", 0, 0.5L},
      {"2^-x^2", 1, 0.5L},
      {"2*-3", 0, -6},
      {"--x", 2, 2},
      {"+x", 2, 2},
      {"1-2-3", 0, -4},
      {"8/4/2", 0, 1},
      {"1+2*3^2", 0, 19},
      // comparisons: 1 or 0, below + and −
      {"x<0,3", 0.2L, 1},
      {"x<0,3", 0.3L, 0},
      {"x<=0,3", 0.3L, 1},
      {"x>1-1", 0.5L, 1},
      {"x>=0", -0.1L, 0},
      {"(x>0)*x + (x<=0)*x/2", -0.5L, -0.25L},
      // names in any case, constants
      {"PI", 0, pi},
      {"Sin(Pi/2)", 0, 1},
      {"e", 0, 2.71828182845904523536028747135266250L},
      {"ln(E)", 0, 1},
      {"log(1000)", 0, 3},
      {"exp(1)", 0, 2.71828182845904523536028747135266250L},
      {"sqrt(2)^2", 0, 2},
      {"abs(x)", -0.7L, 0.7L},
      {"sign(x)", -0.7L, -1},
      {"sign(x)", 0, 0},
      {"sign(x)", 1e-30L, 1},
      {"min(x;0)", 0.4L, 0},
      {"max(x;0)", 0.4L, 0.4L},
      {"min(3;1;2)", 0, 1},
      {"max(0,1; x; -x; 0,5)", -0.75L, 0.75L},
      {"tanh(3*x)", 0.2L, tanhl(0.6L)},
      {"atan(1)*4", 0, pi},
      {"asin(1)", 0, pi / 2},
      {"acos(-1)", 0, pi},
      {"cosh(0)+sinh(0)+tan(0)", 0, 1},
      {"cos(0)", 0, 1},
      {" \t x \n", 0.5L, 0.5L},
  };
  for (const Wertfall& f : faelle) {
    TFormelFehler fehler;
    const std::optional<TFormel> formel = TFormel::lesen(f.formel, fehler);
    ASSERT_TRUE(formel.has_value()) << f.formel << ": " << formel_fehler_text(fehler);
    const long double y = formel->wert(f.x);
    EXPECT_NEAR(static_cast<double>(y), static_cast<double>(f.erwartet),
                4e-19 * std::max(1.0, std::fabs(static_cast<double>(f.erwartet))))
        << f.formel << " at x = " << static_cast<double>(f.x);
  }
  // Read to the nearest long double, as the compiler reads the literal.
  EXPECT_EQ(lies("0,1")->wert(0), 0.1L);
  EXPECT_EQ(lies("2.718281828459045235")->wert(0), 2.718281828459045235L);
  EXPECT_EQ(lies("1e-5")->wert(0), 1e-5L);
  EXPECT_EQ(lies("0,000123456789")->wert(0), 0.000123456789L);
}

struct Fehlerfall {
  const char* formel;
  std::size_t position;
  const char* meldung;  // the whole message
};

TEST(Formel, FehlerNennenStelleUndGrund) {
  const Fehlerfall faelle[] = {
      {"", 0, "Formel ist leer"},
      {"   ", 0, "Formel ist leer"},
      {"sinn(x)", 0, "unbekannter Name „sinn“"},
      {"2*y", 2, "unbekannter Name „y“"},
      {"(x+1", 4, "schließende Klammer fehlt (zu „(“ bei Zeichen 1)"},
      {"sin(x", 5, "schließende Klammer fehlt (zu „(“ bei Zeichen 4)"},
      {"x+1)", 3, "„)“ ohne öffnende Klammer"},
      {"x+", 2, "Operand fehlt am Ende der Formel"},
      {"*x", 0, "Operand fehlt vor „*“"},
      {"x*/2", 2, "Operand fehlt vor „/“"},
      {"()", 1, "Operand fehlt vor „)“"},
      {"max(x;)", 6, "Operand fehlt vor „)“"},
      {"x $ 2", 2, "unerlaubtes Zeichen „$“"},
      {"x = 2", 2, "unerlaubtes Zeichen „=“"},
      {"x·2", 1, "unerlaubtes Zeichen „·“"},
      {"1.2.3", 0, "fehlerhafte Zahl „1.2.3“"},
      {"x+0,5,2", 2, "fehlerhafte Zahl „0,5,2“"},
      {"max(1, 2)", 4, "fehlerhafte Zahl „1,“ (Argumente mit „;“ trennen)"},
      {"1e99999", 0, "Zahl zu groß „1e99999“"},
      {"sin(x;2)", 0, "sin erwartet 1 Argument, nicht 2"},
      {"MAX(x)", 0, "max erwartet mindestens 2 Argumente, durch „;“ getrennt"},
      {"sin x", 4, "„(“ fehlt nach „sin“"},
      {"2x", 1, "Operator fehlt vor „x“"},
      {"2 3", 2, "Operator fehlt vor „3“"},
      {"x(2)", 1, "Operator fehlt vor „(“"},
      {"(x 2)", 3, "Operator oder „)“ fehlt vor „2“"},
      {"(x;2)", 2, "„;“ trennt nur die Argumente einer Funktion"},
      {"x;2", 1, "„;“ trennt nur die Argumente einer Funktion"},
      {"min(x 2)", 6, "Operator, „;“ oder „)“ fehlt vor „2“"},
      // positions count characters, not bytes: "−" is three bytes
      {"−−x+$", 4, "unerlaubtes Zeichen „$“"},
      {"x+\xff", 2, "ungültiges Byte in der Formel (kein UTF-8)"},
      // a chain of comparisons would read as (0<x)<0,5: refused, the product of the user's own
      // two comparisons shown
      {"0<x<0.5", 3,
       "Vergleiche lassen sich nicht verketten: „(0<x)*(x<0.5)“ schreiben, wenn "
       "beide gelten sollen"},
      {"-0,2 <= 2*x >= sin(x) + 1", 12,
       "Vergleiche lassen sich nicht verketten: „(-0,2<=2*x)*(2*x>=sin(x) + 1)“ schreiben, "
       "wenn beide gelten sollen"},
      {"max(x; 1 > x > 0)", 13,
       "Vergleiche lassen sich nicht verketten: „(1>x)*(x>0)“ schreiben, wenn beide gelten "
       "sollen"},
      {"0<x<", 4, "Operand fehlt am Ende der Formel"},
      {"0\u00a0<\u2009x\u2009<\u00a00,5", 6,
       "Vergleiche lassen sich nicht verketten: „(0<x)*(x<0,5)“ schreiben, wenn beide gelten "
       "sollen"},
  };
  for (const Fehlerfall& f : faelle) {
    const TFormelFehler e = fehler_von(f.formel);
    EXPECT_EQ(e.position, f.position) << f.formel;
    EXPECT_EQ(e.meldung, f.meldung) << f.formel;
  }
  EXPECT_EQ(formel_fehler_text(fehler_von("x+")), "Zeichen 3: Operand fehlt am Ende der Formel");
}

TEST(Formel, GrenzenVonLaengeUndTiefe) {
  // 500 characters are allowed, 501 not; the limit counts characters.
  std::string lang = "x";
  while (lang.size() < 499) lang += "+x";
  ASSERT_EQ(lang.size(), 499u);
  EXPECT_TRUE(lies(lang + " ").has_value());
  const TFormelFehler zu_lang = fehler_von(lang + "  ");
  EXPECT_EQ(zu_lang.position, 500u);
  EXPECT_EQ(zu_lang.meldung, "Formel länger als 500 Zeichen");
  std::string minus_zeichen;
  for (int i = 0; i < 250; ++i) minus_zeichen += "−";
  EXPECT_EQ(fehler_von(minus_zeichen + "x").meldung.rfind("Formel zu tief", 0), 0u)
      << "250 characters (750 bytes) are within the length limit";

  // 100 levels of brackets, signs or powers are allowed, 101 not.
  const auto klammern = [](int n) { return std::string(n, '(') + "x" + std::string(n, ')'); };
  EXPECT_NEAR(static_cast<double>(lies(klammern(100))->wert(0.5L)), 0.5, 0);
  const TFormelFehler tief = fehler_von(klammern(101));
  EXPECT_EQ(tief.position, 100u);
  EXPECT_EQ(tief.meldung, "Formel zu tief geschachtelt (mehr als 100 Ebenen)");
  EXPECT_TRUE(lies(std::string(100, '-') + "x").has_value());
  EXPECT_FALSE(lies(std::string(101, '-') + "x").has_value());
  std::string potenzen = "x";
  for (int i = 0; i < 101; ++i) potenzen += "^1";
  EXPECT_FALSE(lies(potenzen).has_value());
}

// ---------------------------------------------------------------------------------------------
// On a band.

struct Bandfall {
  const char* formel;
  long double von, bis;
  std::vector<long double> bruchstellen;  // expected exactly (to the neighbouring long double)
};

TEST(FormelImBand, BruchstellenAusDemSyntaxbaum) {
  const long double wurzel_drei = sqrtl(3.0L);
  const Bandfall faelle[] = {
      {"tanh(3*x)", -1, 1, {}},
      {"exp(-x^2)", -1, 1, {}},
      {"abs(x-0,2) + max(x;-0,5) + (x>0,7)", -1, 1, {-0.5L, 0.2L, 0.7L}},
      // a dead band: kinks at ±0.1, found also inside other functions
      {"sin(x - min(max(x;-0,1);0,1))", -1, 1, {-0.1L, 0.1L}},
      {"sign(x-0,2)", -0.5L, 0.6L, {0.2L}},
      {"sign(x^2-3/4)", -1, 1, {-wurzel_drei / 2, wurzel_drei / 2}},
      // min over three arguments: where the one taken changes
      {"min(x; 0,5-x; 0,1)", -1, 1, {0.1L, 0.4L}},
      // kinks on a grid point, where both arguments are equal and the first is taken: found
      // there, not a grid step later (whichever argument comes first)
      {"min(x;-0,6)", -0.8L, 0.8L, {-0.6L}},
      {"min(-0,6;x)", -0.8L, 0.8L, {-0.6L}},
      {"min(x;-0,5)", -0.8L, 0.8L, {-0.5L}},
      {"min(x;0)", -0.8L, 0.8L, {0}},
      {"max(-x;-0,6)", -0.8L, 0.8L, {0.6L}},
      {"max(x;0;x-0,5)", -1, 1, {0}},
      // two changes of sign of one switch within a grid step (1/256 here): a kink pair and a
      // pulse of width 1e-4 that the grid's values alone do not show
      {"abs((x-0,3)*(x-0,3001))", -1, 1, {0.3L, 0.3001L}},
      {"((x-0,3)*(x-0,3001)<0)", -1, 1, {0.3L, 0.3001L}},
      {"(x^2<1e-8)", -0.7L, 0.9L, {-1e-4L, 1e-4L}},
      // an infinite slope just beyond the band is listed (the analysis grades toward it)
      {"sqrt(x+1,05)", -1, 1, {-1.05L}},
      {"asin(x/1,1)", -1, 1, {-1.1L, 1.1L}},
      // sqrt(x²) = |x|: a zero without a change of sign
      {"sqrt(x^2)", -0.7L, 0.9L, {0}},
      // beyond the margin (an eighth of the band): not searched
      {"abs(x-1,5)", -1, 1, {}},
  };
  for (const Bandfall& f : faelle) {
    const std::optional<TFormel> formel = lies(f.formel);
    ASSERT_TRUE(formel.has_value()) << f.formel;
    const TFormelImBand b = formel_im_band(*formel, f.von, f.bis);
    ASSERT_FALSE(b.fehler.has_value()) << f.formel << ": " << b.fehler->meldung;
    ASSERT_EQ(b.bruchstellen.size(), f.bruchstellen.size()) << f.formel;
    for (std::size_t i = 0; i < f.bruchstellen.size(); ++i) {
      const long double erwartet = f.bruchstellen[i];
      // Found by bisection to neighbouring long doubles; sqrt(x²)'s by its least value.
      const long double ulp = nextafterl(std::fabs(erwartet), 10) - std::fabs(erwartet);
      const long double toleranz = std::string(f.formel) == "sqrt(x^2)" ? 1e-9L : 4 * ulp;
      EXPECT_LE(std::fabs(b.bruchstellen[i] - erwartet), toleranz)
          << f.formel << " break point " << i << ": " << static_cast<double>(b.bruchstellen[i]);
    }
  }
}

TEST(FormelImBand, JedeSeiteEinesSprungsBehaeltIhrenWert) {
  // The analysis evaluates a piece only strictly between its break points: the long double
  // below the break point must give the left side's value, the one above the right side's.
  for (const char* text : {"x>0,3", "x>=0,3", "sign(x-0,3)", "x<1/3"}) {
    const std::optional<TFormel> f = lies(text);
    const TFormelImBand b = formel_im_band(*f, -1, 1);
    ASSERT_EQ(b.bruchstellen.size(), 1u) << text;
    const long double x = b.bruchstellen[0];
    const long double links = f->wert(nextafterl(x, -2));
    const long double rechts = f->wert(nextafterl(x, 2));
    EXPECT_NE(links, rechts) << text;
    EXPECT_EQ(f->wert(x - 1e-6L), links) << text;
    EXPECT_EQ(f->wert(x + 1e-6L), rechts) << text;
  }
}

struct Ablehnfall {
  const char* formel;
  long double von, bis;
  std::string meldung;
  std::size_t position;
};

// Each case refused on its band with its message at its place.
template <std::size_t N>
void abgelehnt(const Ablehnfall (&faelle)[N]) {
  for (const Ablehnfall& f : faelle) {
    const TFormelImBand b = formel_im_band(*lies(f.formel), f.von, f.bis);
    ASSERT_TRUE(b.fehler.has_value()) << f.formel;
    EXPECT_EQ(b.fehler->meldung, f.meldung) << f.formel;
    EXPECT_EQ(b.fehler->position, f.position) << f.formel;
  }
}

TEST(FormelImBand, NichtEndlichWirdMitErstemXAbgelehnt) {
  const Ablehnfall faelle[] = {
      {"1/x", -1, 1, "bei x = 0: Division durch null", 1},
      {"2 + 1/(x-0,3)", 0, 1, "bei x = 0.3: Division durch null", 5},
      {"1/x^2", -0.7L, 0.9L, "bei x = 0: Division durch null", 1},
      {"x^-1", -0.7L, 0.9L, "bei x = 0: Division durch null (0 hoch negative Zahl)", 1},
      {"(x-0,1)^(-3+1)", -0.7L, 0.9L, "bei x = 0.1: Division durch null (0 hoch negative Zahl)", 7},
      {"sqrt(x)", -0.5L, 0.5L, "bei x = −0.5: Wurzel aus einer negativen Zahl", 0},
      {"x + ln(x+0,25)", -0.5L, 0.5L, "bei x = −0.5: Logarithmus einer negativen Zahl", 4},
      {"log(x+0,25)", -0.25L, 0.5L, "bei x = −0.25: Logarithmus von null", 0},
      {"tan(2*x)", -1, 1, "bei x = −0.785398: Polstelle von tan", 0},
      {"asin(2*x)", -1, 1, "bei x = −1: asin eines Werts außerhalb von −1 bis 1", 0},
      {"x^0,5", -0.2L, 1,
       "bei x = −0.2: Potenz einer negativen Zahl mit nicht ganzzahligem Exponenten", 1},
      // comparisons of a value that is not finite are refused too
      {"(ln(x) < 0)", -1, 1, "bei x = −1: Logarithmus einer negativen Zahl", 1},
  };
  abgelehnt(faelle);
  // An overflow is found on the grid: its x lies within a grid step beyond exp's limit.
  const TFormelImBand ueber = formel_im_band(*lies("exp(100000*x)*0"), -1, 1);
  ASSERT_TRUE(ueber.fehler_x.has_value());
  EXPECT_GT(*ueber.fehler_x, 0.11356L);
  EXPECT_LT(*ueber.fehler_x, 0.11356L + 2.0L / 512);
  EXPECT_NE(ueber.fehler->meldung.find("Überlauf"), std::string::npos);
  // Parentheses make a comparison of a comparison what the user says it is.
  EXPECT_EQ(lies("(0<x)<0,5")->wert(0.25L), 0);
  EXPECT_EQ(lies("(0<x)*(x<0,5)")->wert(0.25L), 1);
  // The same formulas are fine on a band that avoids the trouble.
  for (const char* text : {"1/x", "sqrt(x)", "ln(x)", "x^0,5"}) {
    EXPECT_FALSE(formel_im_band(*lies(text), 0.1L, 0.9L).fehler.has_value()) << text;
  }
}

TEST(FormelImBand, WerteZuGrossFuerDieAnalyseWerdenAbgelehnt) {
  // Values whose squares would not fit: refused at the first x of the band where |y| passes
  // 1e2400, which for exp(100000·x) is ln(10)·2400/100000 = 0,0552620422…
  const Ablehnfall faelle[] = {
      {"1e4932*x", -0.8L, 0.8L, "Werte zu groß für die Analyse bei x = −0.8", 6},
      {"-1e4932", -0.8L, 0.8L, "Werte zu groß für die Analyse bei x = −0.8", 0},
      {"exp(100000*x)", -1, 1, "Werte zu groß für die Analyse bei x = 0.055262", 0},
      {"1e2401*x^3", -1, 1, "Werte zu groß für die Analyse bei x = −1", 6},
  };
  abgelehnt(faelle);
  const TFormelImBand exp_b = formel_im_band(*lies("exp(100000*x)"), -1, 1);
  EXPECT_NEAR(static_cast<double>(*exp_b.fehler_x), 0.05526204223185709, 1e-15);
  // Large values that fit are taken: 1e2400 itself, and 1e4000 where the band keeps x small.
  EXPECT_FALSE(formel_im_band(*lies("1e2400*x"), -1, 1).fehler.has_value());
  EXPECT_FALSE(formel_im_band(*lies("1e4000*x"), 0, 1e-1601L).fehler.has_value());
}

// A switch that changes sign about as fast as the grid steps: every jump of sign(sin(300·x))
// over the searched range (the band and an eighth of it beyond each end) is found, at kπ/300.
TEST(FormelImBand, SchnelleVorzeichenwechselAlleGefunden) {
  const TFormelImBand b = formel_im_band(*lies("sign(sin(300*x))"), -1, 1);
  ASSERT_FALSE(b.fehler.has_value());
  std::vector<long double> erwartet;
  for (int k = -120; k <= 120; ++k) {
    const long double x = k * pi / 300;
    if (std::fabs(x) < 1.25L) erwartet.push_back(x);
  }
  ASSERT_EQ(b.bruchstellen.size(), erwartet.size());
  for (std::size_t i = 0; i < erwartet.size(); ++i) {
    EXPECT_NEAR(static_cast<double>(b.bruchstellen[i]), static_cast<double>(erwartet[i]), 1e-17)
        << i;
  }
}

TEST(FormelImBand, ZuVieleBruchstellenWerdenAbgelehnt) {
  // Four fast square waves: about 640 jumps, more than the analysis should split the period into.
  const TFormelImBand b = formel_im_band(
      *lies("sign(sin(250*x))+sign(cos(250*x))+sign(sin(251*x))+sign(cos(251*x))"), -1, 1);
  ASSERT_TRUE(b.fehler.has_value());
  EXPECT_EQ(b.fehler->meldung, "zu viele Knicke oder Sprünge im ausgesteuerten Bereich");
}

TEST(Formel, XText) {
  EXPECT_EQ(formel_x_text(0), "0");
  EXPECT_EQ(formel_x_text(-0.5L), "−0.5");
  EXPECT_EQ(formel_x_text(1.0L / 3), "0.333333");
  EXPECT_EQ(formel_x_text(-1), "−1");
  EXPECT_EQ(formel_x_text(-1e-9L), "0");
}

}  // namespace
}  // namespace fk
