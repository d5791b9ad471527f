// The exporter's picture of an own characteristic: the characteristic and the output trace on
// f at their scale within pixel rounding and cut at their frames, the title, and a coefficient
// beyond the bar chart's scale drawn to the edge with its mark.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "export/bild_export.h"
#include "export/export_optionen.h"
#include "model/anzeige.h"
#include "prozess.h"
#include "surface/aufzeichnung.h"
#include "surface/schriftmass.h"

namespace fk {
namespace {

TExportOptionen lesen(const std::vector<std::string_view>& argumente) {
  const TOptionenErgebnis e = optionen_lesen(argumente);
  EXPECT_TRUE(e.gueltig()) << e.fehler;
  return e.optionen;
}

std::vector<TOperation> striche(const std::vector<TOperation>& ops, TColor farbe, int breite) {
  std::vector<TOperation> s;
  for (const TOperation& op : ops) {
    if (op.art == TOperation::Art::linie && op.farbe == farbe && op.breite == breite) {
      s.push_back(op);
    }
  }
  return s;
}

// Whether row `zeile` is f's row on the scale, Y − 144·f(x)/skala, rounded, for some x in
// column `spalte`'s span.
bool auf_der_kurve(long double (*f)(long double), long double skala, int X, int Y, int spalte,
                   int zeile) {
  for (int j = 0; j <= 200; ++j) {
    const long double x = (spalte - X - 0.5L + j / 200.0L) / 144;
    if (std::fabs(Y - 144 * f(x) / skala - zeile) <= 0.5L + 1e-9L) return true;
  }
  return false;
}

long double kubisch(long double x) { return 1.5L * x * x * x + 0.4L * x - 0.2L; }

// 1.5x³ + 0.4x − 0.2 reaches −2.1 at x = −1: driven over [−1, 1] its y axes are scaled to ±5,
// the traces lie on f/5 and stay inside. Driven over [−0.4, 0.4], where it keeps within ±1, the
// axes stay ±1, and outside the band the characteristic leaves [−1, 1] at both ends: its
// strokes end on the frame and never pass it. Every end inside lies on f at the scale.
TEST(EigeneKennlinieBild, KennlinieUndAusgangAufFUndAmRahmenAbgeschnitten) {
  const TLayout l = layout_fest();
  const int X = l.kurve_x0, Y = l.kurve_y0, A = l.kurve_x0 + 144 + l.abstand;
  struct TFall {
    std::vector<std::string_view> argumente;
    long double skala, amplitude;
    const char* oben;  // the output's top label
    bool abgeschnitten;
  };
  const TFall faelle[] = {
      {{"--formula", "1,5*x^3 + 0.4*x - 0.2", "--ops", "-"}, 5, 1, "+5", false},
      {{"--formula", "1,5*x^3 + 0.4*x - 0.2", "--amplitude", "0.4", "--ops", "-"},
       1,
       0.4L,
       "+1",
       true},
  };
  for (const TFall& fall : faelle) {
    SCOPED_TRACE(fall.oben);
    const std::vector<TOperation> ops = bild_operationen(lesen(fall.argumente));
    bool beschriftet = false;
    for (const TOperation& op : ops) {
      beschriftet |= op.art == TOperation::Art::text && op.text == fall.oben &&
                     op.x0 + text_breite(op.text) == A - 5 && op.y0 == Y - 156;
    }
    EXPECT_TRUE(beschriftet);

    const std::vector<TOperation> kurve = striche(ops, palette_schwarz.farbe_kurve, 3);
    ASSERT_GT(kurve.size(), 100u);
    bool oben = false, unten = false;
    for (const TOperation& s : kurve) {
      for (const auto& [c, r] : {std::pair{s.x0, s.y0}, std::pair{s.x1, s.y1}}) {
        ASSERT_GE(r, Y - 144);
        ASSERT_LE(r, Y + 144);
        oben |= r == Y - 144;
        unten |= r == Y + 144;
        if (r != Y - 144 && r != Y + 144) {
          EXPECT_TRUE(auf_der_kurve(kubisch, fall.skala, X, Y, c, r)) << c << " " << r;
        }
      }
    }
    EXPECT_EQ(oben, fall.abgeschnitten);
    EXPECT_EQ(unten, fall.abgeschnitten);

    // The output trace: sample n in column A + n, the input A·sin(2πn/288).
    const std::vector<TOperation> ausgang = striche(ops, palette_schwarz.farbe_y, 3);
    ASSERT_GT(ausgang.size(), 100u);
    for (const TOperation& s : ausgang) {
      for (const auto& [c, r] : {std::pair{s.x0, s.y0}, std::pair{s.x1, s.y1}}) {
        ASSERT_GE(c, A);
        ASSERT_GT(r, Y - 144);
        ASSERT_LT(r, Y + 144);
        const long double y =
            kubisch(fall.amplitude * std::sin(2 * 3.14159265358979323846L * (c - A) / 288));
        EXPECT_LE(std::fabs(Y - 144 * y / fall.skala - r), 0.5L + 1e-9L) << c << " " << r;
      }
    }
  }
}

// The title on the label's line: the formula as given, a table's file name, and a long
// formula cut at a whole character with dots, no wider than the selector reaches.
TEST(EigeneKennlinieBild, Titel) {
  const auto titel = [](const std::vector<TOperation>& ops) {
    for (const TOperation& op : ops) {
      if (op.art == TOperation::Art::text && op.x0 == 76 && op.y0 == 12) return op.text;
    }
    return std::string();
  };
  EXPECT_EQ(titel(bild_operationen(lesen({"--formula", "tanh(3*x)", "--ops", "-"}))),
            "16. Eigene Kennlinie: y = tanh(3*x)");
  const std::filesystem::path tabelle =
      std::filesystem::temp_directory_path() /
      ("fk-eigene-bild-" + std::to_string(::getpid()) + "-diode.csv");
  std::ofstream(tabelle) << "# x; y\n-1;0\n0;0,01\n0,5;0,2\n1;1,5\n";
  const std::string pfad = tabelle.string();
  EXPECT_EQ(titel(bild_operationen(lesen({"--table", pfad, "--ops", "-"}))),
            "16. Eigene Kennlinie: " + tabelle.filename().string());
  // A band beyond the table is said on the output diagram's heading line; inside it, not.
  const auto hinweis = [](const std::vector<TOperation>& ops) {
    return std::count_if(ops.begin(), ops.end(), [](const TOperation& op) {
      return op.art == TOperation::Art::text && op.text == "Tabelle verlassen: Endwerte gehalten";
    });
  };
  EXPECT_EQ(hinweis(bild_operationen(lesen({"--table", pfad, "--ops", "-"}))), 0);
  std::ofstream(tabelle) << "-0.5 0\n0.5 1\n";
  EXPECT_EQ(hinweis(bild_operationen(lesen({"--table", pfad, "--ops", "-"}))), 1);
  EXPECT_EQ(hinweis(bild_operationen(
                lesen({"--table", pfad, "--amplitude", "0.5", "--offset", "0", "--ops", "-"}))),
            0);
  std::filesystem::remove(tabelle);
  std::string lang = "x";
  for (int i = 0; i < 40; ++i) lang += " + 0.001*x";
  const std::string t = titel(bild_operationen(lesen({"--formula", lang, "--ops", "-"})));
  ASSERT_GE(t.size(), 3u);
  EXPECT_EQ(t.substr(t.size() - 3), "…");
  EXPECT_LE(text_breite(t), 584);
  EXPECT_GT(text_breite(t), 560);
  const std::string anfang = "16. Eigene Kennlinie: y = " + lang;
  EXPECT_EQ(anfang.substr(0, t.size() - 3), t.substr(0, t.size() - 3));
  // No title for the fifteen curves.
  EXPECT_EQ(titel(bild_operationen(lesen({"--curve", "3", "--ops", "-"}))), "");
}

// y = 3x: b[1] = 3 lies beyond the chart's ±1.2 scale. Its bar ends on the edge and a mark
// in the text colour stands beyond it; no bar of the output's colour leaves the chart.
TEST(EigeneKennlinieBild, GrosserKoeffizientAmRandMitMarke) {
  const std::vector<TOperation> ops =
      bild_operationen(lesen({"--formula", "3*x", "--results", "--ops", "-"}));
  const std::vector<TOperation> balken = striche(ops, palette_schwarz.farbe_y, 3);
  const int b1_x = 740 + 12;
  bool am_rand = false;
  for (const TOperation& s : balken) {
    if (s.y0 == 560 && s.x0 == s.x1) {  // a bar, from the zero line
      EXPECT_GE(s.y1, 416) << s.x0;
      EXPECT_LE(s.y1, 704) << s.x0;
    }
    am_rand |= s.x0 == b1_x && s.x1 == b1_x && s.y0 == 560 && s.y1 == 416;
  }
  EXPECT_TRUE(am_rand);
  int marke = 0;
  for (const TOperation& s : ops) {
    if (s.art == TOperation::Art::linie && s.farbe == palette_schwarz.farbe_text &&
        std::abs(s.x0 - b1_x) <= 5 && s.y0 < 416 && s.y1 < 416 && s.y0 > 395) {
      ++marke;
    }
  }
  EXPECT_EQ(marke, 4);
  // The table shows the true value.
  bool drei = false;
  for (const TOperation& op : ops)
    drei |= op.art == TOperation::Art::text && op.text == "3.000E+000";
  EXPECT_TRUE(drei);
}

// The file the exporter writes is the picture drawn here, and its PNG is made.
TEST(EigeneKennlinieBild, ExporterSchreibtDieOperationen) {
  const test::Lauf l = test::ausfuehren({"--formula", "tanh(3*x)", "--amplitude", "0.8", "--offset",
                                         "0.1", "--results", "--construction", "--ops", "-"});
  ASSERT_EQ(l.status, 0) << l.fehler;
  EXPECT_EQ(l.aus, operationen_als_text(bild_operationen(
                       lesen({"--formula", "tanh(3*x)", "--amplitude", "0.8", "--offset", "0.1",
                              "--results", "--construction", "--ops", "-"}))));
}

}  // namespace
}  // namespace fk
