/*
 * Pins down how optionen_lesen turns a command line, given without the program name, into a
 * TOptionenErgebnis. A test hands over the arguments, mostly through lesen, then asks gueltig()
 * and reads either the parsed optionen or the message in fehler. Where parsed values matter,
 * validity is usually asserted first, so a refused line stops the test with its message instead of
 * a row of misleading mismatches. File names such as a.png are compared as text; no test here
 * opens them. The tests share no state and can run in any order.
 */
#include "export/export_optionen.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace fk {
namespace {

// Lets a test write its arguments as a braced list. The vector holds views and is gone on return;
// the characters belong to the caller, as literals or as temporaries that live to the end of the
// calling expression.
TOptionenErgebnis lesen(std::initializer_list<std::string_view> argumente) {
  const std::vector<std::string_view> v(argumente);
  return optionen_lesen(v);
}

TEST(ExportOptionen, VorgabenUndBeideSchreibweisen) {
  // --analysis is given because a line without any output is refused. The optionals in zustand
  // stay empty, so "not given" remains distinct from an explicit 1 or sin; kurve_nr() and
  // eingangs_signal() fill in the defaults.
  const TOptionenErgebnis vorgabe = lesen({"--analysis", "text"});
  ASSERT_TRUE(vorgabe.gueltig()) << vorgabe.fehler;
  EXPECT_FALSE(vorgabe.optionen.zustand.kurve.has_value());
  EXPECT_FALSE(vorgabe.optionen.zustand.eingang.has_value());
  EXPECT_EQ(vorgabe.optionen.kurve_nr(), 1);
  EXPECT_EQ(vorgabe.optionen.eingangs_signal(), Eingang::sinus);
  EXPECT_FALSE(vorgabe.optionen.zustand.xy);
  EXPECT_EQ(vorgabe.optionen.analyse, AnalyseFormat::text);

  for (const auto& r : {lesen({"--curve", "12", "--input", "cos", "--xy", "--analysis", "json"}),
                        lesen({"--curve=12", "--input=cos", "--xy", "--analysis=json"})}) {
    ASSERT_TRUE(r.gueltig()) << r.fehler;
    // Comparing the optional itself with 12 also fails when it is empty, so no separate
    // has_value() check is needed.
    EXPECT_EQ(r.optionen.zustand.kurve, 12);
    EXPECT_EQ(r.optionen.zustand.eingang, Eingang::kosinus);
    EXPECT_TRUE(r.optionen.zustand.xy);
    EXPECT_EQ(r.optionen.analyse, AnalyseFormat::json);
  }
  EXPECT_EQ(lesen({"--analysis=csv"}).optionen.analyse, AnalyseFormat::csv);
}

TEST(ExportOptionen, HilfeGehtVor) {
  EXPECT_TRUE(lesen({"--help"}).optionen.hilfe);
  // Curve 99 is refused on its own, yet a request for help beside it is still honoured.
  EXPECT_TRUE(lesen({"--curve", "99", "--help"}).optionen.hilfe);
  EXPECT_TRUE(lesen({"--help"}).gueltig());
}

// An option's value is the next argument, whatever it looks like, as getopt reads it: "-h" or
// "--help" there is a file name, not a request for help.
TEST(ExportOptionen, WertIstDasNaechsteArgument) {
  const TOptionenErgebnis r = lesen({"--png", "-h", "--svg", "--help", "--ops", "--version"});
  ASSERT_TRUE(r.gueltig()) << r.fehler;
  EXPECT_FALSE(r.optionen.hilfe);
  EXPECT_FALSE(r.optionen.version);
  EXPECT_EQ(r.optionen.png, "-h");
  EXPECT_EQ(r.optionen.svg, "--help");
  EXPECT_EQ(r.optionen.ops, "--version");
  // --png=-h already carries its value, so the -h after it stands in option position and asks for
  // help.
  EXPECT_TRUE(lesen({"--png=-h", "-h"}).optionen.hilfe);
  EXPECT_TRUE(lesen({"--png", "a", "--version"}).optionen.version);
  // --curve consumes --help as its value, so the line fails as a bad number and shows no help.
  EXPECT_EQ(lesen({"--curve", "--help"}).fehler,
            "invalid value '--help' for --curve (expected a curve number from 1 to 16)");
}

// --version answers alone, whatever else is given; --help still comes first.
TEST(ExportOptionen, VersionNachDerHilfe) {
  for (const auto& r : {lesen({"--version"}), lesen({"--curve", "99", "--version"})}) {
    EXPECT_TRUE(r.gueltig()) << r.fehler;
    EXPECT_TRUE(r.optionen.version);
    EXPECT_FALSE(r.optionen.hilfe);
  }
  EXPECT_TRUE(lesen({"--version", "--help"}).optionen.hilfe);
  // With both given, only the help flag is set, even though --version came first.
  EXPECT_FALSE(lesen({"--version", "--help"}).optionen.version);
  EXPECT_FALSE(lesen({"--analysis", "text"}).optionen.version);
}

TEST(ExportOptionen, KurvenNummerGanzUndImBereich) {
  for (std::string_view gut : {"1", "15", "07"}) {
    EXPECT_TRUE(lesen({"--curve", gut, "--analysis", "text"}).gueltig()) << gut;
  }
  // The whole text must be a plain decimal number: "3x", " 3" and "3.0" contain a usable 3 and are
  // refused all the same, as is a plus sign. The last value, about 1e20, exceeds even an unsigned
  // 64-bit integer (about 1.8e19), so overflow must not wrap into the range.
  for (std::string_view schlecht :
       {"0", "17", "-1", "abc", "3x", "", " 3", "3.0", "+3", "99999999999999999999"}) {
    const TOptionenErgebnis r = lesen({"--curve", schlecht, "--analysis", "text"});
    EXPECT_FALSE(r.gueltig()) << "'" << schlecht << "'";
    // The message quotes the value in apostrophes, so an empty value shows up as ''.
    EXPECT_NE(r.fehler.find("'" + std::string(schlecht) + "'"), std::string::npos) << r.fehler;
  }
}

TEST(ExportOptionen, OhneAusgabeNichtsZuTun) {
  const TOptionenErgebnis r = lesen({"--curve", "3"});
  EXPECT_FALSE(r.gueltig());
  EXPECT_NE(r.fehler.find("--analysis"), std::string::npos);
}

TEST(ExportOptionen, BildOptionen) {
  const TOptionenErgebnis r =
      lesen({"--invert", "--mono", "--hide-output", "--construction", "--results", "--png", "a.png",
             "--svg=b.svg", "--ops", "-c.ops"});
  ASSERT_TRUE(r.gueltig()) << r.fehler;
  const TExportOptionen& o = r.optionen;
  EXPECT_TRUE(o.zustand.invertieren);
  EXPECT_TRUE(o.zustand.mono);
  EXPECT_TRUE(o.zustand.ausgang_verbergen);
  // Comparing whole vectors also fixes the order, construction before results, which is the order
  // typed here.
  EXPECT_EQ(o.ueberlagerungen,
            (std::vector<Ueberlagerung>{Ueberlagerung::konstruktion, Ueberlagerung::ergebnisse}));
  EXPECT_EQ(o.png, "a.png");
  EXPECT_EQ(o.svg, "b.svg");
  EXPECT_EQ(o.ops, "-c.ops");  // a name is taken as given, even one that looks like an option
  EXPECT_FALSE(o.analyse);

  const TOptionenErgebnis nur_ergebnisse = lesen({"--results", "--ops", "x"});
  ASSERT_TRUE(nur_ergebnisse.gueltig()) << nur_ergebnisse.fehler;
  EXPECT_EQ(nur_ergebnisse.optionen.ueberlagerungen,
            std::vector<Ueberlagerung>{Ueberlagerung::ergebnisse});
  EXPECT_FALSE(nur_ergebnisse.optionen.zustand.invertieren);
  EXPECT_FALSE(nur_ergebnisse.optionen.png);

  // A lone "-" means the standard output. It is kept as the name "-", and one output may use it as
  // long as the others go to files.
  const TOptionenErgebnis strich = lesen({"--png", "-", "--ops", "bild.ops"});
  ASSERT_TRUE(strich.gueltig()) << strich.fehler;
  EXPECT_EQ(strich.optionen.png, "-");
  const TOptionenErgebnis klang_strich = lesen({"--wav", "-", "--svg", "bild.svg"});
  ASSERT_TRUE(klang_strich.gueltig()) << klang_strich.fehler;
  EXPECT_EQ(klang_strich.optionen.wav, "-");
}

TEST(ExportOptionen, KlangOptionen) {
  const TOptionenErgebnis vorgabe = lesen({"--wav", "a.wav"});
  ASSERT_TRUE(vorgabe.gueltig()) << vorgabe.fehler;
  EXPECT_EQ(vorgabe.optionen.wav, "a.wav");
  EXPECT_EQ(vorgabe.optionen.klang().grundfrequenz, 220.0L);
  EXPECT_EQ(vorgabe.optionen.klang().sekunden, 2.0L);

  // The limits belong to the range; decimals and exponents are read without the locale.
  const struct {
    std::string_view frequenz, sekunden;
    long double f0, dauer;
  } gute[] = {{"20", "0.1", 20, 0.1L},
              {"2000", "60", 2000, 60},
              {"220.5", "1.25", 220.5L, 1.25L},
              {"1e3", "5e-1", 1000, 0.5L},
              {"0440", "002", 440, 2}};
  for (const auto& g : gute) {
    const TOptionenErgebnis r =
        lesen({"--frequency", g.frequenz, "--seconds", g.sekunden, "--wav=b.wav"});
    ASSERT_TRUE(r.gueltig()) << r.fehler;
    // Exact equality on long double: 0.1 must be parsed at full precision, since a detour through
    // double would give a value other than 0.1L where long double is wider.
    EXPECT_EQ(r.optionen.klang().grundfrequenz, g.f0) << g.frequenz;
    EXPECT_EQ(r.optionen.klang().sekunden, g.dauer) << g.sekunden;
  }
  // The check for two outputs with one name covers the sound file as well as the pictures.
  const TOptionenErgebnis gleich = lesen({"--png", "x", "--wav", "x"});
  EXPECT_NE(gleich.fehler.find("--png and --wav name the same file 'x'"), std::string::npos)
      << gleich.fehler;
}

TEST(ExportOptionen, Aussteuerung) {
  const TOptionenErgebnis vorgabe = lesen({"--png", "a.png"});
  ASSERT_TRUE(vorgabe.gueltig());
  EXPECT_TRUE(vorgabe.optionen.aussteuerung().ist_standard());
  // The limits belong to the range; |B| + A = 1 in decimal is allowed however it rounds.
  const struct {
    std::string_view a, b;
    long double amplitude, offset;
  } gute[] = {{"0.8", "0.2", 0.8L, 0.2L},
              {"0.8", "-0.2", 0.8L, -0.2L},
              {"0.05", "0.95", 0.05L, 0.95L},
              {"0.05", "-0.95", 0.05L, -0.95L},
              {"1", "0", 1, 0},
              {"0.3", "0.7", 0.3L, 0.7L},
              {"5e-1", "-0.0", 0.5L, 0},
              {"0.33", "-0.67", 0.33L, -0.67L}};
  for (const auto& g : gute) {
    const TOptionenErgebnis r =
        lesen({"--amplitude", g.a, "--offset=" + std::string(g.b), "--ops", "a"});
    ASSERT_TRUE(r.gueltig()) << r.fehler;
    EXPECT_EQ(r.optionen.aussteuerung().amplitude, g.amplitude) << g.a;
    // "-0.0" may come back as negative zero, which compares equal to the expected 0.
    EXPECT_EQ(r.optionen.aussteuerung().offset, g.offset) << g.b;
  }
}

TEST(ExportOptionen, BildOptionenFehler) {
  struct Fall {
    std::vector<std::string_view> argumente;
    std::string_view genannt;
  };
  // Some cases follow from the reading order. In "--svg --ops a" the name of the SVG file is
  // "--ops", which leaves 'a' over as an unexpected argument. --analysis writes to the standard
  // output, so a "-" beside it would mix two outputs. Overlays and --invert change a picture but
  // ask for none, hence "nothing to export".
  const Fall faelle[] = {
      {{"--invert", "--invert", "--png", "a"}, "--invert given more than once"},
      {{"--results", "--results", "--png", "a"}, "--results given more than once"},
      {{"--construction", "--ops", "a", "--construction"}, "--construction given more than once"},
      {{"--png", "a", "--png", "b"}, "--png given more than once"},
      {{"--png"}, "--png needs a value"},
      {{"--svg", "--ops", "a"}, "unexpected argument 'a'"},
      {{"--ops="}, "empty file name for --ops"},
      {{"--png", ""}, "empty file name for --png"},
      {{"--results=1", "--png", "a"}, "--results takes no value"},
      {{"--mono", "--png", "a"}, "--mono needs --invert"},
      {{"--mono", "--hide-output", "--ops", "a"}, "--mono needs --invert"},
      {{"--png", "a", "--ops", "a"}, "--png and --ops name the same file 'a'"},
      {{"--png", "-", "--svg", "-"}, "--png and --svg both name the standard output '-'"},
      {{"--ops", "-", "--analysis", "json"}, "so --ops cannot be '-' beside it"},
      {{"--svg", "-", "--wav", "-"}, "--svg and --wav both name the standard output '-'"},
      {{"--wav", "-", "--analysis", "text"}, "so --wav cannot be '-' beside it"},
      {{"--invert", "--results", "--construction"}, "nothing to export"},
  };
  for (const Fall& f : faelle) {
    const TOptionenErgebnis r = optionen_lesen(f.argumente);
    EXPECT_FALSE(r.gueltig()) << f.genannt;
    // A substring is enough, so the text around the named part can change without touching the
    // table.
    EXPECT_NE(r.fehler.find(f.genannt), std::string::npos) << r.fehler;
  }
}

}  // namespace
}  // namespace fk
