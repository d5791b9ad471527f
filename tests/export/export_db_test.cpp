// formkurve-export --results --db: the dB view's bars, phases and distortion figures in the
// operation log against values computed here from the JSON's coefficients.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "json_lesen.h"
#include "prozess.h"

namespace fk {
namespace {

using test::ausfuehren;
using test::JsonWert;
using test::Lauf;
using test::zahl;

std::string aus(std::vector<std::string> argumente) {
  const Lauf l = ausfuehren(argumente);
  EXPECT_EQ(l.status, 0) << l.fehler;
  return l.aus;
}

// What the operation log draws: the bars (vertical width-3 lines after the magnitude chart's
// title, where the diagrams' traces are done) by their foot's x, and the texts by row.
struct Bild {
  std::map<int, std::pair<int, int>> balken;  // x -> (foot row, tip row)
  std::map<int, std::vector<std::string>> texte;
};

Bild bild_lesen(const std::string& ops) {
  Bild b;
  std::istringstream ein(ops);
  bool diagramme = false;
  for (std::string zeile; std::getline(ein, zeile);) {
    diagramme = diagramme || zeile.find("\"Betrag ") != std::string::npos;
    int x0, y0, x1, y1, breite;
    char farbe[16];
    if (std::sscanf(zeile.c_str(), "line %d %d %d %d %15s %d", &x0, &y0, &x1, &y1, farbe,
                    &breite) == 6) {
      if (diagramme && breite == 3 && x0 == x1) {
        EXPECT_FALSE(b.balken.contains(x0)) << "two bars at x = " << x0;
        b.balken[x0] = {y0, y1};
      }
    } else if (zeile.rfind("text ", 0) == 0) {
      std::istringstream z(zeile.substr(5));
      int x, y;
      z >> x >> y;
      const std::size_t anf = zeile.find('"');
      b.texte[y].push_back(zeile.substr(anf + 1, zeile.size() - anf - 2));
    }
  }
  return b;
}

// One decimal, as the panel writes a percentage or a level.
std::string eine_stelle(long double x) {
  char s[32];
  std::snprintf(s, sizeof s, "%.1f", static_cast<double>(x));
  return std::string(s) == "-0.0" ? "0.0" : s;
}

bool hat_text(const Bild& b, int y, const std::string& text) {
  const auto it = b.texte.find(y);
  if (it == b.texte.end()) return false;
  for (const std::string& t : it->second) {
    if (t.find(text) != std::string::npos) return true;
  }
  return false;
}

struct Fall {
  std::vector<std::string> zustand;
  const char* was;
};

// Curves and drives: closed forms with and without DC, the sampled polygon, a curve without a
// fundamental, a polynomial whose series ends (orders without a bar), a small signal on a
// gentle curve (harmonics far below 1 %), a straight line driven with an offset.
TEST(ExportDb, BalkenUndPhasenAusDenKoeffizientenDesJson) {
  const Fall faelle[] = {
      {{"--curve", "3"}, "half-wave rectifier"},
      {{"--curve", "9", "--input", "cos"}, "sampled polygon, cosine"},
      {{"--curve", "4", "--xy"}, "no fundamental, x/y"},
      {{"--curve", "13", "--amplitude", "0.9", "--offset", "0.1"}, "polynomial"},
      {{"--curve", "15", "--amplitude", "0.05", "--offset", "0.5"}, "small signal"},
      {{"--curve", "7", "--amplitude", "0.8", "--offset", "0.2", "--input", "cos"}, "clipped"},
      {{"--curve", "1", "--amplitude", "0.35", "--offset", "-0.6"}, "straight line"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    std::vector<std::string> j_arg = f.zustand, o_arg = f.zustand;
    j_arg.insert(j_arg.end(), {"--analysis", "json"});
    o_arg.insert(o_arg.end(), {"--results", "--db", "--ops", "-"});
    const JsonWert j = test::json_lesen(aus(j_arg));
    const Bild b = bild_lesen(aus(o_arg));

    int balken = 0;
    for (int n = 0; n <= 20; ++n) {
      const long double a = zahl(j["a"].elemente[n]);
      const long double bn = n == 0 ? 0 : zahl(j["b"].elemente[n]);
      const long double c = std::hypot(a, bn);
      const auto betrag = b.balken.find(394 + 12 * n);
      const auto phase = b.balken.find(740 + 12 * n);
      if (c <= 1e-12L) {
        EXPECT_EQ(betrag, b.balken.end()) << "no bar at n = " << n;
        EXPECT_EQ(phase, b.balken.end()) << "no phase at n = " << n;
        continue;
      }
      ++balken;
      ASSERT_NE(betrag, b.balken.end()) << n;
      EXPECT_EQ(betrag->second.first, 680) << n;
      EXPECT_EQ(betrag->second.second, 440 - std::lrint(20 * std::log10(c))) << n << " c " << c;
      if (n == 0) continue;
      ASSERT_NE(phase, b.balken.end()) << n;
      long double grad = std::atan2(a, bn) * 180 / 3.14159265358979323846264338327950288L;
      if (grad <= -180) grad += 360;
      EXPECT_EQ(phase->second.first, 560) << n;
      EXPECT_EQ(phase->second.second, 560 - std::lrint(grad * 22 / 30)) << n << " phase " << grad;
    }
    EXPECT_GT(balken, 0);

    // k as the panel shows it and THD, each in % and dB; THD "—" without a fundamental.
    if (j["thd_fundamental"].art == JsonWert::Art::null) {
      EXPECT_TRUE(hat_text(b, 108, "ENTFÄLLT"));
      EXPECT_TRUE(hat_text(b, 121, "\u2014"));
    } else {
      const long double k = zahl(j["distortion"]);
      const long double thd = zahl(j["thd_fundamental"]);
      EXPECT_TRUE(hat_text(b, 108, j["panel"]["distortion"].text + "%"));
      EXPECT_TRUE(hat_text(b, 121, eine_stelle(100 * thd) + "%"));
      EXPECT_TRUE(hat_text(b, 121, eine_stelle(20 * std::log10(thd)) + " dB") || thd == 0);
      if (k > 0) {
        EXPECT_TRUE(hat_text(b, 108, eine_stelle(20 * std::log10(k)) + " dB"));
      }
    }
    // The powers of the u/i labelling with their split.
    if (j.hat("power")) {
      const JsonWert& p = j["power"];
      char s[64];
      std::snprintf(s, sizeof s, "%.4f var", static_cast<double>(zahl(p["D"])));
      EXPECT_TRUE(hat_text(b, 204, s)) << s;
      std::snprintf(s, sizeof s, "%.4f", static_cast<double>(zahl(p["lambda"])));
      EXPECT_TRUE(hat_text(b, 217, s)) << s;
    }
  }
}

// The linear view is the default: without --db the picture is the one it always was, and --db
// alone is refused.
TEST(ExportDb, OhneDbDasBisherigeBildUndDbBrauchtResults) {
  const std::string linear = aus({"--curve", "3", "--results", "--ops", "-"});
  EXPECT_NE(linear.find("FOURIER-Koeffizienten   a [ n ] / A"), std::string::npos);
  EXPECT_EQ(linear.find("Betrag"), std::string::npos);
  const Lauf l = ausfuehren({"--curve", "3", "--db", "--ops", "-"});
  EXPECT_EQ(l.status, 2);
  EXPECT_NE(l.fehler.find("--db needs --results"), std::string::npos) << l.fehler;
}

}  // namespace
}  // namespace fk
