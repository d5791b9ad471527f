// The small picture of a table read: its points joined across the frame, its ranges written.
#include "diagrams/tabellen_vorschau.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "surface/aufzeichnung.h"
#include "surface/raster.h"

namespace fk {
namespace {

TTabelle tabelle(std::vector<long double> x, std::vector<long double> y) {
  TTabelle t;
  t.x = std::move(x);
  t.y = std::move(y);
  return t;
}

// Distance of (px, py) from the segment (ax, ay)–(bx, by).
double abstand(double px, double py, double ax, double ay, double bx, double by) {
  const double dx = bx - ax;
  const double dy = by - ay;
  const double l = dx * dx + dy * dy;
  double s = l == 0 ? 0 : ((px - ax) * dx + (py - ay) * dy) / l;
  s = std::clamp(s, 0.0, 1.0);
  return std::hypot(px - ax - s * dx, py - ay - s * dy);
}

// Every magenta pixel lies on the table's polyline, mapped into the frame by its ranges here
// (within a pixel), and every column of the frame has one: the curve is drawn whole, from the
// first point at the frame's left to the last at its right, least y at its bottom, greatest at
// its top.
TEST(TabellenVorschau, PointsJoinedAcrossTheFrame) {
  const TTabelle faelle[] = {
      tabelle({-1, -0.5L, 0, 0.5L, 1}, {-1, -1, 0, 1, 1}),                       // a limiter
      tabelle({-1, 0.5L, 0.6L, 0.7L, 0.8L}, {0, 0.0002L, 0.0051L, 0.1L, 3.2L}),  // a diode
      tabelle({0, 2.5L, 5}, {-12, 40, 7}),  // volts, beyond ±1
      tabelle({-3, 3}, {0.25L, 0.25L}),     // constant
  };
  for (const TTabelle& t : faelle) {
    RasterFlaeche f(vorschau_breite, vorschau_hoehe);
    tabellen_vorschau(f, t);
    const TVorschauRahmen r = vorschau_rahmen(t, vorschau_breite, vorschau_hoehe);
    ASSERT_LT(r.links, r.rechts);
    ASSERT_LT(r.oben, r.unten);
    long double y_min = t.y[0], y_max = t.y[0];
    for (const long double v : t.y) {
      y_min = std::min(y_min, v);
      y_max = std::max(y_max, v);
    }
    std::vector<double> sx, sy;
    for (std::size_t i = 0; i < t.x.size(); ++i) {
      sx.push_back(static_cast<double>(
          r.links + (t.x[i] - t.x.front()) / (t.x.back() - t.x.front()) * (r.rechts - r.links)));
      sy.push_back(y_max == y_min
                       ? (r.oben + r.unten) / 2.0
                       : static_cast<double>(r.unten - (t.y[i] - y_min) / (y_max - y_min) *
                                                           (r.unten - r.oben)));
    }
    std::vector<bool> spalte(vorschau_breite, false);
    int magenta = 0;
    for (int y = 0; y < vorschau_hoehe; ++y) {
      for (int x = 0; x < vorschau_breite; ++x) {
        if ((f.pixel()[y * vorschau_breite + x] & 0xFFFFFF) != 0xFF00FF) continue;
        ++magenta;
        spalte[x] = true;
        double d = 1e9;
        for (std::size_t i = 0; i + 1 < sx.size(); ++i) {
          d = std::min(d, abstand(x, y, sx[i], sy[i], sx[i + 1], sy[i + 1]));
        }
        EXPECT_LE(d, 1.0) << "pixel " << x << ", " << y << " off the curve; table of " << t.x.size()
                          << " points";
      }
    }
    EXPECT_GT(magenta, r.rechts - r.links);
    for (int x = r.links; x <= r.rechts; ++x) EXPECT_TRUE(spalte[x]) << "column " << x;
  }
}

// The ranges as the table's summary writes them, with the minus the picture's font has:
// greatest and least y at the frame's top and bottom left, first and last x below its ends,
// inside the picture.
TEST(TabellenVorschau, RangesWrittenAtTheFrame) {
  const TTabelle t = tabelle({-1, 0.5L, 0.8L}, {-0.25L, 0.0051L, 3.2L});
  AufzeichnungsFlaeche f;
  tabellen_vorschau(f, t);
  const TVorschauRahmen r = vorschau_rahmen(t, vorschau_breite, vorschau_hoehe);
  std::vector<TOperation> texte;
  for (const TOperation& o : f.operationen()) {
    if (o.art == TOperation::Art::text) texte.push_back(o);
  }
  ASSERT_EQ(texte.size(), 4u);
  EXPECT_EQ(texte[0].text, "3.2");
  EXPECT_EQ(texte[0].y0, r.oben);
  EXPECT_EQ(texte[1].text, "-0.25");
  EXPECT_LT(texte[1].y0, r.unten);
  EXPECT_GT(texte[1].y0, r.unten - 16);
  EXPECT_EQ(texte[2].text, "-1");
  EXPECT_EQ(texte[2].x0, r.links);
  EXPECT_EQ(texte[3].text, "0.8");
  for (const TOperation& o : texte) {
    EXPECT_GE(o.x0, 0) << o.text;
    EXPECT_LE(o.y0 + 12, vorschau_hoehe) << o.text;
  }
  // The y numbers end left of the frame.
  EXPECT_LT(texte[0].x0, r.links);
  EXPECT_LT(texte[1].x0, r.links);
}

}  // namespace
}  // namespace fk
