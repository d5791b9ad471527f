// formkurve-export run as a process: its JSON against the analysis values, locale independence,
// and the refusal of bad command lines.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "ausgabe/analyse_ausgabe.h"
#include "gemeinsam/nahe.h"
#include "json_lesen.h"
#include "prozess.h"

namespace fk {
namespace {

using test::ausfuehren;
using test::JsonWert;
using test::Lauf;
using test::sechs_stellen;
using test::zahl;

// Runs the exporter and parses its standard output. The checks are EXPECT because ASSERT needs a
// function returning void; if the run failed without printing JSON, json_lesen throws and the test
// fails there. The returned value owns its strings, so it outlives the local Lauf.
JsonWert json_analyse(const std::vector<std::string>& argumente) {
  const Lauf l = ausfuehren(argumente);
  EXPECT_EQ(l.status, 0) << l.fehler;
  EXPECT_EQ(l.fehler, "");
  return test::json_lesen(l.aus);
}

TEST(ExportJson, SinusKennlinieWieDieAnalyse) {
  const JsonWert j = json_analyse({"--curve", "9", "--analysis", "json"});
  EXPECT_EQ(zahl(j["curve"]), 9);
  EXPECT_EQ(j["input"].text, "sin");
  EXPECT_EQ(j["labels"].text, "ui");
  // Orders 0 to 200 make 201 entries, so the index is the order of the harmonic. b has the same
  // length, with null at index 0 because a sine term of order 0 does not exist; zahl would throw
  // on it.
  ASSERT_EQ(j["a"].elemente.size(), 201u);
  ASSERT_EQ(j["b"].elemente.size(), 201u);
  EXPECT_EQ(j["b"].elemente[0].art, JsonWert::Art::null);
  // Driven by a sine, this curve gives an output of sine terms alone, so the cosine coefficients
  // and the DC value must be exactly 0, not a small remainder.
  for (int n = 0; n <= 200; ++n) {
    EXPECT_EQ(zahl(j["a"].elemente[n]), 0) << n;
  }
  // The reference figures carry six digits, so the tolerance is derived from each figure instead
  // of being one fixed number.
  EXPECT_LANG_NAHE(zahl(j["b"].elemente[1]), 1.13360L, sechs_stellen(1.13360L));
  EXPECT_LANG_NAHE(zahl(j["b"].elemente[3]), 0.138022L, sechs_stellen(0.138022L));
  EXPECT_EQ(zahl(j["b"].elemente[15]), 0);
  EXPECT_LANG_NAHE(zahl(j["rms"]), 0.807504L, sechs_stellen(0.807504L));
  EXPECT_EQ(zahl(j["dc"]), 0);
  EXPECT_LANG_NAHE(zahl(j["distortion"]), 0.120926L, sechs_stellen(0.120926L));
  EXPECT_EQ(j["thd_fundamental"].art, JsonWert::Art::zahl);
  EXPECT_TRUE(j["power"].hat("S") && j["power"].hat("P") && j["power"].hat("Q"));

  const JsonWert& tafel = j["panel"];
  // The panel stops at order 20. Its a list starts at order 0 and has 21 entries; its b list
  // starts at order 1 and has 20, so entry k holds b[k + 1].
  ASSERT_EQ(tafel["a"].elemente.size(), 21u);
  ASSERT_EQ(tafel["b"].elemente.size(), 20u);
  EXPECT_EQ(tafel["a"].elemente[0].text, "0.000E+000");
  EXPECT_EQ(tafel["b"].elemente[0].text, "1.134E+000");   // b[1]
  EXPECT_EQ(tafel["b"].elemente[12].text, "1.321E-011");  // b[13], kept above the threshold
  EXPECT_EQ(tafel["rms"].text, "0.8075");
  EXPECT_EQ(tafel["dc"].text, "0.0000");
  EXPECT_EQ(tafel["distortion"].text, " 12.1");
  // P is half the product of the amplitudes of input and fundamental: 1 · 1.13360 / 2 = 0.5668.
  EXPECT_EQ(tafel["P"].text, "0.5668");
}

// Every number is written with 21 significant digits and reads back bit for bit.
TEST(ExportJson, ZahlenUeberlebenDenRundweg) {
  for (const char* kurve : {"6", "15"}) {
    const JsonWert j = json_analyse({"--curve", kurve, "--input", "cos", "--analysis", "json"});
    // The same analysis computed in this process serves as the reference. Bitwise comparison
    // catches a lost last digit that a tolerance would let through.
    const TAnalyseErgebnis e = analyse_ausfuehren(std::atoi(kurve), Eingang::kosinus, false);
    for (int n = 0; n <= 200; ++n) {
      EXPECT_TRUE(test::bitgleich(zahl(j["a"].elemente[n]), e.tabellen.a[n])) << n;
      // b[0] is null in the JSON and has no number to compare.
      if (n > 0) {
        EXPECT_TRUE(test::bitgleich(zahl(j["b"].elemente[n]), e.tabellen.b[n])) << n;
      }
    }
    EXPECT_TRUE(test::bitgleich(zahl(j["rms"]), e.kennwerte.effektivwert));
    // The exact factor is optional and is dereferenced next, so a missing one has to end the test
    // here.
    ASSERT_TRUE(e.klirrfaktor_genau);
    EXPECT_TRUE(test::bitgleich(zahl(j["distortion"]), *e.klirrfaktor_genau));
    EXPECT_TRUE(test::bitgleich(zahl(j["power"]["Q"]), e.leistungen.Q));
  }
}

TEST(ExportJson, FetKennlinieKlirrfaktorEinsDurchWurzel37) {
  const JsonWert j = json_analyse({"--curve=14", "--input=cos", "--analysis=json"});
  // The two factors differ in their denominator. With h = 1/6 relative to the fundamental, the
  // factor relative to the whole alternating part is h / √(1 + h²) = (1/6) / √(37/36) = 1/√37 =
  // 0.1644, shown on the panel as 16.4.
  EXPECT_LANG_NAHE(zahl(j["distortion"]), 1 / std::sqrt(37.0L), 1e-18L);
  EXPECT_EQ(j["panel"]["distortion"].text, " 16.4");
  EXPECT_LANG_NAHE(zahl(j["thd_fundamental"]), 1.0L / 6, 1e-18L);
  EXPECT_EQ(j["panel"]["a"].elemente[2].text, "1.250E-001");
}

TEST(ExportJson, XyOhneLeistungenUndOhneKlirrfaktor) {
  const JsonWert j = json_analyse({"--curve", "4", "--xy", "--analysis", "json"});
  EXPECT_EQ(j["labels"].text, "xy");
  // With x and y instead of voltage and current there is no power to state, so the fields are left
  // out, not set to null.
  EXPECT_FALSE(j.hat("power"));
  EXPECT_FALSE(j["panel"].hat("S"));
  EXPECT_EQ(j["panel"]["distortion"].text, "ENTF\u00C4LLT");
  EXPECT_EQ(j["thd_fundamental"].art, JsonWert::Art::null);
  // The curve is |x|: its DC value is 2/π = 0.6366 and its second harmonic -4/(3π) = -0.4244. It
  // has no fundamental, so neither distortion factor can be formed.
  EXPECT_EQ(j["panel"]["dc"].text, "0.6366");
  EXPECT_EQ(j["panel"]["a"].elemente[2].text, "-4.244E-001");
}

TEST(ExportJson, UrsprungsgeradeLeistungen) {
  // Without --curve the straight line through the origin is taken. Current and voltage are then
  // the same cosine, so S = P = (1/√2)² = 0.5 and nothing is left for Q.
  const JsonWert j = json_analyse({"--input", "cos", "--analysis", "json"});
  EXPECT_EQ(j["panel"]["S"].text, "0.5000");
  EXPECT_EQ(j["panel"]["P"].text, "0.5000");
  EXPECT_EQ(j["panel"]["Q"].text, "0.0000");
  EXPECT_EQ(j["panel"]["distortion"].text, "  0.0");
}

TEST(ExportText, TabelleUndKennwerte) {
  // The half-wave rectifier can be checked by hand: a[0] = 1/π = 0.3183, a[2] = -2/(3π) = -0.2122,
  // RMS 0.5. S = 0.5/√2 = 0.3536 and P = 0.25 give Q = √(0.125 - 0.0625) = 0.25. The row of order
  // 0 ends after the a column.
  const Lauf l = ausfuehren({"--curve", "3", "--analysis", "text"});
  EXPECT_EQ(l.status, 0);
  EXPECT_NE(l.aus.find("  0     3.183E-001\n"), std::string::npos) << l.aus;
  EXPECT_NE(l.aus.find("  2    -2.122E-001     0.000E+000\n"), std::string::npos);
  EXPECT_NE(l.aus.find("Effektivwert : 0.5000 A\n"), std::string::npos);
  EXPECT_NE(l.aus.find("Klirrfaktor :   39.9%\n"), std::string::npos);
  EXPECT_NE(l.aus.find("Blindleistung    Q = 0.2500 var\n"), std::string::npos);
}

// The exporter takes up the user's locale; under a German one printf would write commas.
TEST(ExportGebietsschema, DeutschGibtDieselbenBytes) {
  if (!test::deutsch_vorhanden()) {
    GTEST_SKIP() << "locale de_DE.UTF-8 not installed (scripts/setup.sh generates it)";
  }
  // One command line for each of the formats JSON, text and CSV.
  for (const std::vector<std::string>& argumente :
       {std::vector<std::string>{"--curve", "15", "--analysis", "json"},
        std::vector<std::string>{"--curve", "7", "--input", "cos", "--analysis", "text"},
        std::vector<std::string>{"--curve", "9", "--input", "cos", "--analysis", "csv"}}) {
    const Lauf c = ausfuehren(argumente, test::gebietsschema("C"));
    const Lauf de = ausfuehren(argumente, test::gebietsschema("de_DE.UTF-8"));
    EXPECT_EQ(c.status, 0);
    EXPECT_EQ(de.status, 0);
    // Two empty outputs would be equal as well, so the comparison below needs real output to mean
    // anything.
    EXPECT_FALSE(c.aus.empty());
    EXPECT_EQ(de.aus, c.aus);
    EXPECT_EQ(de.fehler, "");
  }
}

TEST(ExportVersion, EineZeileMitDerVersion) {
  // The second line has an empty file name, an error by itself; --version must answer before it is
  // reported.
  for (const std::vector<std::string>& argumente :
       {std::vector<std::string>{"--version"}, {"--curve", "3", "--version", "--png", ""}}) {
    const Lauf l = ausfuehren(argumente);
    EXPECT_EQ(l.status, 0);
    // FK_VERSION is a string literal joined to its neighbours at compile time, so the expected
    // version follows the build.
    EXPECT_EQ(l.aus, "formkurve-export " FK_VERSION "\n");
    EXPECT_EQ(l.fehler, "");
  }
}

struct Fehlerfall {
  std::vector<std::string> argumente;
  std::string genannt;  // must appear in the error line
};

TEST(ExportFehler, UngueltigeBefehlszeilen) {
  // Some messages name the option and not the value. In "--curve --analysis text" the curve takes
  // "--analysis" as its value, and in "--analysis text --curve" nothing follows it. An empty
  // command line and one with overlays alone fail for want of an output, and the message must
  // point to an option that provides one.
  const Fehlerfall faelle[] = {
      {{"--bogus", "--analysis", "text"}, "--bogus"},
      {{"--curve", "0", "--analysis", "text"}, "'0'"},
      {{"--curve", "16", "--analysis", "text"}, "'16'"},
      {{"--curve", "abc", "--analysis", "text"}, "'abc'"},
      {{"--curve=3x", "--analysis", "text"}, "'3x'"},
      {{"--input", "tan", "--analysis", "text"}, "'tan'"},
      {{"--analysis", "xml"}, "'xml'"},
      {{"--analysis", "text", "--curve"}, "--curve"},
      {{"--curve", "--analysis", "text"}, "--curve"},
      {{"--curve", "3", "--curve", "4", "--analysis", "text"}, "--curve"},
      {{"--xy=1", "--analysis", "text"}, "--xy"},
      {{"lehrer", "--analysis", "text"}, "'lehrer'"},
      {{}, "--analysis"},
      {{"--curve", "3", "--results"}, "--png"},
      {{"--mono", "--png", "bild.png"}, "--invert"},
      {{"--png"}, "--png"},
      {{"--svg=", "--analysis", "text"}, "--svg"},
      // Empty, out-of-range, non-ASCII and very long values, and non-ASCII option names.
      {{"--curve=", "--analysis", "text"}, "''"},
      {{"--input=", "--analysis", "text"}, "''"},
      {{"--curve", "-1", "--analysis", "text"}, "'-1'"},
      {{"--curve", "+3", "--analysis", "text"}, "'+3'"},
      {{"--curve", "99999999999999999999", "--analysis", "text"}, "'99999999999999999999'"},
      {{"--curve", "\xEF\xBC\x93", "--analysis", "text"}, "'\xEF\xBC\x93'"},  // fullwidth 3
      {{"--input", "sin\xC3\xBCs", "--analysis", "text"}, "'sin\xC3\xBCs'"},
      {{"--k\xC3\xBCrve", "3", "--analysis", "text"}, "'--k\xC3\xBCrve'"},
      {{"--curve", std::string(10000, '7'), "--analysis", "text"}, std::string(10000, '7')},
  };
  for (const Fehlerfall& f : faelle) {
    SCOPED_TRACE(f.genannt);
    const Lauf l = ausfuehren(f.argumente);
    // Status 2 stands for a bad command line, while a failed write gives 1. The standard output
    // stays empty, so a pipe receives no error text as data.
    EXPECT_EQ(l.status, 2);
    EXPECT_EQ(l.aus, "");
    const std::size_t zeilenende = l.fehler.find('\n');
    // Without a line end the position would be npos, and npos + 1 below would wrap to 0, so the
    // test stops here.
    ASSERT_NE(zeilenende, std::string::npos) << l.fehler;
    const std::string erste = l.fehler.substr(0, zeilenende);
    EXPECT_TRUE(erste.starts_with("formkurve-export: ")) << erste;
    // The value must appear whole in the first line, even at 10000 characters or outside ASCII.
    EXPECT_NE(erste.find(f.genannt), std::string::npos) << erste;
    EXPECT_EQ(l.fehler.substr(zeilenende + 1),
              "Try 'formkurve-export --help' for more information.\n");
  }
}

// A bad drive: one message naming the value, exit 2, no file. The point is the decimal
// separator under a German locale as well.
TEST(ExportFehler, FalscheAussteuerung) {
  // The process id in the name keeps test runs at the same time from seeing each other's file.
  const std::filesystem::path bild =
      std::filesystem::temp_directory_path() /
      ("formkurve-export-aussteuerung-" + std::to_string(getpid()) + ".png");
  // A file left by an earlier run would make the check for "no file" fail without cause.
  std::filesystem::remove(bild);
  // Amplitude runs from 0.05 to 1 and offset from -0.95 to 0.95, and together |B| + A may not
  // exceed 1. The values 0.04, 1.01 and 0.96 lie just outside their own range. The pairs break the
  // joint rule: 0.2 + 1 = 1.2 with the default amplitude, and 0.21 + 0.8 = 1.01.
  const Fehlerfall faelle[] = {
      {{"--amplitude", "0.04"}, "'0.04' for --amplitude"},
      {{"--amplitude", "1.01"}, "'1.01' for --amplitude"},
      {{"--amplitude", "0"}, "'0' for --amplitude"},
      {{"--amplitude", "-0.5"}, "'-0.5' for --amplitude"},
      {{"--amplitude", "0,8"}, "'0,8' for --amplitude"},
      {{"--amplitude", "nan"}, "'nan' for --amplitude"},
      {{"--amplitude", "inf"}, "'inf' for --amplitude"},
      {{"--amplitude", ""}, "'' for --amplitude"},
      {{"--amplitude", "0.8V"}, "'0.8V' for --amplitude"},
      {{"--amplitude", "+0.8"}, "'+0.8' for --amplitude"},
      {{"--offset", "0.96", "--amplitude", "0.04"}, "'0.96' for --offset"},
      {{"--offset", "-1"}, "'-1' for --offset"},
      {{"--offset", "0,2"}, "'0,2' for --offset"},
      {{"--offset", "zwei"}, "'zwei' for --offset"},
      {{"--offset", "0.2"}, "'--offset 0.2 --amplitude 1'"},  // the amplitude stays 1
      {{"--amplitude", "0.8", "--offset", "-0.21"}, "'--offset -0.21 --amplitude 0.8'"},
      {{"--amplitude", "0.5", "--amplitude", "0.6"}, "--amplitude given more than once"},
  };
  for (const Fehlerfall& f : faelle) {
    SCOPED_TRACE(f.genannt);
    std::vector<std::string> argumente = f.argumente;
    // With an output requested, the drive is the one thing wrong with the line, and an exporter
    // that accepted it would have a file to write.
    argumente.insert(argumente.end(), {"--png", bild.string()});
    for (const char* ort : {"C", "de_DE.UTF-8"}) {
      const Lauf l = ausfuehren(argumente, test::gebietsschema(ort));
      EXPECT_EQ(l.status, 2);
      EXPECT_EQ(l.aus, "");
      const std::string erste = l.fehler.substr(0, l.fehler.find('\n'));
      EXPECT_TRUE(erste.starts_with("formkurve-export: ")) << erste;
      EXPECT_NE(erste.find(f.genannt), std::string::npos) << erste;
      EXPECT_FALSE(std::filesystem::exists(bild));
    }
  }
}

// A driven straight line gives the driven input back: i = 0.2 + 0.8·sin, RMS 0.6, S = P =
// U·I = 0.36. The drive is in the JSON, the same under a German locale.
TEST(ExportJson, AusgesteuerteGerade) {
  const std::vector<std::string> argumente = {"--amplitude", "0.8", "--offset=0.2", "--analysis",
                                              "json"};
  const JsonWert j = json_analyse(argumente);
  // The 21 digits written bring back the same long double, so the drive is compared exactly.
  EXPECT_EQ(zahl(j["amplitude"]), 0.8L);
  EXPECT_EQ(zahl(j["offset"]), 0.2L);
  // Doubles near 0.2 lie about 2.8e-17 apart, so a tolerance of 1e-17 accepts the nearest double
  // alone; the same holds for the larger values below.
  EXPECT_NEAR(static_cast<double>(zahl(j["dc"])), 0.2, 1e-17);
  EXPECT_NEAR(static_cast<double>(zahl(j["rms"])), 0.6, 1e-17);
  EXPECT_NEAR(static_cast<double>(zahl(j["b"].elemente[1])), 0.8, 1e-17);
  EXPECT_NEAR(static_cast<double>(zahl(j["power"]["S"])), 0.36, 1e-17);
  EXPECT_NEAR(static_cast<double>(zahl(j["power"]["P"])), 0.36, 1e-17);
  EXPECT_EQ(j["panel"]["rms"].text, "0.6000");
  EXPECT_EQ(j["panel"]["Q"].text, "0.0000");
  // An if instead of GTEST_SKIP, so the check of the text output below still runs where the locale
  // is missing.
  if (test::deutsch_vorhanden()) {
    EXPECT_EQ(ausfuehren(argumente, test::gebietsschema("de_DE.UTF-8")).aus,
              ausfuehren(argumente).aus);
  }
  const Lauf text = ausfuehren({"--amplitude", "0.8", "--offset", "0.2", "--analysis", "text"});
  EXPECT_NE(text.aus.find("Eingang      u ( t ) = 0.20 V + 0.80 V · sin ( w1 · t )\n"),
            std::string::npos)
      << text.aus;
}

// A folder even root cannot write to: the read-only /sys. Exit 1, the file named, nothing left.
TEST(ExportFehler, SchreibgeschuetzterOrdner) {
  const std::filesystem::path ziel = "/sys/formkurve-export-test.ops";
  if (!std::filesystem::is_directory("/sys")) {
    GTEST_SKIP() << "no /sys";
  }
  const Lauf l = ausfuehren({"--curve", "3", "--results", "--ops", ziel.string()});
  EXPECT_EQ(l.status, 1);
  EXPECT_EQ(l.aus, "");
  EXPECT_NE(l.fehler.find("cannot write \"" + ziel.string() + "\""), std::string::npos) << l.fehler;
  EXPECT_FALSE(std::filesystem::exists(ziel));
}

TEST(ExportFehler, HilfeAufDieStandardausgabe) {
  const Lauf l = ausfuehren({"--help"});
  EXPECT_EQ(l.status, 0);
  EXPECT_TRUE(l.aus.starts_with("Usage: formkurve-export")) << l.aus;
  EXPECT_EQ(l.fehler, "");
}

// A full disk is not success.
TEST(ExportFehler, SchreibfehlerGibtStatus1) {
  if (!std::filesystem::exists("/dev/full")) {
    GTEST_SKIP() << "no /dev/full";
  }
  // Writing to /dev/full fails with "no space left on device". Buffered output may meet that error
  // as late as the flush, so the status has to depend on the final write as well.
  test::Umgebung voll;
  voll.stdout_nach = "/dev/full";
  const Lauf l = ausfuehren({"--curve", "9", "--analysis", "json"}, voll);
  EXPECT_EQ(l.status, 1);
  EXPECT_NE(l.fehler.find("cannot write"), std::string::npos) << l.fehler;
}

}  // namespace
}  // namespace fk
