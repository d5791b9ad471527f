// Own characteristics at random against an independent reference. Formulas are made from a
// grammar of terms (every function, kinks and jumps at random places, nested min and max,
// comparisons, powers, roots of |x − c|), each written twice: as the text the user types and as
// a function in quadruple precision. The reference finds the kinks and jumps another way than
// the band search: it samples every quantity whose sign decides a branch (the argument of abs
// and sign, the sides of a comparison, the differences of min's and max's arguments) in
// quadruple precision on its own grid and halves each change of sign, then integrates over the
// period in φ (vierfach_reihe). Tables are random points, their reference the interpolation on
// the same points. Every coefficient, DC, RMS value, distortion factor and power is compared,
// for random drives of hundredths and both inputs.
//
// CI runs a fixed seed and a few formulas and tables; FK_EIGENE_ZUFALL_SAAT,
// FK_EIGENE_ZUFALL_FORMELN and FK_EIGENE_ZUFALL_TABELLEN set another seed and size (the random
// runner, scripts/soak.sh, runs thousands with a new seed). A miss prints the formula or table
// and the drive, ready to become a table case.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/eigene_kennlinie.h"
#include "analysis/tabelle.h"
#include "vierfach_reihe.h"

namespace fk {
namespace {

using test::vierfach;
using Funktion = std::function<vierfach(vierfach)>;

std::uint64_t aus_umgebung(const char* name, std::uint64_t vorgabe) {
  const char* wert = std::getenv(name);
  if (wert == nullptr || *wert == '\0') return vorgabe;
  return std::strtoull(wert, nullptr, 10);
}

vierfach q(const std::string& dezimal) { return strtoflt128(dezimal.c_str(), nullptr); }

// A term in both spellings.
struct Term {
  std::string text;
  Funktion f;
};

// A random formula: its text, its function, the quantities whose change of sign is a kink or a
// jump, and the x of the roots' kinks (|x − c|^0,5 or ^1,5: the reference grades toward them).
struct Formel {
  std::string text;
  Funktion f;
  std::vector<Funktion> schalter;
  std::vector<vierfach> singulaer;
};

class Erzeuger {
 public:
  explicit Erzeuger(std::uint64_t saat) : zufall_(saat) {}

  Formel formel() {
    schalter_.clear();
    singulaer_.clear();
    const Term t = term(zahl(1, 3));
    return {t.text, t.f, schalter_, singulaer_};
  }

  int zahl(int von, int bis) { return std::uniform_int_distribution<int>(von, bis)(zufall_); }

  // A decimal in [von, bis] with `stellen` decimals: the formula's text (a comma or a point)
  // and its value read in quadruple precision.
  std::pair<std::string, vierfach> dezimal(double von, double bis, int stellen) {
    const double skala = std::pow(10.0, stellen);
    const long long m = std::uniform_int_distribution<long long>(
        std::llround(von * skala), std::llround(bis * skala))(zufall_);
    const long long betrag = m < 0 ? -m : m;
    std::string ziffern = std::to_string(betrag);
    if (stellen > 0) {
      if (ziffern.size() <= static_cast<std::size_t>(stellen)) {
        ziffern.insert(0, static_cast<std::size_t>(stellen) + 1 - ziffern.size(), '0');
      }
      ziffern.insert(ziffern.size() - static_cast<std::size_t>(stellen), ".");
    }
    const vierfach wert = (m < 0 ? -1 : 1) * q(ziffern);
    if (zahl(0, 1) == 0) {
      for (char& c : ziffern) {
        if (c == '.') c = ',';
      }
    }
    return {(m < 0 ? "-" : "") + ziffern, wert};
  }

 private:
  // a·x + b with |a| in [a_min, a_max] and |b| ≤ b_max, bracketed.
  Term linear(double a_min, double a_max, double b_max) {
    auto [a_text, a] = dezimal(a_min, a_max, 2);
    if (zahl(0, 1) == 0) {
      a = -a;
      a_text = "-" + a_text;
    }
    const auto [b_text, b] = dezimal(-b_max, b_max, 2);
    const std::string plus = b_text[0] == '-' ? "" : "+";
    return {"(" + a_text + "*x" + plus + b_text + ")",
            [a = a, b = b](vierfach x) { return a * x + b; }};
  }

  // A positive linear argument on [−1, 1]: b ≥ |a| + 0,2.
  Term positiv() {
    const int a = zahl(-150, 150);
    const int b = std::abs(a) + zahl(20, 150);
    const vierfach av = q(hundertstel(a)), bv = q(hundertstel(b));
    return {"(" + komma(hundertstel(b)) + (a < 0 ? "" : "+") + hundertstel(a) + "*x)",
            [av, bv](vierfach x) { return bv + av * x; }};
  }

  static std::string hundertstel(int h) {
    char t[24];
    std::snprintf(t, sizeof t, "%s%d.%02d", h < 0 ? "-" : "", std::abs(h) / 100, std::abs(h) % 100);
    return t;
  }

  std::string komma(std::string t) {
    if (zahl(0, 1) == 0) std::replace(t.begin(), t.end(), '.', ',');
    return t;
  }

  Term glatt() {
    switch (zahl(0, 11)) {
      case 0:
        return {"x", [](vierfach x) { return x; }};
      case 1: {
        const auto [t, c] = dezimal(-2, 2, 2);
        return {"(" + t + ")", [c = c](vierfach) { return c; }};
      }
      case 2: {
        static const char* namen[] = {"sin", "cos", "atan", "tanh", "exp"};
        const int k = zahl(0, 4);
        const Term l = linear(0.2, 2.5, 1);
        const Funktion g = l.f;
        return {namen[k] + l.text, [g, k](vierfach x) {
                  const vierfach u = g(x);
                  switch (k) {
                    case 0:
                      return sinq(u);
                    case 1:
                      return cosq(u);
                    case 2:
                      return atanq(u);
                    case 3:
                      return tanhq(u);
                    default:
                      return expq(u);
                  }
                }};
      }
      case 3: {
        const bool sinh = zahl(0, 1) == 0;
        const Term l = linear(0.2, 1.5, 0.5);
        const Funktion g = l.f;
        return {(sinh ? "sinh" : "cosh") + l.text,
                [g, sinh](vierfach x) { return sinh ? sinhq(g(x)) : coshq(g(x)); }};
      }
      case 4: {  // |argument| ≤ 1,2: away from tan's poles
        const Term l = linear(0.2, 0.7, 0.5);
        const Funktion g = l.f;
        return {"tan" + l.text, [g](vierfach x) { return tanq(g(x)); }};
      }
      case 5: {  // |argument| ≤ 0,9
        const bool asin = zahl(0, 1) == 0;
        const Term l = linear(0.2, 0.5, 0.4);
        const Funktion g = l.f;
        return {(asin ? "asin" : "acos") + l.text,
                [g, asin](vierfach x) { return asin ? asinq(g(x)) : acosq(g(x)); }};
      }
      case 6: {
        const bool ln = zahl(0, 1) == 0;
        const Term p = positiv();
        const Funktion g = p.f;
        return {(ln ? "ln" : "log") + p.text,
                [g, ln](vierfach x) { return ln ? logq(g(x)) : log10q(g(x)); }};
      }
      case 7: {
        const Term p = positiv();
        const Funktion g = p.f;
        return {"sqrt" + p.text, [g](vierfach x) { return sqrtq(g(x)); }};
      }
      case 8: {
        const Term p = positiv();
        const Funktion g = p.f;
        const auto [e_text, e] = dezimal(-2, 2, 1);
        return {p.text + "^(" + e_text + ")", [g, e = e](vierfach x) { return powq(g(x), e); }};
      }
      case 9: {
        const Term p = positiv();
        const Funktion g = p.f;
        return {"1/" + p.text, [g](vierfach x) { return 1 / g(x); }};
      }
      default:
        return linear(0.2, 2, 1);
    }
  }

  // Switches are sampled by the reference: each is the quantity itself in quadruple precision.
  void schalter(Funktion s) { schalter_.push_back(std::move(s)); }

  Term term(int tiefe) {
    if (tiefe <= 0) return glatt();
    switch (zahl(0, 13)) {
      case 0:
      case 1: {
        const Term a = term(tiefe - 1), b = term(tiefe - 1);
        const bool plus = zahl(0, 1) == 0;
        const Funktion fa = a.f, fb = b.f;
        // the second term bracketed: a − (b − c) is not a − b − c
        return {a.text + (plus ? "+(" : "-(") + b.text + ")",
                [fa, fb, plus](vierfach x) { return plus ? fa(x) + fb(x) : fa(x) - fb(x); }};
      }
      case 2: {
        const Term a = term(tiefe - 1), b = term(tiefe - 1);
        const Funktion fa = a.f, fb = b.f;
        return {"(" + a.text + ")*(" + b.text + ")",
                [fa, fb](vierfach x) { return fa(x) * fb(x); }};
      }
      case 3: {
        const Term a = term(tiefe - 1);
        const Funktion fa = a.f;
        schalter(fa);
        return {"abs(" + a.text + ")", [fa](vierfach x) { return fabsq(fa(x)); }};
      }
      case 4:
      case 5: {  // min or max of two or three terms, possibly nested
        const bool minimum = zahl(0, 1) == 0;
        std::vector<Term> args;
        const int n = zahl(2, 3);
        for (int i = 0; i < n; ++i) args.push_back(term(tiefe - 1));
        std::vector<Funktion> fs;
        std::string text = minimum ? "min(" : "max(";
        for (std::size_t i = 0; i < args.size(); ++i) {
          text += (i > 0 ? ";" : "") + args[i].text;
          fs.push_back(args[i].f);
          for (std::size_t j = 0; j < i; ++j) {
            const Funktion fi = args[i].f, fj = args[j].f;
            schalter([fi, fj](vierfach x) { return fi(x) - fj(x); });
          }
        }
        return {text + ")", [fs, minimum](vierfach x) {
                  vierfach w = fs[0](x);
                  for (std::size_t i = 1; i < fs.size(); ++i) {
                    const vierfach u = fs[i](x);
                    w = minimum ? fminq(w, u) : fmaxq(w, u);
                  }
                  return w;
                }};
      }
      case 6:
      case 7: {  // a jump: (a < b)·c with any of the four comparisons
        const Term a = zahl(0, 1) == 0 ? Term{"x", [](vierfach x) { return x; }} : term(tiefe - 1);
        const auto [c_text, c] = dezimal(-0.9, 0.9, 2);
        const Term b =
            zahl(0, 1) == 0 ? Term{c_text, [c = c](vierfach) { return c; }} : term(tiefe - 1);
        const Term wert = term(tiefe - 1);
        static const char* ops[] = {"<", "<=", ">", ">="};
        const int op = zahl(0, 3);
        const Funktion fa = a.f, fb = b.f, fw = wert.f;
        schalter([fa, fb](vierfach x) { return fa(x) - fb(x); });
        return {"((" + a.text + ")" + ops[op] + "(" + b.text + "))*(" + wert.text + ")",
                [fa, fb, fw, op](vierfach x) {
                  const vierfach l = fa(x), r = fb(x);
                  const bool ja = op == 0 ? l < r : op == 1 ? l <= r : op == 2 ? l > r : l >= r;
                  return ja ? fw(x) : vierfach(0);
                }};
      }
      case 8: {
        const Term a = term(tiefe - 1);
        const Funktion fa = a.f;
        schalter(fa);
        return {"sign(" + a.text + ")", [fa](vierfach x) {
                  const vierfach u = fa(x);
                  return u > 0 ? vierfach(1) : u < 0 ? vierfach(-1) : vierfach(0);
                }};
      }
      case 9: {  // a root's kink: |x − c|^0,5 or ^1,5 (infinite slope or curvature at c)
        const auto [c_text, c] = dezimal(-0.9, 0.9, 2);
        const bool halb = zahl(0, 1) == 0;
        singulaer_.push_back(c);
        schalter([c = c](vierfach x) { return x - c; });
        const std::string innen = "abs(x" + std::string(c_text[0] == '-' ? "+" : "-") +
                                  (c_text[0] == '-' ? c_text.substr(1) : c_text) + ")";
        return {halb ? "sqrt(" + innen + ")" : innen + "^1,5", [c = c, halb](vierfach x) {
                  const vierfach d = fabsq(x - c);
                  return halb ? sqrtq(d) : d * sqrtq(d);
                }};
      }
      case 10: {  // a smooth function of a term with kinks
        static const char* namen[] = {"sin", "atan", "tanh"};
        const int k = zahl(0, 2);
        const Term a = term(tiefe - 1);
        const Funktion fa = a.f;
        return {std::string(namen[k]) + "(" + a.text + ")", [fa, k](vierfach x) {
                  const vierfach u = fa(x);
                  return k == 0 ? sinq(u) : k == 1 ? atanq(u) : tanhq(u);
                }};
      }
      case 11: {  // whole powers
        const Term a = term(tiefe - 1);
        const Funktion fa = a.f;
        const int n = zahl(2, 3);
        return {"(" + a.text + ")^" + std::to_string(n), [fa, n](vierfach x) {
                  const vierfach u = fa(x);
                  return n == 2 ? u * u : u * u * u;
                }};
      }
      case 12: {  // a factor
        const auto [c_text, c] = dezimal(-3, 3, 2);
        const Term a = term(tiefe - 1);
        const Funktion fa = a.f;
        return {"(" + c_text + ")*(" + a.text + ")", [fa, c = c](vierfach x) { return c * fa(x); }};
      }
      default:
        return glatt();
    }
  }

  std::mt19937_64 zufall_;
  std::vector<Funktion> schalter_;
  std::vector<vierfach> singulaer_;
};

// A drive of hundredths: A in 0,05 … 1, |B| ≤ 0,95, |B| + A ≤ 1; its text and values.
struct Antrieb {
  std::string A, B;
  TAussteuerung s;
};

Antrieb zufalls_antrieb(Erzeuger& z) {
  const int a = z.zahl(5, 100);
  const int grenze = std::min(95, 100 - a);
  const int b = z.zahl(-grenze, grenze);
  const auto text = [](int h) {
    char t[16];
    std::snprintf(t, sizeof t, "%s%d.%02d", h < 0 ? "-" : "", std::abs(h) / 100, std::abs(h) % 100);
    return std::string(t);
  };
  return {text(a),
          text(b),
          {std::strtold(text(a).c_str(), nullptr), std::strtold(text(b).c_str(), nullptr)}};
}

// The reference's own search for kinks and jumps: each switch sampled on 2 048 steps over the
// band, each change of sign halved to quadruple precision.
std::vector<vierfach> vorzeichenwechsel(const std::vector<Funktion>& schalter, vierfach von,
                                        vierfach bis) {
  constexpr int schritte = 2048;
  std::vector<vierfach> stellen;
  for (const Funktion& s : schalter) {
    vierfach x_vor = von, s_vor = s(von);
    for (int i = 1; i <= schritte; ++i) {
      const vierfach x = von + (bis - von) * i / schritte;
      const vierfach sx = s(x);
      if (sx == 0) {
        // where s reaches 0; a stretch where it stays 0 (a factor that a comparison switches
        // off) is no kink of its own
        if (s_vor != 0) stellen.push_back(x);
      } else if (s_vor != 0 && (sx < 0) != (s_vor < 0)) {
        vierfach a = x_vor, b = x;
        for (int k = 0; k < 130; ++k) {
          const vierfach m = (a + b) / 2;
          ((s(m) < 0) == (s_vor < 0) ? a : b) = m;
        }
        stellen.push_back((a + b) / 2);
      }
      x_vor = x;
      s_vor = sx;
    }
  }
  return stellen;
}

// Every value against the reference: within 1e-14 of the larger of 1 and the largest |y|; the
// distortion factors where the alternating part and the fundamental are not round-off. Returns
// what differs, empty when all agree.
std::string abweichungen(const TWahreAnalyse& w, const test::VierfachReihe& r, vierfach skala) {
  std::ostringstream aus;
  const long double tol = 1e-14L * std::max(1.0L, static_cast<long double>(skala));
  const auto pruefe = [&](const std::string& name, long double wert, vierfach soll, long double t) {
    const long double s = static_cast<long double>(soll);
    if (!(std::fabs(wert - s) <= t)) {
      aus << "  " << name << " = " << static_cast<double>(wert) << ", reference "
          << static_cast<double>(s) << ", off " << static_cast<double>(std::fabs(wert - s)) << "\n";
    }
  };
  for (int n = 0; n <= n_ordnung_max; ++n) {
    const auto i = static_cast<std::size_t>(n);
    pruefe("a[" + std::to_string(n) + "]", w.a[i], r.a[i], tol);
    pruefe("b[" + std::to_string(n) + "]", w.b[i], r.b[i], tol);
  }
  pruefe("DC", w.gleichwert, r.gleichwert, tol);
  pruefe("RMS", w.effektivwert, r.effektivwert, tol);
  pruefe("S", w.leistungen.S, r.S, tol);
  pruefe("P", w.leistungen.P, r.P, tol);
  pruefe("Q", w.leistungen.Q, r.Q, tol * 10);
  const vierfach wechsel = r.effektivwert * r.effektivwert - r.gleichwert * r.gleichwert;
  const vierfach grund = (r.a[1] * r.a[1] + r.b[1] * r.b[1]) / 2;
  const vierfach schwelle = vierfach(1e-8) * fmaxq(1, skala * skala);
  if (wechsel > schwelle) pruefe("klirrfaktor", w.klirrfaktor, r.klirrfaktor, 1e-13L);
  if (grund > schwelle) {
    // THD divides by the fundamental: its error is the coefficients' over |c_1|.
    const long double c1 = static_cast<long double>(sqrtq(2 * grund));
    if (!w.thd) {
      aus << "  THD missing\n";
    } else {
      pruefe(
          "THD", *w.thd, r.thd,
          1e-13L * std::max(1.0L, *w.thd) * std::max(1.0L, static_cast<long double>(skala) / c1));
    }
  }
  return aus.str();
}

struct Lauf {
  std::uint64_t saat;
  int formeln;
  int tabellen;
};

Lauf lauf() {
  return {aus_umgebung("FK_EIGENE_ZUFALL_SAAT", 28291),
          static_cast<int>(aus_umgebung("FK_EIGENE_ZUFALL_FORMELN", 8)),
          static_cast<int>(aus_umgebung("FK_EIGENE_ZUFALL_TABELLEN", 6))};
}

TEST(EigeneZufall, FormelnStimmenMitDerVierfachenReferenzUeberein) {
  const Lauf l = lauf();
  Erzeuger z(l.saat);
  TGaussVorrat vorrat;
  int fehlgriffe = 0;
  for (int i = 0; i < l.formeln; ++i) {
    if (i > 0 && i % 250 == 0) {
      std::printf("  %d formulas, %d misses\n", i, fehlgriffe);
      std::fflush(stdout);
    }
    const Formel f = z.formel();
    const Antrieb d = zufalls_antrieb(z);
    const vierfach A = q(d.A), B = q(d.B);
    TFormelFehler lesefehler;
    const std::optional<TFormel> gelesen = TFormel::lesen(f.text, lesefehler);
    ASSERT_TRUE(gelesen.has_value()) << f.text << ": " << formel_fehler_text(lesefehler);
    TEigeneKennlinie eigene;
    eigene.formel = std::make_shared<const TFormel>(*gelesen);
    const std::string fall = "formula '" + f.text + "' --amplitude " + d.A + " --offset " + d.B +
                             " (seed " + std::to_string(l.saat) + ", formula " + std::to_string(i) +
                             ")";
    if (const std::optional<TFormelFehler> grund = eigene_pruefen(eigene, d.s)) {
      ADD_FAILURE() << "miss: " << fall << " refused: " << formel_fehler_text(*grund);
      ++fehlgriffe;
      continue;
    }
    std::vector<vierfach> knicke = vorzeichenwechsel(f.schalter, B - A, B + A);
    // Toward a root's kink the reference's pieces halve in x, from 1/20 down to 2^-40 of that
    // (grading every piece would cost seconds per formula with many kinks).
    for (vierfach c : f.singulaer) {
      for (int j = 0; j <= 40; ++j) {
        for (int seite : {-1, 1}) {
          const vierfach x = c + seite * ldexpq(vierfach(0.05), -j);
          if (x > B - A && x < B + A) knicke.push_back(x);
        }
      }
    }
    vierfach skala = 0;
    for (int k = 0; k <= 2000; ++k) skala = fmaxq(skala, fabsq(f.f(B - A + 2 * A * k / 2000)));
    for (bool sinus : {true, false}) {
      const std::optional<TWahreAnalyse> w =
          eigene_analyse(eigene, sinus ? Eingang::sinus : Eingang::kosinus, d.s, vorrat);
      if (!w) {
        ADD_FAILURE() << "miss: " << fall << (sinus ? " --input sin" : " --input cos")
                      << ": no analysis";
        ++fehlgriffe;
        continue;
      }
      std::string diff = abweichungen(*w, test::vierfach_reihe(f.f, knicke, sinus, A, B), skala);
      if (!diff.empty()) {
        // A curve that oscillates faster than the reference's panels resolve (sin of a large
        // power): the reference again with eight times as many panels decides.
        diff = abweichungen(*w, test::vierfach_reihe(f.f, knicke, sinus, A, B, false, 8), skala);
      }
      if (!diff.empty()) {
        ADD_FAILURE() << "miss: " << fall << (sinus ? " --input sin" : " --input cos") << "\n"
                      << diff.substr(0, 2000);
        ++fehlgriffe;
      }
    }
  }
  std::printf("formulas: seed %llu, %d formulas, %d misses\n",
              static_cast<unsigned long long>(l.saat), l.formeln, fehlgriffe);
}

TEST(EigeneZufall, TabellenStimmenMitDerVierfachenReferenzUeberein) {
  const Lauf l = lauf();
  Erzeuger z(l.saat + 1);
  int fehlgriffe = 0;
  for (int i = 0; i < l.tabellen; ++i) {
    // 2 to 40 points over −1,3 … 1,3 (the band may leave the table), some very close together.
    const int n = z.zahl(2, 40);
    std::vector<double> xs;
    for (int k = 0; k < n; ++k) {
      xs.push_back(z.zahl(-130000, 130000) / 100000.0);
      if (z.zahl(0, 5) == 0) xs.push_back(xs.back() + std::pow(10.0, -z.zahl(3, 4)));
    }
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    if (xs.size() < 2) xs = {-0.5, 0.5};
    const char trenner = "; \t"[z.zahl(0, 2)];
    std::string datei = "x" + std::string(1, trenner) + "y\n";
    for (double x : xs) {
      char zeile[96];
      std::snprintf(zeile, sizeof zeile, "%.12g%c%s\n", x, trenner,
                    z.dezimal(-3, 3, z.zahl(0, 4)).first.c_str());
      std::string t = zeile;
      if (trenner != ';') {  // the decimal comma only where the columns are not split by one
        for (char& c : t) {
          if (c == ',') c = '.';
        }
      }
      datei += t;
    }
    TTabellenFehler lesefehler;
    const std::optional<TTabelle> t = tabelle_lesen(datei, lesefehler);
    ASSERT_TRUE(t.has_value()) << datei << tabellen_fehler_text(lesefehler);
    const Antrieb d = zufalls_antrieb(z);
    const vierfach A = q(d.A), B = q(d.B);
    TEigeneKennlinie eigene;
    eigene.tabelle = std::make_shared<const TTabelle>(*t);
    // The interpolation on the table's own points (long doubles, exact in quadruple precision).
    const TTabelle tab = *t;
    const Funktion f = [tab](vierfach x) -> vierfach {
      if (x <= tab.x.front()) return tab.y.front();
      if (x >= tab.x.back()) return tab.y.back();
      std::size_t k = 0, oben = tab.x.size() - 1;
      while (oben - k > 1) {
        const std::size_t m = (k + oben) / 2;
        (vierfach(tab.x[m]) < x ? k : oben) = m;
      }
      const vierfach x0 = tab.x[k], x1 = tab.x[k + 1], y0 = tab.y[k], y1 = tab.y[k + 1];
      return y0 + (y1 - y0) * (x - x0) / (x1 - x0);
    };
    const std::vector<vierfach> punkte(tab.x.begin(), tab.x.end());
    vierfach skala = 0;
    for (long double y : tab.y) skala = fmaxq(skala, fabsq(vierfach(y)));
    TGaussVorrat vorrat;
    for (bool sinus : {true, false}) {
      const std::optional<TWahreAnalyse> w =
          eigene_analyse(eigene, sinus ? Eingang::sinus : Eingang::kosinus, d.s, vorrat);
      const std::string fall = "table (seed " + std::to_string(l.saat) + ", table " +
                               std::to_string(i) + ") --amplitude " + d.A + " --offset " + d.B +
                               (sinus ? " --input sin" : " --input cos") + ":\n" + datei;
      if (!w) {
        ADD_FAILURE() << "miss: " << fall << "no analysis";
        ++fehlgriffe;
        continue;
      }
      const std::string diff =
          abweichungen(*w, test::vierfach_reihe(f, punkte, sinus, A, B), skala);
      if (!diff.empty()) {
        ADD_FAILURE() << "miss: " << fall << diff.substr(0, 2000);
        ++fehlgriffe;
      }
    }
  }
  std::printf("tables: seed %llu, %d tables, %d misses\n", static_cast<unsigned long long>(l.saat),
              l.tabellen, fehlgriffe);
}

}  // namespace
}  // namespace fk
