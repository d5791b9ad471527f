// formkurve-export with an own characteristic: --formula and --table, their JSON and CSV
// fields, and bad input refused with exit status 2 and nothing written.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "analysis/eigene_kennlinie.h"
#include "export/export_optionen.h"
#include "gemeinsam/ordner.h"
#include "json_lesen.h"
#include "prozess.h"

namespace fk {
namespace {

using test::ausfuehren;
using test::JsonWert;
using test::Lauf;
using test::zahl;

// A table file in the test's own temporary folder.
class EigeneKennlinie : public testing::Test {
 protected:
  void SetUp() override { ordner_ = test::frischer_ordner("fk-eigene"); }
  void TearDown() override { std::filesystem::remove_all(ordner_); }
  std::string datei(const std::string& name, const std::string& inhalt) {
    const auto p = ordner_ / name;
    std::ofstream(p, std::ios::binary) << inhalt;
    return p.string();
  }
  std::filesystem::path ordner_;
};

// The JSON holds the library's analysis of the same curve (held to its references in the
// analysis tests) and the formula as given.
TEST_F(EigeneKennlinie, FormelAlsJson) {
  const Lauf l = ausfuehren({"--formula", "max(x;0) + 0,5*x^2", "--amplitude", "0.8", "--offset",
                             "0.1", "--input", "cos", "--analysis", "json"});
  ASSERT_EQ(l.status, 0) << l.fehler;
  const JsonWert j = test::json_lesen(l.aus);
  EXPECT_EQ(j["curve"].text, "16");
  EXPECT_EQ(j["formula"].text, "max(x;0) + 0,5*x^2");
  EXPECT_FALSE(j.hat("table"));
  TEigeneKennlinie k;
  TFormelFehler f;
  k.formel = std::make_shared<const TFormel>(*TFormel::lesen("max(x;0) + 0,5*x^2", f));
  TGaussVorrat vorrat;
  const auto w = eigene_analyse(k, Eingang::kosinus, {0.8L, 0.1L}, vorrat);
  ASSERT_TRUE(w);
  for (int n : {0, 1, 2, 3, 7, 200}) {
    EXPECT_EQ(zahl(j["a"].elemente[static_cast<std::size_t>(n)]), w->a[static_cast<std::size_t>(n)])
        << n;
  }
  EXPECT_EQ(zahl(j["rms"]), w->effektivwert);
  EXPECT_EQ(zahl(j["power"]["P"]), w->leistungen.P);
  EXPECT_EQ(j["panel"]["distortion"].text.find("ENTFÄLLT"), std::string::npos);

  // An even curve at the program's own drive has no fundamental: no distortion factor.
  const Lauf gerade = ausfuehren({"--formula", "x^2", "--analysis", "json"});
  ASSERT_EQ(gerade.status, 0) << gerade.fehler;
  const JsonWert g = test::json_lesen(gerade.aus);
  EXPECT_EQ(g["panel"]["distortion"].text, "ENTFÄLLT");
  EXPECT_EQ(g["thd_fundamental"].art, JsonWert::Art::null);
  // sin²φ = 1/2 − cos 2φ / 2
  EXPECT_NEAR(static_cast<double>(zahl(g["a"].elemente[0])), 0.5, 1e-16);
  EXPECT_NEAR(static_cast<double>(zahl(g["a"].elemente[2])), -0.5, 1e-16);
  EXPECT_EQ(g["distortion"].art, JsonWert::Art::null);
}

// The files' distortion factor and power split for an own curve, from closed forms:
// x + 0,1·x² driven with 0.5·sin gives 0.0125 + 0.5·sin φ − 0.0125·cos 2φ.
TEST_F(EigeneKennlinie, KlirrfaktorUndLeistungsaufteilungInDenDateien) {
  const Lauf l =
      ausfuehren({"--formula", "x + 0,1*x^2", "--amplitude", "0.5", "--analysis", "json"});
  ASSERT_EQ(l.status, 0) << l.fehler;
  const JsonWert j = test::json_lesen(l.aus);
  const long double h = 0.0125L;
  EXPECT_NEAR(static_cast<double>(zahl(j["distortion"])), h / sqrtl(0.25L + h * h), 1e-17);
  EXPECT_NEAR(static_cast<double>(zahl(j["thd_fundamental"])), 0.025, 1e-17);
  // u = 0.5·sin φ: P = 0.5·0.5/2; U = 0.5/√2, I = √(h² + 0.125 + h²/2).
  const long double S = 0.5L / sqrtl(2.0L) * sqrtl(h * h + 0.125L + h * h / 2);
  EXPECT_NEAR(static_cast<double>(zahl(j["power"]["lambda"])), 0.125L / S, 1e-17);
  EXPECT_EQ(zahl(j["power"]["Q1"]), 0);
  EXPECT_NEAR(static_cast<double>(zahl(j["power"]["D"])), sqrtl(S * S - 0.125L * 0.125L), 1e-17);
}

TEST_F(EigeneKennlinie, TabelleAlsJsonUndCsv) {
  const std::string pfad = datei("diode.csv", "U;I\n-0,5;0\n0,2;0\n0,4;0,1\n0,6;1\n");
  const Lauf j_lauf = ausfuehren({"--table", pfad, "--analysis", "json"});
  ASSERT_EQ(j_lauf.status, 0) << j_lauf.fehler;
  const JsonWert j = test::json_lesen(j_lauf.aus);
  EXPECT_EQ(j["curve"].text, "16");
  EXPECT_EQ(j["table"]["file"].text, "diode.csv");
  ASSERT_EQ(j["table"]["x"].elemente.size(), 4u);
  EXPECT_EQ(zahl(j["table"]["x"].elemente[3]), 0.6L);
  EXPECT_EQ(zahl(j["table"]["y"].elemente[2]), 0.1L);
  // The program's own drive, −1 … 1, leaves the table on both sides.
  EXPECT_EQ(j["table_left"].art, JsonWert::Art::wahrheitswert);
  EXPECT_NE(j_lauf.aus.find("\"table_left\": true"), std::string::npos);

  const Lauf c =
      ausfuehren({"--table", pfad, "--amplitude", "0.3", "--offset", "0.2", "--analysis", "csv"});
  ASSERT_EQ(c.status, 0) << c.fehler;
  EXPECT_NE(c.aus.find("\ntable_file,\"diode.csv\"\ntable_left,false\n"), std::string::npos)
      << c.aus;
  // One row per point, the numbers as everywhere in the CSV.
  std::vector<std::string> punkte;
  for (std::size_t p = c.aus.find("\ntable_point,"); p != std::string::npos;
       p = c.aus.find("\ntable_point,", p + 1)) {
    punkte.push_back(c.aus.substr(p + 13, c.aus.find('\n', p + 1) - p - 13));
  }
  ASSERT_EQ(punkte.size(), 4u);
  const std::string& dritter = punkte[2];
  const std::size_t komma = dritter.find(',');
  long double x = 0, y = 0;
  std::from_chars(dritter.data(), dritter.data() + komma, x);
  std::from_chars(dritter.data() + komma + 1, dritter.data() + dritter.size(), y);
  EXPECT_EQ(x, 0.4L) << dritter;
  EXPECT_EQ(y, 0.1L) << dritter;
  const Lauf t = ausfuehren({"--formula", "x", "--analysis", "csv"});
  EXPECT_NE(t.aus.find("\nformula,\"x\"\n"), std::string::npos) << t.aus;
}

// e^(−z)·I0(z) by its asymptotic series Σ ((2k−1)!!)²/(k!·(8z)^k) / √(2πz), for z in the
// thousands far below long double's last digit after a dozen terms.
long double e_i0(long double z) {
  long double summe = 0, term = 1;
  for (int k = 1; k <= 12; ++k) {
    summe += term;
    term *= (2.0L * k - 1) * (2.0L * k - 1) / (k * 8 * z);
  }
  return summe / sqrtl(2 * 3.141592653589793238462643383279502884L * z);
}

// Steep curves in the files: a peak of width 0.01 (with sin φ: e^(−sin²φ/w²) has the mean
// e^(−z)·I0(z), z = 1/(2w²), and the mean square the same at 2z) and table steps of width 1e-19
// and 1e-4940 (a square wave: DC 1/2, RMS √½, b[1] = 2/π, distortion √(1 − 8/π²)).
TEST_F(EigeneKennlinie, SteileKurvenGenau) {
  const Lauf l = ausfuehren({"--formula", "exp(-(x/0.01)^2)", "--analysis", "json"});
  ASSERT_EQ(l.status, 0) << l.fehler;
  const JsonWert j = test::json_lesen(l.aus);
  EXPECT_NEAR(static_cast<double>(zahl(j["dc"]) / e_i0(5000) - 1), 0, 1e-14);
  EXPECT_NEAR(static_cast<double>(zahl(j["rms"]) / sqrtl(e_i0(10000)) - 1), 0, 1e-14);

  const long double pi = 3.141592653589793238462643383279502884L;
  for (const char* breite : {"1e-19", "1e-4940"}) {
    const std::string pfad = datei("stufe.csv", std::string("-1;0\n0;0\n") + breite + ";1\n1;1\n");
    const Lauf t = ausfuehren({"--table", pfad, "--analysis", "json"});
    ASSERT_EQ(t.status, 0) << t.fehler;
    const JsonWert w = test::json_lesen(t.aus);
    EXPECT_NEAR(static_cast<double>(zahl(w["dc"])), 0.5, 1e-17) << breite;
    EXPECT_NEAR(static_cast<double>(zahl(w["rms"])), sqrtl(0.5L), 1e-17) << breite;
    EXPECT_NEAR(static_cast<double>(zahl(w["b"].elemente[1])), 2 / pi, 1e-17) << breite;
    EXPECT_NEAR(static_cast<double>(zahl(w["b"].elemente[3])), 2 / (3 * pi), 1e-17) << breite;
    EXPECT_NEAR(static_cast<double>(zahl(w["distortion"])), sqrtl(1 - 8 / (pi * pi)), 1e-16)
        << breite;
    EXPECT_EQ(w["panel"]["distortion"].text.find("ENTFÄLLT"), std::string::npos) << breite;
  }
}

struct Abgelehnt {
  std::vector<std::string> argumente;
  std::string meldung;  // the first line of stderr after "formkurve-export: "
};

TEST_F(EigeneKennlinie, FalscheEingabenEndenMitStatus2OhneAusgabe) {
  const std::string gut = datei("gut.txt", "0 0\n1 1\n");
  const std::string fallend = datei("fallend.txt", "x y\n0 0\n1 1\n0,5 2\n");
  const std::string gross = datei("gross.txt", "-1;0\n0;1e4932\n1;0\n");
  const Abgelehnt faelle[] = {
      {{"--formula", "sin(x", "--analysis", "json"},
       "invalid formula 'sin(x': Zeichen 6: schließende Klammer fehlt (zu „(“ bei Zeichen 4)"},
      {{"--formula", "2*y", "--analysis", "json"},
       "invalid formula '2*y': Zeichen 3: unbekannter Name „y“"},
      {{"--formula", "1/x", "--analysis", "json"},
       "formula '1/x' cannot be driven from -1 to 1: Zeichen 2: bei x = 0: Division durch null"},
      {{"--formula", "sqrt(x)", "--offset", "0.5", "--amplitude", "0.5", "--analysis", "json"},
       ""},  // 0 … 1: fine
      {{"--formula", "sqrt(x)", "--offset", "0.4", "--amplitude", "0.5", "--analysis", "json"},
       "formula 'sqrt(x)' cannot be driven from -0.1 to 0.9: Zeichen 1: bei x = −0.1: Wurzel "
       "aus einer negativen Zahl"},
      // a step of width 1e-30 written as a smooth function: θ cannot resolve it
      {{"--formula", "tanh(1e30*x)", "--offset", "0.1", "--amplitude", "0.8", "--analysis", "json"},
       "formula 'tanh(1e30*x)' cannot be driven from -0.7 to 0.9: Zeichen 1: ändert sich zu "
       "schnell für eine genaue Analyse bei x = 0"},
      // the reported ones: values whose squares do not fit, a comparison chain, a pole at the
      // band's end; a root's domain ending there is fine
      {{"--formula", "1e4932*x", "--analysis", "json"},
       "formula '1e4932*x' cannot be driven from -1 to 1: Zeichen 7: Werte zu groß für die "
       "Analyse bei x = −1"},
      {{"--table", gross, "--analysis", "json"},
       "invalid table '" + gross + "': Zeile 2: Werte zu groß für die Analyse bei x = 0"},
      {{"--formula", "0<x<0.5", "--analysis", "json"},
       "invalid formula '0<x<0.5': Zeichen 4: Vergleiche lassen sich nicht verketten: "
       "„(0<x)*(x<0.5)“ schreiben, wenn beide gelten sollen"},
      {{"--formula", "1/(x+0.4)", "--amplitude", "0.7", "--offset", "0.3", "--analysis", "json"},
       "formula '1/(x+0.4)' cannot be driven from -0.4 to 1: Zeichen 2: bei x = −0.4: Division "
       "durch null"},
      {{"--formula", "sqrt(x+0.1)", "--amplitude", "0.3", "--offset", "0.2", "--analysis", "json"},
       ""},
      {{"--table", fallend, "--analysis", "json"},
       "invalid table '" + fallend +
           "': Zeile 4: x = 0.5 ist nicht größer als das x der Zeile 3 (x muss steigen)"},
      {{"--table", (ordner_ / "fehlt.txt").string(), "--analysis", "json"},
       "cannot read the table '" + (ordner_ / "fehlt.txt").string() +
           "': No such file or directory"},
      {{"--table", ordner_.string(), "--analysis", "json"},
       "cannot read the table '" + ordner_.string() + "': Is a directory"},
      {{"--formula", "x", "--table", gut, "--analysis", "json"},
       "--formula and --table both give the own characteristic; give one of them"},
      {{"--formula", "x", "--curve", "3", "--analysis", "json"},
       "--formula gives the own characteristic, curve 16, not --curve 3"},
      {{"--curve", "16", "--analysis", "json"},
       "invalid value '16' for --curve: curve 16, the own characteristic, needs --formula or "
       "--table"},
      {{"--curve", "17", "--analysis", "json"},
       "invalid value '17' for --curve (expected a curve number from 1 to 16)"},
  };
  for (const Abgelehnt& f : faelle) {
    const Lauf l = ausfuehren(f.argumente);
    if (f.meldung.empty()) {
      EXPECT_EQ(l.status, 0) << l.fehler;
      continue;
    }
    EXPECT_EQ(l.status, 2) << f.meldung;
    EXPECT_EQ(l.aus, "") << f.meldung;
    EXPECT_EQ(l.fehler.substr(0, l.fehler.find('\n')), "formkurve-export: " + f.meldung);
  }
  EXPECT_FALSE(std::filesystem::exists(ordner_ / "bild.png"));
  // --curve 16 beside a formula is the same as the formula alone.
  EXPECT_EQ(ausfuehren({"--curve", "16", "--formula", "abs(x)", "--analysis", "csv"}).aus,
            ausfuehren({"--formula", "abs(x)", "--analysis", "csv"}).aus);
}

// The sound of an own characteristic is its true output's: x^2 sounds as curve 10 does, at the
// program's own drive and off it.
TEST_F(EigeneKennlinie, KlangWieDieGleicheKurve) {
  const auto bytes = [](const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
  };
  for (const std::vector<std::string>& treiber :
       {std::vector<std::string>{},
        std::vector<std::string>{"--amplitude", "0.6", "--offset", "0.2"}}) {
    std::vector<std::string> eigen = {"--formula", "x^2", "--wav", (ordner_ / "eigen.wav").string(),
                                      "--seconds", "0.5"};
    std::vector<std::string> kurve = {"--curve",   "10", "--wav", (ordner_ / "kurve.wav").string(),
                                      "--seconds", "0.5"};
    eigen.insert(eigen.end(), treiber.begin(), treiber.end());
    kurve.insert(kurve.end(), treiber.begin(), treiber.end());
    ASSERT_EQ(ausfuehren(eigen).status, 0);
    ASSERT_EQ(ausfuehren(kurve).status, 0);
    const std::string e = bytes(ordner_ / "eigen.wav");
    EXPECT_GT(e.size(), 44u + 2 * 22000);
    EXPECT_EQ(e, bytes(ordner_ / "kurve.wav"));
  }
  // A drive the formula cannot take writes nothing.
  EXPECT_EQ(ausfuehren({"--formula", "sqrt(x)", "--wav", (ordner_ / "nie.wav").string()}).status,
            2);
  EXPECT_FALSE(std::filesystem::exists(ordner_ / "nie.wav"));
}

}  // namespace
}  // namespace fk
