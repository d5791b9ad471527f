/*
 * Checks the three number formats of the results panel: coefficients in scientific form, values
 * with four decimals and percentages with one. The tests go through carries, ties, signs that
 * vanish with the digits, extreme exponents, infinities and the influence of the locale. They
 * share one rule: a number is first rounded to 18 significant digits and then cut to its final
 * length with halves rounded away from zero, and a minus sign appears only if a nonzero digit
 * remains.
 */
#include "results/zahlenformat.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <string>

namespace fk {
namespace {

// One value with its expected text in each of the three formats.
struct Beispiel {
  long double wert;
  const char* koeffizient;
  const char* wert_text;
  // The value is already taken as a percentage, so 0.5 gives 0.5 and not 50; shorter texts are
  // padded on the left to five characters.
  const char* prozent;
};

// The worked examples of the results panel, blanks included.
constexpr Beispiel beispiele[] = {
    {0, "0.000E+000", "0.0000", "  0.0"},           {0.5L, "5.000E-001", "0.5000", "  0.5"},
    {-0.2122L, "-2.122E-001", "-0.2122", " -0.2"},  {1.2732L, "1.273E+000", "1.2732", "  1.3"},
    {0.70710678L, "7.071E-001", "0.7071", "  0.7"}, {-0.00003L, "-3.000E-005", "0.0000", "  0.0"},
    {48.34L, "4.834E+001", "48.3400", " 48.3"},     {0.05L, "5.000E-002", "0.0500", "  0.1"},
};

TEST(Zahlenformat, BeispieleDerErgebnistafel) {
  for (const Beispiel& b : beispiele) {
    SCOPED_TRACE(b.koeffizient);
    EXPECT_EQ(koeffizient_format(b.wert), b.koeffizient);
    EXPECT_EQ(wert_format(b.wert), b.wert_text);
    EXPECT_EQ(prozent_format(b.wert), b.prozent);
  }
}

struct Fall {
  long double wert;
  const char* text;
};

TEST(Zahlenformat, UebertragBeimAufrunden) {
  // Rounding up can run through all digits and raise the exponent: 9.9995 becomes 10.000 and is
  // written as 1.000E+001, not 10.000E+000.
  const Fall koeffizienten[] = {
      {9.9995L, "1.000E+001"},     {-9.9995L, "-1.000E+001"}, {9.99949L, "9.999E+000"},
      {0.00012345L, "1.235E-004"}, {999.96L, "1.000E+003"},   {1.0005L, "1.001E+000"},
  };
  for (const Fall& f : koeffizienten) {
    EXPECT_EQ(koeffizient_format(f.wert), f.text);
  }
  const Fall werte[] = {
      {0.99995L, "1.0000"},        {9.99995L, "10.0000"},  {-0.99995L, "-1.0000"},
      {0.00005L, "0.0001"},        {-0.00005L, "-0.0001"}, {0.000049999L, "0.0000"},
      {12345.6789L, "12345.6789"},
  };
  for (const Fall& f : werte) {
    EXPECT_EQ(wert_format(f.wert), f.text);
  }
  // A carry can use up padding, as from 99.95 to 100.0, and a number wider than five characters,
  // such as 1234.6, is written in full.
  const Fall prozente[] = {
      {99.95L, "100.0"}, {9.95L, " 10.0"},     {0.95L, "  1.0"},   {0.04999L, "  0.0"},
      {100, "100.0"},    {1234.56L, "1234.6"}, {-12.35L, "-12.4"},
  };
  for (const Fall& f : prozente) {
    EXPECT_EQ(prozent_format(f.wert), f.text);
  }
}

// The digits are first rounded to 18 significant ones, then cut: a value a hair below
// 2.0005 has the 18 digits 2.00050000000000000 and so rounds up, while a direct rounding of
// its exact binary value to four digits would give 2.000.
TEST(Zahlenformat, ErstAchtzehnStellenDannKuerzen) {
  const long double knapp_unter = std::nextafter(2.0005L, 0.0L);
  EXPECT_LT(knapp_unter, 2.0005L);
  EXPECT_EQ(koeffizient_format(knapp_unter), "2.001E+000");
  // This value has 16 digits, so the first rounding leaves it unchanged and the cut sees a 4 after
  // 2.000 and rounds down.
  EXPECT_EQ(koeffizient_format(2.000499999999999L), "2.000E+000");
  EXPECT_EQ(wert_format(std::nextafter(0.00005L, 0.0L)), "0.0001");
  EXPECT_EQ(prozent_format(std::nextafter(0.25L, 0.0L)), "  0.3");  // 0.25 rounds half up
}

TEST(Zahlenformat, VorzeichenNurBeiUebrigbleibenderZiffer) {
  EXPECT_EQ(koeffizient_format(-0.0L), "0.000E+000");
  EXPECT_EQ(wert_format(-0.0L), "0.0000");
  EXPECT_EQ(prozent_format(-0.0L), "  0.0");
  // The scientific form keeps its leading digits however small the value is, so the sign stays
  // here, while the fixed formats below have nothing but zeros left.
  EXPECT_EQ(koeffizient_format(-1e-30L), "-1.000E-030");
  EXPECT_EQ(wert_format(-1e-30L), "0.0000");
  EXPECT_EQ(prozent_format(-0.04L), "  0.0");
  EXPECT_EQ(prozent_format(-0.05L), " -0.1");
}

TEST(Zahlenformat, KleineUndGrosseExponenten) {
  EXPECT_EQ(koeffizient_format(3.1e-17L), "3.100E-017");
  EXPECT_EQ(koeffizient_format(1e-12L), "1.000E-012");
  EXPECT_EQ(koeffizient_format(-4.5e-7L), "-4.500E-007");
  EXPECT_EQ(koeffizient_format(1), "1.000E+000");
  EXPECT_EQ(koeffizient_format(1.5e300L), "1.500E+300");
  // The exponent has at least three digits and grows to four where needed.
  EXPECT_EQ(koeffizient_format(1e-1000L), "1.000E-1000");
  // This text belongs to the 80-bit extended long double; a platform with another long double has
  // a different smallest value.
  EXPECT_EQ(koeffizient_format(std::numeric_limits<long double>::denorm_min()), "3.645E-4951");
}

TEST(Zahlenformat, KeineZahlAlsWort) {
  const long double unendlich = std::numeric_limits<long double>::infinity();
  EXPECT_EQ(koeffizient_format(std::numeric_limits<long double>::quiet_NaN()), "NAN");
  EXPECT_EQ(koeffizient_format(-unendlich), "-INF");
  // Words are padded like numbers, to six characters here and to five for percentages, while the
  // coefficient format adds no padding.
  EXPECT_EQ(wert_format(unendlich), "   INF");
  EXPECT_EQ(prozent_format(std::numeric_limits<long double>::quiet_NaN()), "  NAN");
}

// A German locale makes printf write a comma; the formats keep the point.
TEST(Zahlenformat, UnabhaengigVomGebietsschema) {
  if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) {
    GTEST_SKIP() << "locale de_DE.UTF-8 not installed (scripts/setup.sh generates it)";
  }
  char printf_text[32];
  std::snprintf(printf_text, sizeof printf_text, "%.1f", 0.5);
  // The locale holds for the whole process, so the texts are made first and compared after "C" is
  // restored, which keeps the German setting away from the tests that follow.
  const std::string koeffizient = koeffizient_format(-0.2122L);
  const std::string wert = wert_format(48.34L);
  const std::string prozent = prozent_format(0.05L);
  std::setlocale(LC_ALL, "C");
  EXPECT_STREQ(printf_text, "0,5");  // the locale really is in force
  EXPECT_EQ(koeffizient, "-2.122E-001");
  EXPECT_EQ(wert, "48.3400");
  EXPECT_EQ(prozent, "  0.1");
}

}  // namespace
}  // namespace fk
