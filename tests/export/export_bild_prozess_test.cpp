// formkurve-export drawing its picture as a process: the operation log, PNG and SVG files, a
// run without any display, files that cannot be written, and the German locale.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QXmlStreamReader>
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "gemeinsam/ordner.h"
#include "prozess.h"

namespace fk {
namespace {

using test::ausfuehren;
using test::datei_lesen;
using test::inhalt;
using test::Lauf;
using test::Umgebung;
using test::zeilen;
namespace fs = std::filesystem;

// Index of the first line equal to gesucht, or z.size() if there is none. A missing line thus
// counts as later than any found one, so callers must check for it before comparing positions.
std::size_t stelle(const std::vector<std::string>& z, const std::string& gesucht) {
  return static_cast<std::size_t>(std::find(z.begin(), z.end(), gesucht) - z.begin());
}

// Each test gets a new folder of its own, removed afterwards, so files left by one test cannot
// satisfy another.
class ExportBild : public testing::Test {
 protected:
  void SetUp() override {
    ordner_ = test::frischer_ordner("formkurve-export-bild");
    fs::create_directories(ordner_ / "tmp");
  }
  void TearDown() override { fs::remove_all(ordner_); }

  std::string pfad(const std::string& name) const { return (ordner_ / name).string(); }

  // As on a machine without a display: no display, no Qt platform, no runtime folder; the
  // exporter's own temporary folder goes to tmp/, which must be empty afterwards.
  Umgebung ohne_bildschirm(std::string lc_all = "C") const {
    Umgebung u;
    u.lc_all = std::move(lc_all);
    // TMPDIR is in both lists: the inherited value is dropped and the test's own folder, created
    // in SetUp, takes its place.
    u.weglassen = {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_RUNTIME_DIR", "TMPDIR"};
    u.setzen = {"TMPDIR=" + pfad("tmp")};
    return u;
  }

  fs::path ordner_;
};

TEST_F(ExportBild, OperationenKurve3MitErgebnissen) {
  const Lauf l = ausfuehren({"--curve", "3", "--results", "--ops", pfad("k3.ops")});
  EXPECT_EQ(l.status, 0);
  EXPECT_EQ(l.aus, "");
  EXPECT_EQ(l.fehler, "");
  const std::vector<std::string> z = zeilen(datei_lesen(pfad("k3.ops")));
  ASSERT_GE(z.size(), 3u);
  // The last redraw cycle: clearing rectangle, the window's repaint in black, the label.
  EXPECT_TRUE(z[0].starts_with("rect 0 0 1024 768 #000000 ")) << z[0];
  EXPECT_TRUE(z[0].ends_with(" solid #000000")) << z[0];
  EXPECT_EQ(z[1], "fill #000000");
  EXPECT_EQ(z[2], "text 12 12 #FFFFFF \"Formkurve\"");
  // Exactly one clearing rectangle and one fill, both already seen above: the redraws made before
  // the last one must not be in the log.
  EXPECT_EQ(std::count_if(z.begin(), z.end(),
                          [](const std::string& s) {
                            return s.starts_with("fill ") || s.starts_with("rect 0 0 1024 768 ");
                          }),
            2);
  // The figures are those of a half-wave rectified sine of amplitude 1: RMS value 1/2, mean 1/π =
  // 0.3183, power 1/4 and second harmonic -2/(3π) = -0.2122. Whole lines are compared, so position
  // and colour count as well.
  for (const char* panel :
       {"text 680 85 #FFFFFF \"Effektivwert :\"", "text 770 85 #FFFFFF \"0.5000 A\"",
        "text 770 100 #FFFFFF \"0.3183 A\"", "text 680 115 #FFFFFF \"Klirrfaktor : \"",
        "text 770 115 #FFFFFF \" 39.9%\"", "text 680 195 #FFFFFF \"Wirkleistung     P = 0.2500 W\"",
        "text 870 78 #FFFF00 \"-2.122E-001\""}) {
    EXPECT_NE(stelle(z, panel), z.size()) << panel;
  }
  // The bar charts come last: the thin frame of b[20]'s marker on the zero line.
  EXPECT_EQ(z.back(), "rect 978 558 983 563 #FFFFFF 1 solid clear");
}

TEST_F(ExportBild, UeberlagerungenInDerGegebenenFolge) {
  const Lauf erst_ergebnisse =
      ausfuehren({"--curve", "3", "--results", "--construction", "--ops", pfad("a.ops")});
  const Lauf erst_konstruktion =
      ausfuehren({"--construction", "--curve", "3", "--results", "--ops", pfad("b.ops")});
  ASSERT_EQ(erst_ergebnisse.status, 0) << erst_ergebnisse.fehler;
  ASSERT_EQ(erst_konstruktion.status, 0) << erst_konstruktion.fehler;
  const std::vector<std::string> a = zeilen(datei_lesen(pfad("a.ops")));
  const std::vector<std::string> b = zeilen(datei_lesen(pfad("b.ops")));
  const std::string effektiv = "text 680 85 #FFFFFF \"Effektivwert :\"";
  // The first marker circle of the construction: curve 3, sine, point 0 at (159, 393).
  const std::string kreis = "ellipse 155 389 164 398 #FFFFFF 1 solid clear";
  // Both must be present in a first: a missing circle would have the index a.size() and still pass
  // as coming after the text. For b the comparison of the sorted logs settles this.
  ASSERT_LT(stelle(a, effektiv), a.size());
  ASSERT_LT(stelle(a, kreis), a.size());
  EXPECT_LT(stelle(a, effektiv), stelle(a, kreis));
  EXPECT_LT(stelle(b, kreis), stelle(b, effektiv));
  // The same operations, only in another order.
  EXPECT_NE(a, b);
  // Sorted copies compare the logs as multisets, so an operation drawn twice in one run and once
  // in the other is noticed.
  std::vector<std::string> a_sortiert = a, b_sortiert = b;
  std::sort(a_sortiert.begin(), a_sortiert.end());
  std::sort(b_sortiert.begin(), b_sortiert.end());
  EXPECT_EQ(a_sortiert, b_sortiert);
}

// Pixels far from every diagram show the window colour; (394, 540) lies on a[0]'s bar of
// curve 3 (0.3183 · 110 = 35 pixels above the zero line at 560) in the output colour.
TEST_F(ExportBild, PngOhneBildschirm) {
  struct Fall {
    std::vector<std::string> argumente;
    QRgb hintergrund, balken;
  };
  // Without --results no bar is drawn and both pixels show the background. With it the bar is
  // yellow on black, red on white, and black on white with --mono.
  const Fall faelle[] = {
      {{"--curve", "3"}, 0x000000, 0x000000},
      {{"--curve", "3", "--results"}, 0x000000, 0xFFFF00},
      {{"--curve", "3", "--results", "--invert"}, 0xFFFFFF, 0xFF0000},
      {{"--curve", "3", "--results", "--invert", "--mono"}, 0xFFFFFF, 0x000000},
      {{"--curve", "3", "--invert"}, 0xFFFFFF, 0xFFFFFF},
  };
  for (const Fall& f : faelle) {
    std::string name;
    for (const std::string& a : f.argumente) name += a + " ";
    SCOPED_TRACE(name);
    std::vector<std::string> argumente = f.argumente;
    argumente.insert(argumente.end(), {"--png", pfad("bild.png")});
    const Lauf l = ausfuehren(argumente, ohne_bildschirm());
    EXPECT_EQ(l.status, 0);
    EXPECT_EQ(l.fehler, "");
    EXPECT_EQ(inhalt(ordner_ / "tmp"), std::vector<std::string>{});
    QImage bild;
    ASSERT_TRUE(bild.load(QString::fromStdString(pfad("bild.png")), "PNG"));
    // The picture is smaller than the clearing rectangle of 1024 x 768 in the operation log.
    EXPECT_EQ(bild.width(), 1010);
    EXPECT_EQ(bild.height(), 713);
    // A QRgb carries alpha in its top byte, so opaque black reads 0xFF000000; the mask removes it
    // to match the table's plain colours.
    EXPECT_EQ(bild.pixel(500, 700) & 0xFFFFFFu, f.hintergrund);
    EXPECT_EQ(bild.pixel(394, 540) & 0xFFFFFFu, f.balken);
    // Otherwise the next case could load this picture if its own run wrote none.
    fs::remove(pfad("bild.png"));
  }
}

TEST_F(ExportBild, AnalyseUndBildZugleich) {
  // One run has to serve standard output and both files, again without a display.
  const Lauf l = ausfuehren({"--curve", "3", "--analysis", "text", "--results", "--png",
                             pfad("k3.png"), "--svg", pfad("k3.svg")},
                            ohne_bildschirm());
  EXPECT_EQ(l.status, 0);
  EXPECT_EQ(l.fehler, "");
  EXPECT_NE(l.aus.find("Effektivwert : 0.5000 A\n"), std::string::npos) << l.aus;
  EXPECT_TRUE(fs::is_regular_file(pfad("k3.png")));
  EXPECT_TRUE(fs::is_regular_file(pfad("k3.svg")));
}

TEST_F(ExportBild, SvgWohlgeformt) {
  const Lauf l = ausfuehren({"--curve", "4", "--results", "--svg", pfad("k4.svg")});
  ASSERT_EQ(l.status, 0) << l.fehler;
  const std::string svg = datei_lesen(pfad("k4.svg"));
  QXmlStreamReader xml(QByteArray::fromStdString(svg));
  std::vector<std::string> texte;
  bool wurzel = true;
  // The loop also ends on malformed input, because atEnd() becomes true after an error; hasError()
  // below tells the two apart. The first start element is the root, and wurzel stays true if there
  // is none, which would skip the size checks unnoticed.
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    if (wurzel) {
      EXPECT_EQ(xml.name().toString(), "svg");
      EXPECT_EQ(xml.attributes().value("width").toString(), "1010");
      EXPECT_EQ(xml.attributes().value("height").toString(), "713");
      wurzel = false;
    }
    if (xml.name() == QStringLiteral("text")) {
      // Reads on to the closing tag. A child element inside the text would raise a reader error,
      // so each text must be written in one piece.
      texte.push_back(xml.readElementText().toStdString());
    }
  }
  EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString() << " at line "
                               << xml.lineNumber();
  EXPECT_FALSE(wurzel);
  // The texts are compared after XML decoding and as UTF-8; the word with Ä takes a letter outside
  // ASCII through the file's encoding.
  for (const char* t : {"Formkurve", "Effektivwert :", "ENTF\u00C4LLT", "0.6366 A"}) {
    EXPECT_NE(std::find(texte.begin(), texte.end(), t), texte.end()) << t;
  }
}

// One file cannot be written (its folder is missing), another names a folder; both are
// reported, neither leaves anything behind, and the third file is still written.
TEST_F(ExportBild, NichtSchreibbareDateien) {
  fs::create_directory(ordner_ / "ordner");
  const Lauf l = ausfuehren({"--results", "--ops", pfad("fehlt/x.ops"), "--png", pfad("ordner"),
                             "--svg", pfad("gut.svg")},
                            ohne_bildschirm());
  EXPECT_EQ(l.status, 1);
  EXPECT_EQ(l.aus, "");
  const std::vector<std::string> z = zeilen(l.fehler);
  ASSERT_EQ(z.size(), 2u) << l.fehler;
  // The errors do not follow the command line: the PNG is reported first, although --ops was given
  // before it.
  EXPECT_TRUE(z[0].starts_with("formkurve-export: ")) << z[0];
  EXPECT_NE(z[0].find("\"" + pfad("ordner") + "\""), std::string::npos) << z[0];
  // The system's own error text, which is English because ohne_bildschirm() sets the C locale by
  // default.
  EXPECT_NE(z[0].find("Is a directory"), std::string::npos) << z[0];
  EXPECT_NE(z[1].find("\"" + pfad("fehlt/x.ops") + "\""), std::string::npos) << z[1];
  EXPECT_NE(z[1].find("No such file or directory"), std::string::npos) << z[1];
  EXPECT_FALSE(fs::exists(ordner_ / "fehlt"));
  // The complete listing is compared, so a partly written or temporary file beside the targets
  // would show up here.
  EXPECT_EQ(inhalt(ordner_), (std::vector<std::string>{"gut.svg", "ordner", "tmp"}));
  EXPECT_EQ(inhalt(ordner_ / "ordner"), std::vector<std::string>{});
  EXPECT_EQ(inhalt(ordner_ / "tmp"), std::vector<std::string>{});
  EXPECT_TRUE(datei_lesen(pfad("gut.svg")).ends_with("</svg>\n"));
}

// Under a German locale a Qt application would print decimal commas with printf.
TEST_F(ExportBild, DeutschGibtDieselbenDateien) {
  if (!test::deutsch_vorhanden()) {
    GTEST_SKIP() << "locale de_DE.UTF-8 not installed (scripts/setup.sh generates it)";
  }
  // The two runs differ only in locale and file stem, so their results can be compared directly.
  const auto dateien = [&](const std::string& stamm) {
    return std::vector<std::string>{"--curve",   "15",
                                    "--input",   "cos",
                                    "--results", "--construction",
                                    "--png",     pfad(stamm + ".png"),
                                    "--svg",     pfad(stamm + ".svg"),
                                    "--ops",     pfad(stamm + ".ops")};
  };
  const Lauf c = ausfuehren(dateien("c"), ohne_bildschirm("C"));
  const Lauf de = ausfuehren(dateien("de"), ohne_bildschirm("de_DE.UTF-8"));
  ASSERT_EQ(c.status, 0) << c.fehler;
  ASSERT_EQ(de.status, 0) << de.fehler;
  EXPECT_EQ(de.fehler, "");
  const std::string ops = datei_lesen(pfad("c.ops"));
  // Makes sure the log has real content, as two empty files would be equal too.
  EXPECT_NE(ops.find("\"Effektivwert :\""), std::string::npos);
  EXPECT_EQ(datei_lesen(pfad("de.ops")), ops);
  EXPECT_EQ(datei_lesen(pfad("de.svg")), datei_lesen(pfad("c.svg")));
  QImage bild_c, bild_de;
  ASSERT_TRUE(bild_c.load(QString::fromStdString(pfad("c.png")), "PNG"));
  ASSERT_TRUE(bild_de.load(QString::fromStdString(pfad("de.png")), "PNG"));
  // The PNGs are compared as decoded pixels, the operation logs and SVG files as text.
  EXPECT_TRUE(bild_de == bild_c);
}

}  // namespace
}  // namespace fk
