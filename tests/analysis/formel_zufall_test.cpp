// The formula reader on random input. (1) Random valid formulas are evaluated by muparser, an
// independent evaluator in double precision, with the decimal separators and names converted;
// both must agree. (2) Random bytes and mutations of valid formulas must be read or refused
// with an error inside the text, never crash or hang; the sanitizer build runs this as well.
#include <gtest/gtest.h>
#include <muParser.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "analysis/formel_band.h"

namespace fk {
namespace {

// One random formula in both spellings.
struct Zwilling {
  std::string unsere;
  std::string mu;
};

class Erzeuger {
 public:
  explicit Erzeuger(std::uint32_t saat) : zufall_(saat) {}

  Zwilling formel(int tiefe) {
    const int wahl = tiefe <= 0 ? zahl(0, 2) : zahl(0, 12);
    switch (wahl) {
      case 0:
        return zufaellig_gross("x", "x");
      case 1:
        return dezimal();
      case 2:
        return zahl(0, 1) == 0 ? Zwilling{zufaellig_gross("pi", "pi").unsere, "c_pi"}
                               : Zwilling{zufaellig_gross("e", "e").unsere, "c_e"};
      case 3:
      case 4: {  // + − * / without brackets: the precedence must agree
        static const char* ops[] = {"+", "-", "*", "/"};
        const char* op = ops[zahl(0, 3)];
        return verbinde(formel(tiefe - 1), op, formel(tiefe - 1));
      }
      case 5: {  // a power with a small whole or fractional exponent, right-associative
        const Zwilling basis = zahl(0, 1) == 0 ? formel(0) : klammer(formel(tiefe - 1));
        static const char* exponenten[] = {"2", "3", "-1", "0,5", "2^-1", "-x", "x^2"};
        const std::string ex = exponenten[zahl(0, 6)];
        std::string ex_mu = ex;
        for (char& c : ex_mu) {
          if (c == ',') c = '.';
        }
        return {basis.unsere + "^" + ex, basis.mu + "^" + ex_mu};
      }
      case 6: {  // comparisons below + and −
        static const char* ops[] = {"<", "<=", ">", ">="};
        return klammer(verbinde(formel(tiefe - 1), ops[zahl(0, 3)], formel(tiefe - 1)));
      }
      case 7: {  // a leading minus
        const Zwilling a = formel(tiefe - 1);
        if (a.unsere[0] == '-') return {"-(" + a.unsere + ")", "-(" + a.mu + ")"};  // no "--x"
        return {"-" + a.unsere, "-" + a.mu};
      }
      case 8:
        return klammer(formel(tiefe - 1));
      case 9:
      case 10:
      case 11: {
        static const char* namen[] = {"sin",  "cos", "tan", "asin", "acos", "atan", "sinh", "cosh",
                                      "tanh", "exp", "ln",  "log",  "sqrt", "abs",  "sign"};
        const std::string name = namen[zahl(0, 14)];
        const Zwilling a = formel(tiefe - 1);
        const std::string name_mu = name == "log" ? "log10" : name;
        return {zufaellig_gross(name, name).unsere + "(" + a.unsere + ")",
                name_mu + "(" + a.mu + ")"};
      }
      default: {
        const std::string name = zahl(0, 1) == 0 ? "min" : "max";
        Zwilling z{zufaellig_gross(name, name).unsere + "(", name + "("};
        const int n = zahl(2, 4);
        for (int i = 0; i < n; ++i) {
          const Zwilling a = formel(tiefe - 1);
          z.unsere += (i > 0 ? "; " : "") + a.unsere;
          z.mu += (i > 0 ? "," : "") + a.mu;
        }
        z.unsere += ")";
        z.mu += ")";
        return z;
      }
    }
  }

  int zahl(int von, int bis) { return std::uniform_int_distribution<int>(von, bis)(zufall_); }

 private:
  static Zwilling verbinde(const Zwilling& a, const std::string& op, const Zwilling& b) {
    // A right operand that begins with a minus gets brackets ("2*-x" is ours, not muparser's).
    const bool minus = !b.unsere.empty() && b.unsere[0] == '-';
    return {a.unsere + " " + op + " " + (minus ? "(" + b.unsere + ")" : b.unsere),
            a.mu + op + (minus ? "(" + b.mu + ")" : b.mu)};
  }

  static Zwilling klammer(const Zwilling& a) { return {"(" + a.unsere + ")", "(" + a.mu + ")"}; }

  Zwilling zufaellig_gross(const std::string& unsere, const std::string& mu) {
    std::string u = unsere;
    for (char& c : u) {
      if (zahl(0, 3) == 0) c = static_cast<char>(c - 'a' + 'A');
    }
    return {u, mu};
  }

  // Up to three decimals, a comma or a point in ours, a point in muparser's.
  Zwilling dezimal() {
    const int ganz = zahl(0, 9);
    const int nachkomma = zahl(0, 999);
    if (zahl(0, 3) == 0) {
      return {std::to_string(ganz), std::to_string(ganz)};
    }
    std::string n = std::to_string(nachkomma);
    n.insert(0, 3 - n.size(), '0');
    const std::string trenner = zahl(0, 1) == 0 ? "," : ".";
    return {std::to_string(ganz) + trenner + n, std::to_string(ganz) + "." + n};
  }

  std::mt19937 zufall_;
};

TEST(FormelZufall, StimmtMitMuparserUeberein) {
  Erzeuger erzeuger(20261215);
  // x values that no generated constant (three decimals at most) hits exactly.
  const double xs[] = {-0.98765, -0.4321, 0.0, 0.1234567, 0.55555, 0.91919};
  double x_mu = 0;
  mu::Parser mu;
  mu.DefineVar("x", &x_mu);
  mu.DefineConst("c_pi", 3.14159265358979323846);
  mu.DefineConst("c_e", 2.71828182845904523536);
  int formeln = 0, verglichen = 0;
  std::vector<long double> werte;
  for (int i = 0; i < 3000; ++i) {
    const Zwilling z = erzeuger.formel(erzeuger.zahl(1, 5));
    TFormelFehler fehler;
    const std::optional<TFormel> f = TFormel::lesen(z.unsere, fehler);
    ASSERT_TRUE(f.has_value()) << z.unsere << ": " << formel_fehler_text(fehler);
    mu.SetExpr(z.mu);
    ++formeln;
    for (double x : xs) {
      x_mu = x;
      double erwartet = 0;
      try {
        erwartet = mu.Eval();
      } catch (const mu::Parser::exception_type& e) {
        FAIL() << z.mu << ": " << e.GetMsg();
      }
      // Where any operation of ours is not finite (a root of a negative number, an overflow)
      // the formula is refused on a band holding x; muparser's value there does not matter
      // (its sign, min and max pass over NaN). Everywhere else both must agree.
      f->alle_werte(x, werte);
      if (!std::all_of(werte.begin(), werte.end(),
                       [](long double v) { return std::isfinite(v); })) {
        continue;
      }
      const long double y = werte.back();
      ASSERT_TRUE(std::isfinite(erwartet)) << z.unsere << "  |  " << z.mu << " at x = " << x;
      // Far from a pole or a cancellation, double and long double agree to a few ulps of
      // double; beyond 1e6 the difference of the constants' roundings may have grown.
      if (std::fabs(erwartet) > 1e6) continue;
      ++verglichen;
      EXPECT_NEAR(static_cast<double>(y), erwartet, 1e-9 * std::max(1.0, std::fabs(erwartet)))
          << z.unsere << "  |  " << z.mu << " at x = " << x;
    }
  }
  EXPECT_EQ(formeln, 3000);
  // Most values are compared, not skipped.
  EXPECT_GT(verglichen, formeln * 3);
}

// Mutations of valid formulas and random bytes: a formula is read, or an error is reported at
// a place inside the text; what is read evaluates and is checked on a band without trouble.
TEST(FormelZufall, VerdauteEingabenOhneAbsturz) {
  std::mt19937 zufall(4711);
  const auto zahl = [&](int von, int bis) {
    return std::uniform_int_distribution<int>(von, bis)(zufall);
  };
  Erzeuger erzeuger(99);
  const std::string alphabet = "x0123456789.,;+-*/^()<>= eEpiPIsinocatqrbglmxhu\t$#\xe2\x88\x92";
  int gelesen = 0, abgelehnt = 0;
  for (int i = 0; i < 4000; ++i) {
    std::string text;
    if (i % 4 == 0) {
      const int n = zahl(0, 60);
      for (int k = 0; k < n; ++k) text += static_cast<char>(zahl(0, 255));
    } else {
      text = erzeuger.formel(zahl(1, 6)).unsere;
      const int mutationen = zahl(1, 4);
      for (int m = 0; m < mutationen && !text.empty(); ++m) {
        const auto stelle = static_cast<std::size_t>(zahl(0, static_cast<int>(text.size()) - 1));
        const char neu = alphabet[static_cast<std::size_t>(zahl(0, alphabet.size() - 1))];
        switch (zahl(0, 3)) {
          case 0:
            text.erase(stelle, 1);
            break;
          case 1:
            text.insert(stelle, 1, neu);
            break;
          case 2:
            text[stelle] = neu;
            break;
          default:  // a piece repeated: long and deep inputs
            text.insert(stelle, text.substr(stelle, static_cast<std::size_t>(zahl(1, 200))));
            break;
        }
      }
    }
    TFormelFehler fehler;
    const std::optional<TFormel> f = TFormel::lesen(text, fehler);
    if (!f) {
      ++abgelehnt;
      EXPECT_FALSE(fehler.meldung.empty()) << text;
      EXPECT_LE(fehler.position, text.size()) << text;
      EXPECT_LE(fehler.position, formel_zeichen_max) << text;
      continue;
    }
    ++gelesen;
    EXPECT_EQ(f->text(), text);
    EXPECT_LE(f->knoten().size(), text.size());
    // Read again, the same formula gives the same values.
    const std::optional<TFormel> wieder = TFormel::lesen(f->text(), fehler);
    ASSERT_TRUE(wieder.has_value());
    for (long double x : {-0.7L, 0.0L, 0.3L}) {
      const long double a = f->wert(x), b = wieder->wert(x);
      EXPECT_TRUE(a == b || (std::isnan(a) && std::isnan(b))) << text;
    }
    const TFormelImBand band = formel_im_band(*f, -0.8L, 0.6L);
    if (band.fehler) {
      EXPECT_LE(band.fehler->position, text.size()) << text;
    } else {
      EXPECT_TRUE(std::is_sorted(band.bruchstellen.begin(), band.bruchstellen.end())) << text;
    }
  }
  // Both outcomes occur often: the mutations reach the reader's error paths and its success.
  EXPECT_GT(gelesen, 150);
  EXPECT_GT(abgelehnt, 1000);
}

}  // namespace
}  // namespace fk
