/*
 * Compares the SVG surface with the raster surface and checks the document it writes. For shapes,
 * szene draws the same picture on both, zurueck_malen turns the SVG paths back into an image, and
 * the two are compared pixel by pixel. That works because shapes are written as pixel-aligned
 * rectangles rather than as SVG lines or ellipses. The remaining tests read the document for its
 * texts, their background boxes and the effect of fuellen.
 */
#include "surface/svg.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QXmlStreamReader>
#include <climits>
#include <string>

#include "bild_hilfen.h"
#include "model/anzeige.h"
#include "surface/raster.h"
#include "surface/schriftmass.h"

namespace fk {
namespace {

// The same drawing for both surfaces: every kind of shape, pen and brush, some clipped.
void szene(Zeichenflaeche& f) {
  // Settings carry over from one shape to the next, so the order of these calls is part of the
  // picture; both surfaces have to keep the same pen, brush and position state.
  f.fuellen(clBlack);
  f.pinsel_stil(PinselStil::klar);
  f.stift_farbe(clFuchsia);
  f.move_to(15, 343);
  // Joined strokes with a steep zigzag: k = 1 goes to (22, 330) and k = 5 to (50, 318), since 325
  // % 300 is 25.
  for (int k = 1; k <= 40; ++k) f.line_to(15 + 7 * k, 343 - (k * k * 13) % 300);
  f.stift_stil(StiftStil::punktiert);
  f.stift_farbe(clGray);
  for (int n = 1; n <= 20; ++n) {
    f.move_to(394 + 12 * n, 705);
    f.line_to(394 + 12 * n, 415);
  }
  // Starts left of the picture and ends right of it while the pen is dotted, so both surfaces must
  // agree on the pattern's phase at the edge.
  f.move_to(-7, 5);
  f.line_to(1200, 333);
  f.stift_stil(StiftStil::solid);
  f.stift_farbe(clYellow);
  f.stift_breite(3);
  f.move_to(406, 560);
  f.line_to(406, 420);
  f.rectangle(405, 419, 408, 422);
  f.stift_breite(1);
  f.stift_farbe(clWhite);
  f.rectangle(404, 418, 409, 423);
  f.ellipse(210, 407, 219, 416);
  f.ellipse(-3, 690, 30, 760);
  f.pinsel_stil(PinselStil::solid);
  f.pinsel_farbe(clRed);
  f.rectangle(900, 20, 1100, 60);
  f.ellipse(600, 100, 700, 137);
  f.stift_breite(3);
  f.stift_stil(StiftStil::punktiert);
  f.rectangle(700, 300, 741, 320);
  // Still dotted and three wide from the rectangle before, now with the largest possible
  // coordinates.
  f.move_to(INT_MIN, INT_MIN);
  f.line_to(INT_MAX, INT_MAX);
}

// Reads an optional minus and the digits from pos on and leaves pos behind them: from "-12v" it
// returns -12 and advances by 3. Without digits the test is marked as failed and the result is 0.
int zahl_lesen(const QString& d, int& pos) {
  int ende = pos;
  if (ende < d.size() && d[ende] == '-') ++ende;
  while (ende < d.size() && d[ende].isDigit()) ++ende;
  bool ok = false;
  const int wert = d.mid(pos, ende - pos).toInt(&ok);
  EXPECT_TRUE(ok) << d.mid(pos, 20).toStdString();
  pos = ende;
  return wert;
}

// Paints an SVG document of this surface back into an image: the full-size rect of fuellen
// and paths of "Mx yhWvHh-Wz" rectangles. Anything else fails the test.
QImage zurueck_malen(const std::string& svg, int w, int h) {
  QImage bild(w, h, QImage::Format_RGB32);
  // A ground other than the scene's black, so that a missing background rectangle shows as a
  // difference.
  bild.fill(Qt::magenta);
  QPainter maler(&bild);
  QXmlStreamReader xml(QByteArray::fromStdString(svg));
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    const auto attr = xml.attributes();
    const QColor farbe(attr.value("fill").toString());
    if (xml.name() == u"rect") {
      maler.fillRect(0, 0, attr.value("width").toInt(), attr.value("height").toInt(), farbe);
    } else if (xml.name() == u"path") {
      const QString d = attr.value("d").toString();
      int pos = 0;
      // One path holds several rectangles in a row. "M3 4h10v12h-10z" paints columns 3..12 and
      // rows 4..15.
      while (pos < d.size()) {
        EXPECT_EQ(d[pos++], 'M');
        const int x = zahl_lesen(d, pos);
        EXPECT_EQ(d[pos++], ' ');
        const int y = zahl_lesen(d, pos);
        EXPECT_EQ(d[pos++], 'h');
        const int breite = zahl_lesen(d, pos);
        EXPECT_EQ(d[pos++], 'v');
        const int hoehe = zahl_lesen(d, pos);
        EXPECT_EQ(d[pos++], 'h');
        // The way back must be as long as the way out, otherwise the outline would not be a
        // rectangle and fillRect would paint something else.
        EXPECT_EQ(zahl_lesen(d, pos), -breite);
        EXPECT_EQ(d[pos++], 'z');
        maler.fillRect(x, y, breite, hoehe, farbe);
      }
    }
  }
  EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  return bild;
}

TEST(Svg, ShapesCoverExactlyTheRasterPixels) {
  SvgFlaeche svg(client_breite, client_hoehe);
  RasterFlaeche raster(client_breite, client_hoehe, RasterFlaeche::TextModus::weglassen);
  szene(svg);
  szene(raster);
  const QImage gemalt = zurueck_malen(svg.svg_text(), client_breite, client_hoehe);
  const QImage gezeichnet = test::qbild(raster);
  int anders = 0;
  for (int y = 0; y < client_hoehe; ++y) {
    for (int x = 0; x < client_breite; ++x) {
      // The counter rises just for differing pixels, because && stops before it otherwise, and the
      // position is reported for the first one alone.
      if (gemalt.pixel(x, y) != gezeichnet.pixel(x, y) && anders++ == 0) {
        ADD_FAILURE() << "first difference at " << x << "," << y;
      }
    }
  }
  EXPECT_EQ(anders, 0);
}

TEST(Svg, IsWellFormedXmlWithTextsEscaped) {
  SvgFlaeche svg(client_breite, client_hoehe);
  svg.fuellen(clWhite);
  svg.schrift_farbe(clBlue);
  svg.pinsel_stil(PinselStil::klar);
  // The text mixes markup characters, a double space, a control character that XML 1.0 does not
  // allow and a byte that is not UTF-8. Read back, the control character is gone and the bad byte
  // has become U+FFFD.
  svg.text_out(5, 7, "a<b & \"c\" 'd' >  ä·\x01\xff");
  svg.text_out(10, 30, "FOURIER-Koeffizienten   a [ n ] ;    n = 0 ( 1 ) 20");
  const std::string text = svg.svg_text();
  // Searching backwards from position 0 can match just at the start, so this tests the beginning
  // of the document.
  EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg ", 0), 0u);

  QXmlStreamReader xml(QByteArray::fromStdString(text));
  std::vector<std::string> texte;
  bool wurzel_gesehen = false;
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    const auto attr = xml.attributes();
    if (xml.name() == u"svg") {
      wurzel_gesehen = true;
      EXPECT_EQ(attr.value("width"), u"1010");
      EXPECT_EQ(attr.value("height"), u"713");
      EXPECT_EQ(attr.value("shape-rendering"), u"crispEdges");
    } else if (xml.name() == u"text") {
      if (texte.empty()) {
        EXPECT_EQ(attr.value("x"), u"5");
        EXPECT_EQ(attr.value("y"), u"17") << "baseline 10 below the top";
        EXPECT_EQ(attr.value("fill"), u"#0000ff");
      }
      texte.push_back(xml.readElementText().toStdString());
    }
  }
  ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  EXPECT_TRUE(wurzel_gesehen);
  ASSERT_EQ(texte.size(), 2u);
  EXPECT_EQ(texte[0], "a<b & \"c\" 'd' >  ä·\uFFFD");
  EXPECT_EQ(texte[1], "FOURIER-Koeffizienten   a [ n ] ;    n = 0 ( 1 ) 20");
  // Without this attribute viewers may collapse runs of spaces, and the texts rely on them for
  // their layout.
  EXPECT_NE(text.find("xml:space=\"preserve\""), std::string::npos);
  EXPECT_NE(text.find("font-family=\"Arial, Liberation Sans, sans-serif\""), std::string::npos);
  EXPECT_NE(text.find("font-size=\"11px\""), std::string::npos);
}

TEST(Svg, SolidBrushGivesTextABoxAndFillDropsWhatWasBefore) {
  SvgFlaeche svg(client_breite, client_hoehe);
  svg.fuellen(clBlack);
  svg.pinsel_farbe(clRed);
  svg.pinsel_stil(PinselStil::solid);
  svg.text_out(3, 4, "Effektivwert :");
  // The box starts at the text's top left corner, is as wide as the text's advance and 12 high.
  const std::string kasten = "<path fill=\"#ff0000\" d=\"M3 4h" +
                             std::to_string(text_breite("Effektivwert :")) + "v12h-" +
                             std::to_string(text_breite("Effektivwert :")) + "z\"/>";
  EXPECT_NE(svg.svg_text().find(kasten), std::string::npos) << svg.svg_text();

  svg.pinsel_stil(PinselStil::klar);
  // The first text's box stays in the document, so the search has to begin behind it to find out
  // whether the second text added another.
  const std::size_t pfade = svg.svg_text().find("<path");
  svg.text_out(3, 20, "Gleichanteil :");
  EXPECT_EQ(svg.svg_text().find("<path", pfade + 1), std::string::npos) << "no box when clear";

  // Filling covers the whole picture, so earlier shapes and texts leave the document and one
  // rectangle in the new colour remains.
  svg.fuellen(clWhite);
  const std::string nachher = svg.svg_text();
  EXPECT_EQ(nachher.find("<path"), std::string::npos);
  EXPECT_EQ(nachher.find("<text"), std::string::npos);
  EXPECT_NE(nachher.find("<rect width=\"1010\" height=\"713\" fill=\"#ffffff\"/>"),
            std::string::npos);
}

}  // namespace
}  // namespace fk
