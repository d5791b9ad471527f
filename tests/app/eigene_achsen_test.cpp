// The own characteristic's diagrams show its values: over curves from 10^-3 to 10^4, a
// measured table, both inputs and several drives, with the results and the construction
// drawn, the characteristic's and the output's y axes name one scale of 1, 2 or 5 × 10^k, the
// smallest that holds the values drawn; every point of both traces and of the construction
// lies inside its diagram on the curve at that scale; and no text covers another.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/eigene_quelle.h"
#include "app/startzustand.h"
#include "surface/aufzeichnung.h"
#include "surface/schriftmass.h"

namespace fk {
namespace {

// The measured diode: 3.2 A at 0.8 V, the end values held beyond the table.
constexpr const char* diode = "U;I\n0;0\n0,5;0,01\n0,7;0,4\n0,8;3,2\n";

long double diode_wert(long double x) {
  const long double px[] = {0, 0.5L, 0.7L, 0.8L}, py[] = {0, 0.01L, 0.4L, 3.2L};
  if (x <= px[0]) return py[0];
  for (int i = 1; i < 4; ++i) {
    if (x <= px[i]) return py[i - 1] + (py[i] - py[i - 1]) * (x - px[i - 1]) / (px[i] - px[i - 1]);
  }
  return py[3];
}

struct TKurve {
  const char* formel;  // nullptr: the diode's table
  long double (*f)(long double);
};

const TKurve kurven[] = {
    {"3.2*x", [](long double x) { return 3.2L * x; }},
    {"0.002*x^3", [](long double x) { return 0.002L * x * x * x; }},
    {"exp(8*x)", [](long double x) { return std::exp(8 * x); }},
    {"1 - 7000*x^2", [](long double x) { return 1 - 7000 * x * x; }},
    {"0.0004*sin(3*x)", [](long double x) { return 0.0004L * std::sin(3 * x); }},
    {"tanh(3*x)", [](long double x) { return std::tanh(3 * x); }},
    {nullptr, diode_wert},
};

const TAussteuerung antriebe[] = {{1, 0}, {0.5L, 0.45L}, {0.3L, -0.6L}, {0.8L, 0.1L}};

// "5", "0.02", "2·10^4" as the value it names (a decimal read once), or nothing for a text
// that is not a step of 1, 2 or 5 × 10^k.
std::optional<long double> stufe_lesen(const std::string& t) {
  const auto nullen = [](std::string_view s) {
    return s.find_first_not_of('0') == std::string_view::npos;
  };
  const auto ziffer = [](char c) { return c == '1' || c == '2' || c == '5'; };
  const std::string_view v = t;
  std::string dezimal;
  const std::string_view mal_zehn_hoch = "·10^";
  if (const std::size_t p = v.find(mal_zehn_hoch); p != std::string_view::npos) {
    // "2·10^4", "5·10^-4"
    const std::string_view ex = v.substr(p + mal_zehn_hoch.size());
    const std::string_view ziffern = ex.substr(!ex.empty() && ex.front() == '-' ? 1 : 0);
    if (p != 1 || !ziffer(v[0]) || ziffern.empty() ||
        ziffern.find_first_not_of("0123456789") != std::string_view::npos) {
      return std::nullopt;
    }
    dezimal = std::string(1, v[0]) + "e" + std::string(ex);
  } else if (v.substr(0, 2) == "0.") {
    // "0.02": zeros, then the digit last
    const std::string_view rest = v.substr(2);
    if (rest.empty() || !ziffer(rest.back()) || !nullen(rest.substr(0, rest.size() - 1))) {
      return std::nullopt;
    }
    dezimal = std::string(1, rest.back()) + "e-" + std::to_string(rest.size());
  } else if (!v.empty() && ziffer(v[0]) && nullen(v.substr(1))) {
    // "5", "200"
    dezimal = std::string(1, v[0]) + "e" + std::to_string(v.size() - 1);
  } else {
    return std::nullopt;
  }
  return std::strtold(dezimal.c_str(), nullptr);
}

// The step below a step of 1, 2 or 5 × 10^k.
long double stufe_darunter(long double s, const std::string& text) {
  return text.front() == '5' ? s * 0.4L : s * 0.5L;
}

// The driven input for a value of the sine or cosine, as the test computes it.
long double eingang(long double sc, const TAussteuerung& s) {
  return std::clamp(s.offset + s.amplitude * sc, -1.0L, 1.0L);
}

bool nahe_zeile(long double soll, int zeile) { return std::fabs(soll - zeile) <= 0.5L + 1e-6L; }

struct TText {
  int links, oben, rechts;
  std::string text;
};

TEST(EigeneAchsen, ScaleHoldsEveryValueDrawnAndIsNamedOnBothYAxes) {
  const TLayout l = layout_fest();
  const int X = l.kurve_x0, Y = l.kurve_y0, A = l.aus_x0;
  int zustaende = 0, skaliert = 0;
  for (const TKurve& kurve : kurven) {
    const std::string name = kurve.formel ? kurve.formel : "diode.csv";
    for (const TAussteuerung& s : antriebe) {
      std::shared_ptr<const TEigeneKennlinie> eigene;
      if (kurve.formel) {
        std::string grund;
        eigene = eigene_aus_formel(kurve.formel, grund);
        ASSERT_TRUE(eigene) << grund;
      } else {
        eigene = eigener_entwurf(true, "diode.csv", diode, s).kennlinie;
        ASSERT_TRUE(eigene);
      }
      for (const Eingang e : {Eingang::sinus, Eingang::kosinus}) {
        const bool ergebnisse = zustaende % 2 == 0;
        const bool xy = zustaende % 3 == 0;
        const std::string fall = name + (e == Eingang::sinus ? " sin" : " cos") +
                                 " A=" + std::to_string(static_cast<double>(s.amplitude)) +
                                 " B=" + std::to_string(static_cast<double>(s.offset));
        SCOPED_TRACE(fall);
        ++zustaende;
        TStartZustand z;
        z.kurve = 16;
        z.eigene = eigene;
        z.eingang = e;
        z.amplitude = s.amplitude;
        z.offset = s.offset;
        z.xy = xy;
        AufzeichnungsFlaeche f;
        TProgramm p(f);
        p.starten();
        startzustand_herstellen(p, z);
        ASSERT_EQ(p.zustand().kurve_nr, 16);
        f.leeren();  // the last picture alone
        p.neu_zeichnen();
        if (ergebnisse) p.koeff();
        p.konstruktion_zeichnen();
        const std::vector<TOperation>& ops = f.operationen();
        const TFarbPalette& farben = p.palette();

        // The texts: none covers another; the scale where each axis writes it.
        std::vector<TText> texte;
        for (const TOperation& o : ops) {
          if (o.art == TOperation::Art::text) {
            texte.push_back({o.x0, o.y0, o.x0 + text_breite(o.text), o.text});
          }
        }
        for (std::size_t i = 0; i < texte.size(); ++i) {
          for (std::size_t j = i + 1; j < texte.size(); ++j) {
            const TText &a = texte[i], &b = texte[j];
            EXPECT_FALSE(a.links < b.rechts && b.links < a.rechts && a.oben < b.oben + 12 &&
                         b.oben < a.oben + 12)
                << "\"" << a.text << "\" and \"" << b.text << "\"";
          }
        }
        const auto text_bei = [&](int rechts, int oben) -> std::string {
          std::string gefunden;
          for (const TText& t : texte) {
            if (t.rechts == rechts && t.oben == oben) gefunden = t.text;
          }
          return gefunden;
        };
        const std::string aus_oben = text_bei(A - 5, Y - 156);
        const std::string aus_unten = text_bei(A - 17 + text_breite("-1"), Y + 143);
        const std::string kenn_oben = text_bei(X - 5, Y - 156);
        ASSERT_EQ(aus_oben.substr(0, 1), "+");
        ASSERT_EQ(aus_unten.substr(0, 1), "-");
        const std::string stufe_text = aus_oben.substr(1);
        EXPECT_EQ(aus_unten.substr(1), stufe_text);
        const std::optional<long double> stufe = stufe_lesen(stufe_text);
        ASSERT_TRUE(stufe) << aus_oben;
        const long double S = *stufe;
        // The characteristic names a scale other than 1 at its top; at 1 it is the fifteen
        // curves' diagram, without a number.
        EXPECT_EQ(kenn_oben, S == 1 ? "" : aus_oben);

        // The values drawn: the output's samples for this input.
        long double groesster = 0;
        for (int n = 0; n <= 288; ++n) {
          const long double w = 2 * 3.14159265358979323846264338L * n / 288;
          groesster = std::max(
              groesster,
              std::fabs(kurve.f(eingang(e == Eingang::sinus ? std::sin(w) : std::cos(w), s))));
        }
        if (S == 1) {
          EXPECT_TRUE(groesster == 0 || (groesster >= 0.1L && groesster <= 1)) << groesster;
        } else {
          ++skaliert;
          EXPECT_GE(S, groesster);
          EXPECT_GT(groesster, stufe_darunter(S, stufe_text)) << "not the smallest step";
        }

        // Both traces inside their diagrams; the output's every point on f at the scale.
        int kurven_punkte = 0, ausgangs_punkte = 0;
        for (const TOperation& o : ops) {
          if (o.art != TOperation::Art::linie || o.breite != 3) continue;
          for (const auto& [c, r] : {std::pair{o.x0, o.y0}, std::pair{o.x1, o.y1}}) {
            if (o.farbe == farben.farbe_kurve) {
              ++kurven_punkte;
              EXPECT_TRUE(c >= X - 144 && c <= X + 144 && r >= Y - 144 && r <= Y + 144)
                  << "characteristic at " << c << ", " << r;
            } else if (o.farbe == farben.farbe_y && r < Y + 200) {
              ++ausgangs_punkte;
              ASSERT_TRUE(c >= A && c <= A + 288 && r >= Y - 144 && r <= Y + 144)
                  << "output at " << c << ", " << r;
              const long double w = 2 * 3.14159265358979323846264338L * (c - A) / 288;
              const long double y =
                  kurve.f(eingang(e == Eingang::sinus ? std::sin(w) : std::cos(w), s));
              EXPECT_TRUE(nahe_zeile(Y - 144 * y / S, r)) << c << ", " << r << ": y = " << y;
            }
          }
        }
        EXPECT_GT(kurven_punkte, 100);
        EXPECT_GT(ausgangs_punkte, 100);

        // The construction: per instant a circle on the input, on the characteristic and on
        // the output; the latter two on f at the scale, inside the frame.
        std::vector<std::pair<int, int>> kreise;
        for (const TOperation& o : ops) {
          if (o.art == TOperation::Art::ellipse && o.farbe == farben.farbe_konstruktion) {
            kreise.emplace_back(o.x0 + 4, o.y0 + 4);
          }
        }
        ASSERT_EQ(kreise.size(), 17u * 3);
        for (int i = 0; i <= 16; ++i) {
          const long double theta = 3.14159265358979323846264338L * i / 8;
          const long double y =
              kurve.f(eingang(e == Eingang::sinus ? std::sin(theta) : std::cos(theta), s));
          for (int k = 1; k <= 2; ++k) {
            const auto [c, r] = kreise[3 * i + k];
            EXPECT_TRUE(r >= Y - 144 && r <= Y + 144) << "construction at " << c << ", " << r;
            EXPECT_TRUE(nahe_zeile(Y - 144 * y / S, r)) << i << ": " << c << ", " << r;
          }
        }
      }
    }
  }
  EXPECT_EQ(zustaende, 7 * 4 * 2);
  EXPECT_GE(skaliert, 30);
}

}  // namespace
}  // namespace fk
