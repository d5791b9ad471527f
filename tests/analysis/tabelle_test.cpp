// The table reader: the separators and decimal marks it takes, the lines it skips, and every
// error with its line; the interpolation between and beyond the points.
#include "analysis/tabelle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace fk {
namespace {

struct Gueltig {
  const char* was;
  std::string datei;
  std::vector<long double> x, y;
};

TEST(Tabelle, LiestDieUeblichenFormen) {
  const Gueltig faelle[] = {
      {"Semikolon, Dezimalkomma", "0,5;1,25\n1;2\n", {0.5L, 1}, {1.25L, 2}},
      {"Semikolon, Dezimalpunkt", "0.5;1.25\n1;2\n", {0.5L, 1}, {1.25L, 2}},
      {"Komma, Dezimalpunkt", "-0.5,-1e-3\n1.5,2E1\n", {-0.5L, 1.5L}, {-1e-3L, 20}},
      {"Komma mit Leerzeichen", "-0.5, 1\n0.5, -1\n", {-0.5L, 0.5L}, {1, -1}},
      {"Tabulator, Dezimalkomma", "-1\t0,1\n+1\t-0,1\n", {-1, 1}, {0.1L, -0.1L}},
      {"Leerzeichen, Dezimalkomma", "  -1   0,1  \n 1 2 \n", {-1, 1}, {0.1L, 2}},
      {"Kopf, Kommentare, Leerzeilen, CRLF",
       "\xEF\xBB\xBF# gemessen am 3.5.\r\nU in V;I in A\r\n\r\n# Mitte\r\n0;0\r\n1;1\r\n\r\n",
       {0, 1},
       {0, 1}},
      {"Semikolon am Zeilenende", "0;1;\n1;2;\n", {0, 1}, {1, 2}},
      {"ohne Zeilenende am Schluss", "0 1\n1 2", {0, 1}, {1, 2}},
      // as word processors and spreadsheets write them
      {"typografisches Minus in der ersten Zeile",
       "\u2212"
       "1;\u2212"
       "0,5\n0;0\n1;0,5\n",
       {-1, 0, 1},
       {-0.5L, 0, 0.5L}},
      {"geschütztes und schmales Leerzeichen",
       "\u00a0-1\u202f;\u2009"
       "2\n\u00a0"
       "1 \u00a0"
       "3\n",
       {-1, 1},
       {2, 3}},
      {"nur CR als Zeilenende", "U;I\r-1;0\r1;1\r", {-1, 1}, {0, 1}},
      {"Zellen in Anführung, Semikolon",
       "\"U\";\"I\"\n\"-1,0\";\"0,5\"\n\"1\";\"2\"\n",
       {-1, 1},
       {0.5L, 2}},
      {"Zellen in Anführung, Komma", "\"-1,0\",\"0,5\"\n\"1,5\",\"2\"\n", {-1, 1.5L}, {0.5L, 2}},
      {"UTF-16, kleines Ende zuerst",
       std::string("\xFF\xFE"
                   "-\0"
                   "1\0;\0"
                   "0\0\n\0"
                   "1\0;\0"
                   "2\0",
                   18),
       {-1, 1},
       {0, 2}},
      {"UTF-16, großes Ende zuerst",
       std::string("\xFE\xFF"
                   "\0-\0"
                   "1\0;\0"
                   "0\0\n\0"
                   "1\0;\0"
                   "2",
                   18),
       {-1, 1},
       {0, 2}},
  };
  for (const Gueltig& f : faelle) {
    TTabellenFehler fehler;
    const std::optional<TTabelle> t = tabelle_lesen(f.datei, fehler);
    ASSERT_TRUE(t.has_value()) << f.was << ": " << tabellen_fehler_text(fehler);
    EXPECT_EQ(t->x, f.x) << f.was;
    EXPECT_EQ(t->y, f.y) << f.was;
  }
}

struct Ungueltig {
  std::string datei;
  std::string text;  // the whole message with its line
};

TEST(Tabelle, FehlerNennenDieZeile) {
  const Ungueltig faelle[] = {
      {"", "keine Punkte in der Tabelle (mindestens 2)"},
      {"# nur Kommentar\nx;y\n", "keine Punkte in der Tabelle (mindestens 2)"},
      {"0;1\n", "nur ein Punkt in der Tabelle (mindestens 2)"},
      {"x;y\n0;1\nzwei;2\n", "Zeile 3: x „zwei“ ist keine Zahl"},
      {"0;1\n1;\n", "Zeile 2: y fehlt"},
      {"0;1\n1\n", "Zeile 2: nur eine Spalte, erwartet sind x und y"},
      {"0;1\n1;2;3\n", "Zeile 2: mehr als zwei Spalten"},
      // a second header is an error, in the line where it stands
      {"x;y\nU;I\n0;1\n", "Zeile 2: x „U“ ist keine Zahl"},
      {"0;1\n0,5;1\n0,5;2\n",
       "Zeile 3: x = 0.5 ist nicht größer als das x der Zeile 2 (x muss steigen)"},
      {"0;1\n\n# k\n-1;2\n",
       "Zeile 4: x = −1 ist nicht größer als das x der Zeile 1 (x muss steigen)"},
      {"0;1\n1;1e99999\n", "Zeile 2: y „1e99999“ ist zu groß"},
      // a value that is finite but whose square would not be
      {"-1;0\n0,5;1e4932\n1;0\n", "Zeile 2: Werte zu groß für die Analyse bei x = 0.5"},
      {"-1;-1e2401\n1;0\n", "Zeile 1: Werte zu groß für die Analyse bei x = −1"},
      {"0;1\n1;inf\n", "Zeile 2: y „inf“ ist keine Zahl"},
      {"0;1\n1;nan\n", "Zeile 2: y „nan“ ist keine Zahl"},
      // with commas between the columns a decimal comma cannot be told apart
      {"0,5,1\n1,2\n", "Zeile 1: mehr als zwei Spalten"},
      {"0;1,2.5\n1;2\n", "Zeile 1: y „1,2.5“ ist keine Zahl"},
      // characters that show as nothing are named, not printed raw
      {"0;1\n1;2\u200b\n", "Zeile 2: y „2\\u200b“ ist keine Zahl"},
      {"0;1\n1;\u202e"
       "2\n",
       "Zeile 2: y „\\u202e2“ ist keine Zahl"},
      {"0;1\n1;\xEF\xBB\xBF"
       "2\n",
       "Zeile 2: y „\\ufeff2“ ist keine Zahl"},
      {std::string("0;1\n1;2\0\n", 9), "Zeile 2: y „2\\x00“ ist keine Zahl"},
      // UTF-16 without its byte order mark cannot be told from bytes: its NULs are named
      {std::string("0\0;\0"
                   "1\0",
                   6),
       "Zeile 1: x „0\\x00“ ist keine Zahl"},
  };
  for (const Ungueltig& f : faelle) {
    TTabellenFehler fehler;
    EXPECT_FALSE(tabelle_lesen(f.datei, fehler).has_value()) << f.datei;
    EXPECT_EQ(tabellen_fehler_text(fehler), f.text) << f.datei;
  }
}

TEST(Tabelle, GrenzenDerGroesse) {
  std::string zehntausend;
  for (int k = 0; k < 10000; ++k) zehntausend += std::to_string(k) + " 0\n";
  TTabellenFehler fehler;
  const std::optional<TTabelle> t = tabelle_lesen(zehntausend, fehler);
  ASSERT_TRUE(t.has_value()) << tabellen_fehler_text(fehler);
  EXPECT_EQ(t->x.size(), 10000u);
  EXPECT_FALSE(tabelle_lesen(zehntausend + "10000 0\n", fehler).has_value());
  EXPECT_EQ(tabellen_fehler_text(fehler), "Zeile 10001: mehr als 10 000 Punkte");

  // 1 MB is allowed, one byte more not (comments count).
  std::string datei = "0 0\n1 1\n";
  datei += "#" + std::string(tabelle_bytes_max - datei.size() - 2, 'k') + "\n";
  ASSERT_EQ(datei.size(), tabelle_bytes_max);
  EXPECT_TRUE(tabelle_lesen(datei, fehler).has_value());
  EXPECT_FALSE(tabelle_lesen(datei + " ", fehler).has_value());
  EXPECT_EQ(tabellen_fehler_text(fehler), "Datei größer als 1 MB");
}

TEST(Tabelle, LinearDazwischenEndwerteAusserhalb) {
  TTabellenFehler fehler;
  const std::optional<TTabelle> t = tabelle_lesen("-0.5 -1\n0 0\n0.25 1\n", fehler);
  ASSERT_TRUE(t);
  const struct {
    long double x, y;
  } punkte[] = {{-2, -1}, {-0.5L, -1}, {-0.25L, -0.5L}, {0, 0}, {0.125L, 0.5L}, {0.25L, 1}, {3, 1}};
  for (const auto& p : punkte) EXPECT_EQ(tabellen_wert(*t, p.x), p.y) << static_cast<double>(p.x);
  const TKennlinie k = tabellen_kennlinie(std::make_shared<const TTabelle>(*t));
  EXPECT_EQ(k.bruchstellen, t->x);
  EXPECT_EQ(k.wert(0.125L), 0.5L);
}

// A step whose slope is beyond long double's range (1/1e-4940): inside it the value is the
// share of the segment, finite and between the step's ends (the picture drew lines to NaN).
TEST(Tabelle, SchmaleStufeBleibtEndlich) {
  TTabellenFehler fehler;
  const std::optional<TTabelle> t = tabelle_lesen("-1;0\n0;0\n1e-4940;1\n1;1\n", fehler);
  ASSERT_TRUE(t) << tabellen_fehler_text(fehler);
  ASSERT_GT(t->x[2], 0.0L);
  const long double mitte = t->x[2] / 2;
  EXPECT_GE(tabellen_wert(*t, mitte), 0.0L);
  EXPECT_LE(tabellen_wert(*t, mitte), 1.0L);
  EXPECT_EQ(tabellen_wert(*t, t->x[2]), 1.0L);
  EXPECT_EQ(tabellen_wert(*t, 0.5L), 1.0L);
  EXPECT_EQ(tabellen_wert(*t, -0.5L), 0.0L);
}

}  // namespace
}  // namespace fk
