/*
 * Holds the characteristic curves, called by number, and their selector texts to values written
 * out here. Results that are exact in binary are compared with EXPECT_EQ, those that go through
 * exp or arcsin with a tolerance. The tests are independent of each other: ends and middle of the
 * range, curve 15, kinks and jumps, the arcsine and sine pair, numbers without a curve, and the
 * texts.
 */
#include "model/kurven.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "gemeinsam/nahe.h"

namespace fk {
namespace {

struct Randwerte {
  int kurve;
  long double bei_minus_eins, bei_null, bei_eins;
};

// Exact in extended arithmetic, curves 8 and 9 at ±1 included.
constexpr Randwerte randwerte[] = {
    {1, -1, 0, 1},  {2, -0.5L, 0, 1},    {3, 0, 0, 1},   {4, 1, 0, 1},      {5, -1, 0, 1},
    {6, 0, 0, 1},   {7, -0.5L, 0, 0.5L}, {8, -1, 0, 1},  {9, -1, 0, 1},     {10, 1, 0, 1},
    {11, -1, 0, 1}, {12, 1, 0, 1},       {13, -1, 0, 1}, {14, -0.5L, 0, 1},
};

// Curve 15 is not in this table: its end values have no exact literal, so it has its own test.
TEST(KurvenWert, EndenUndMitteDesBereichs) {
  for (const Randwerte& r : randwerte) {
    SCOPED_TRACE("Kurve " + std::to_string(r.kurve));
    const auto nr = static_cast<std::uint8_t>(r.kurve);
    EXPECT_EQ(kurven_wert(nr, -1), r.bei_minus_eins);
    EXPECT_EQ(kurven_wert(nr, 0), r.bei_null);
    EXPECT_EQ(kurven_wert(nr, 1), r.bei_eins);
  }
}

// The literals for ±1 are rounded to six decimals, hence a tolerance of half a unit in the last
// place: 0.582·(e − 1) = 1.00004002… against 1.000040. At 0 the factor e^0 − 1 vanishes, so
// equality is exact.
TEST(KurvenWert, BipolarKennlinieIstDieExponentialformDurchNull) {
  // 0.582·(e^x − 1), not the selector's exp[x-2]
  EXPECT_LANG_NAHE(kurven_wert(15, -1), -0.367894L, 5e-7L);
  EXPECT_EQ(kurven_wert(15, 0), 0);
  EXPECT_LANG_NAHE(kurven_wert(15, 1), 1.000040L, 5e-7L);
  EXPECT_LANG_NAHE(kurven_wert(15, 0.5L), 0.582L * (std::exp(0.5L) - 1), 1e-18L);
}

struct Punkt {
  int kurve;
  long double x, y;
};

// Values at and beside the kinks and jumps.
constexpr Punkt knickpunkte[] = {
    {6, 0.5L, 1},         {6, 0.4999L, 0},     {6, -0.5L, 0},
    {7, 0.5L, 0.5L},      {7, -0.5L, -0.5L},   {7, 0.6L, 0.5L},
    {7, -0.7L, -0.5L},    {7, 0.3L, 0.3L},     {2, -0.4L, -0.2L},
    {3, -0.4L, 0},        {5, 0, 0},           {5, -0.0L, 0},
    {5, 1e-30L, 1},       {5, -1e-30L, -1},    {2, 0.4L, 0.4L},
    {4, -0.25L, 0.25L},   {14, 0.5L, 0.4375L}, {10, -0.5L, 0.25L},
    {13, 0.5L, 0.03125L},
};

// Exact comparison works since the expected values are exact in binary or, like 0.5·(−0.4) = −0.2,
// a mere halving of the same mantissa. Curve 14 at 0.5 gives 0.25·0.25 + 0.75·0.5 = 0.4375. The
// ±1e-30 points show that the sign function has no dead band around 0; −0.0 must count as zero.
TEST(KurvenWert, KnickeUndSpruenge) {
  for (const Punkt& p : knickpunkte) {
    SCOPED_TRACE("Kurve " + std::to_string(p.kurve) + " bei x = " + std::to_string(double(p.x)));
    EXPECT_EQ(kurven_wert(static_cast<std::uint8_t>(p.kurve), p.x), p.y);
  }
}

TEST(KurvenWert, ArcusSinusUndSinusKennlinieImInneren) {
  // y = 2/π·arcsin(x) and y = sin(πx/2) are inverse to each other on [−1, 1].
  for (long double x : {-0.9L, -0.3L, 0.1L, 0.5L, 0.75L}) {
    // Looser than the fixed points below, as the arcsine gets steep towards ±1 and magnifies the
    // sine's rounding error.
    EXPECT_LANG_NAHE(kurven_wert(8, kurven_wert(9, x)), x, 1e-17L);
  }
  // Fixed points for each curve alone, since a round trip would also pass if both were off in
  // matching ways: arcsin(0.5) = π/6, times 2/π is 1/3.
  EXPECT_LANG_NAHE(kurven_wert(8, 0.5L), 1.0L / 3, 1e-18L);
  EXPECT_LANG_NAHE(kurven_wert(9, 1.0L / 3), 0.5L, 1e-18L);
}

// 0 and 16 are the direct neighbours of the valid range 1 to 15, and 255 is the largest number the
// parameter type holds.
TEST(KurvenWert, KeineKurveGibtNull) {
  for (int nr : {0, 16, 200, 255}) {
    for (long double x : {-1.0L, -0.5L, 0.0L, 0.7L, 1.0L}) {
      EXPECT_EQ(kurven_wert(static_cast<std::uint8_t>(nr), x), 0) << "Kurve " << nr;
    }
  }
}

TEST(KurvenTexte, WoertlichMitMittelpunktUndUmlaut) {
  // Written with escapes, so a look-alike character (· U+22C5, ü decomposed) shows.
  const char* const erwartet[anzahl_kurven] = {
      "  1. Ursprungsgerade :     y = x",
      "  2. Gerade mit Knick :     y = 0.5\u00B7x  f\u00FCr x<0;  y = x  f\u00FCr x>=0",
      "  3. Einweggleichrichtung :     y = 0   f\u00FCr x<0;   y = x  f\u00FCr x>=0",
      "  4. Zweiweggleichrichtung :     y = |x|",
      "  5. Vorzeichenfunktion :     y = sgn(x)",
      "  6. Komparator :     y = 1  f\u00FCr x>=0.5;  y = 0  sonst",
      "  7. Symmetrische Begrenzung :     y = x  f\u00FCr |x|<=0.5;  y = 0.5  f\u00FCr x>0.5;  "
      "y = -0.5 f\u00FCr x<-0.5",
      "  8. arcsin- Funktion :     y = 2/pi\u00B7arcsin(x)",
      "  9. Approximation f\u00FCr Hysterese-Verhalten:     y = sin(x\u00B7pi/2)",
      " 10. Potenzfunktion ( n=2 ) :     y = x^2",
      " 11. Potenzfunktion ( n=3 ) :     y = x^3",
      " 12. Potenzfunktion ( n=4 ) :     y = x^4",
      " 13. Potenzfunktion ( n=5 ) :     y = x^5",
      " 14. Wie ein FET im Arbeitspunkt :  y = 0.25\u00B7x^2 + 0.75\u00B7x",
      " 15. Wie ein Bipolar-Transistor im Arbeitspunkt : y = 0.5820\u00B7( exp[x-2] - 1)",
  };
  for (int i = 0; i < anzahl_kurven; ++i) {
    EXPECT_EQ(kurven_texte[i], erwartet[i]) << "Kurve " << i + 1;
  }
  // The loop compares literals encoded by the same compiler settings, so it would pass in another
  // character set too; this pins the bytes. Only ASCII precedes the dot, so byte offset 35 equals
  // the character count.
  EXPECT_EQ(std::string(kurven_texte[1]).find("\xC2\xB7"), 35u);  // the dot as two UTF-8 bytes
}

}  // namespace
}  // namespace fk
