// The results' dB view through the runner, as the window and the page click it: the toggle
// without results changes no pixel, with results it shows them again in the other view, and
// that picture is the one the exporter makes for --results --db.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "app/eigene_quelle.h"
#include "app/lauf.h"
#include "app/startzustand.h"
#include "app/steuerelemente.h"
#include "model/anzeige.h"
#include "results/ergebnis_tafel_db.h"
#include "surface/aufzeichnung.h"
#include "surface/raster.h"
#include "surface/schriftmass.h"

namespace fk {
namespace {

struct Probe {
  AufzeichnungsFlaeche flaeche;
  TProgramm programm{flaeche};
  TLauf lauf{programm};
  Probe() { programm.starten(); }
};

// The exporter's way to a picture: the state's clicks, the last redraw, the results over it.
std::vector<TOperation> wie_der_export(const TStartZustand& z) {
  AufzeichnungsFlaeche f;
  TProgramm p(f);
  p.starten();
  startzustand_herstellen(p, z, [&f] { f.leeren(); });
  p.koeff();
  return f.operationen();
}

TEST(DbAnsicht, OhneErgebnisseBleibtDasBild) {
  Probe p;
  const std::vector<TOperation> vorher = p.flaeche.operationen();
  EXPECT_EQ(p.lauf.klick("B_db"), TNachKlick::gezeichnet);
  EXPECT_TRUE(p.programm.zustand().db_ansicht);
  EXPECT_TRUE(gedrueckt(steuerelement("B_db")->gedrueckt, p.programm.zustand()));
  EXPECT_EQ(p.flaeche.operationen(), vorher);
  // The results then come in the dB view.
  p.flaeche.leeren();
  p.lauf.klick("B_kenn");
  TStartZustand z;
  z.db = true;
  const std::vector<TOperation> erwartet = wie_der_export(z);
  // The runner drew over the start picture; the results' part is the same as the exporter's.
  const std::vector<TOperation>& ops = p.flaeche.operationen();
  ASSERT_LE(ops.size(), erwartet.size());
  EXPECT_TRUE(std::equal(ops.begin(), ops.end(), erwartet.end() - static_cast<long>(ops.size())));
}

std::vector<std::uint32_t> pixel(const RasterFlaeche& r) {
  return {r.pixel(), r.pixel() + static_cast<std::size_t>(r.breite()) * r.hoehe()};
}

// The exporter's picture of a state with its results, as pixels.
std::vector<std::uint32_t> export_pixel(const TStartZustand& z) {
  RasterFlaeche r(client_breite, client_hoehe);
  TProgramm p(r);
  p.starten();
  startzustand_herstellen(p, z);
  p.koeff();
  return pixel(r);
}

// With the results on the picture: each click redraws and shows them in the other view, pixel
// for pixel the exporter's picture of --results --db; a second click gives the linear one back.
TEST(DbAnsicht, MitErgebnissenHinUndZurueck) {
  struct Fall {
    int kurve;
    Eingang eingang;
    long double A, B;
  };
  for (const Fall& f : {Fall{3, Eingang::sinus, 1, 0}, Fall{7, Eingang::kosinus, 0.8L, 0.2L},
                        Fall{4, Eingang::sinus, 1, 0}}) {
    SCOPED_TRACE(f.kurve);
    RasterFlaeche r(client_breite, client_hoehe);
    TProgramm programm(r);
    TLauf lauf(programm);
    programm.starten();
    lauf.auswahl("CB_kenn", f.kurve - 1);
    lauf.auswahl("rg_x", f.eingang == Eingang::sinus ? 0 : 1);
    lauf.aussteuerung({f.A, f.B});
    lauf.klick("B_kenn");
    TStartZustand z;
    z.kurve = f.kurve;
    z.eingang = f.eingang;
    z.amplitude = f.A;
    z.offset = f.B;
    const std::vector<std::uint32_t> linear = export_pixel(z);
    ASSERT_TRUE(pixel(r) == linear);

    EXPECT_EQ(lauf.klick("B_db"), TNachKlick::gezeichnet);
    EXPECT_TRUE(lauf.ergebnisse_im_bild());
    z.db = true;
    EXPECT_TRUE(pixel(r) == export_pixel(z));
    EXPECT_FALSE(pixel(r) == linear);

    EXPECT_EQ(lauf.klick("B_db"), TNachKlick::gezeichnet);
    EXPECT_FALSE(programm.zustand().db_ansicht);
    EXPECT_TRUE(pixel(r) == linear);
  }
}

// The texts of the k and THD lines, left to right.
std::vector<TOperation> zeile(const std::vector<TOperation>& ops, int y) {
  std::vector<TOperation> texte;
  for (const TOperation& o : ops) {
    if (o.art == TOperation::Art::text && o.y0 == y) {
      texte.push_back(o);
    }
  }
  std::sort(texte.begin(), texte.end(),
            [](const TOperation& a, const TOperation& b) { return a.x0 < b.x0; });
  return texte;
}

// y = x² driven with A·sin around B: c1 = 2AB, c2 = A²/2 and nothing above, so
// THD = A / (4B) and k = THD / √(1 + THD²). However wide the percentage gets, the label, the
// % and the dB figure keep a gap between them and stay left of the coefficient table (n at 850),
// and they read back the closed form's values.
TEST(DbAnsicht, BreiteVerhaeltnisseUeberlappenNicht) {
  for (const long double B : {0.45L, 0.05L, 0.01L, 0.0001L, 0.000001L}) {
    SCOPED_TRACE(static_cast<double>(B));
    const long double A = 0.2L;
    TStartZustand z;
    z.kurve = 10;
    z.amplitude = A;
    z.offset = B;
    z.db = true;
    const std::vector<TOperation> ops = wie_der_export(z);
    const long double thd = A / (4 * B);
    const long double k = thd / sqrtl(1 + thd * thd);
    for (const auto& [y, wert] : {std::pair{108, k}, std::pair{121, thd}}) {
      const std::vector<TOperation> texte = zeile(ops, y);
      ASSERT_EQ(texte.size(), 3u) << y;
      for (std::size_t i = 0; i + 1 < texte.size(); ++i) {
        EXPECT_LE(texte[i].x0 + text_breite(texte[i].text) + 3, texte[i + 1].x0)
            << texte[i].text << " | " << texte[i + 1].text;
      }
      EXPECT_LE(texte[2].x0 + text_breite(texte[2].text), 848) << texte[2].text;
      const long double prozent = std::stold(texte[1].text);
      EXPECT_NEAR(static_cast<double>(prozent / (100 * wert)), 1.0,
                  static_cast<double>(0.051L / (100 * wert) + 1e-3L))
          << texte[1].text;
      EXPECT_NEAR(std::stod(texte[2].text), static_cast<double>(20 * log10l(wert)), 0.051)
          << texte[2].text;
    }
  }
}

// A coefficient above the magnitude scale's top (an own characteristic y = g·x has c[1] = g):
// 20 dB ends at the +20 dB row like any bar; 40 dB ends on the frame's edge (row 416) under a
// double chevron, and nothing of it reaches into the axis arrow or the title above.
TEST(DbAnsicht, UeberDerSkalaEinDoppelpfeil) {
  for (const auto& [formel, spitze, pfeil] :
       {std::tuple{"10*x", 420, false}, std::tuple{"100*x", 416, true}}) {
    SCOPED_TRACE(formel);
    TStartZustand z;
    std::string grund;
    z.eigene = eigene_aus_formel(formel, grund);
    ASSERT_TRUE(z.eigene) << grund;
    z.db = true;
    const std::vector<TOperation> ops = wie_der_export(z);
    const int x = 394 + 12;  // order 1 of the magnitude chart
    int oben = 10000;
    int schraege = 0;
    for (const TOperation& o : ops) {
      // The chart's column only: not the output diagram above it (rows up to 343), whose own
      // curve's trace passes this column on its scale.
      if (o.art != TOperation::Art::linie || std::max(o.x0, o.x1) < x - 4 ||
          std::min(o.x0, o.x1) > x + 5 || std::min(o.y0, o.y1) >= 680 ||
          std::max(o.y0, o.y1) < 360) {
        continue;
      }
      if (o.x0 == x && o.x1 == x && o.breite == 3) {
        oben = std::min({oben, o.y0, o.y1});
      } else if (o.x0 != o.x1 && o.y0 != o.y1) {
        schraege += 1;
        EXPECT_GE(std::min(o.y0, o.y1), 400);
      }
    }
    EXPECT_EQ(oben, spitze);
    EXPECT_EQ(schraege, pfeil ? 4 : 0);
  }
}

// The dB panel's lines (db_tafel_zeilen, which the page reads to a screen reader) are the texts
// the picture shows left of the coefficient table, in the order drawn: the default drive, a
// biased drive (the powers' heading with DC), a curve without a fundamental, a percentage moved
// left and written as the coefficients are, and the x/y labelling without powers.
TEST(DbAnsicht, ZeilenSindDieTexteDerTafel) {
  struct Fall {
    int kurve;
    Eingang eingang;
    long double A, B;
    bool xy;
  };
  for (const Fall& fall :
       {Fall{3, Eingang::sinus, 1, 0, false}, Fall{7, Eingang::kosinus, 0.8L, 0.2L, false},
        Fall{4, Eingang::sinus, 1, 0, false}, Fall{10, Eingang::sinus, 0.2L, 0.000001L, false},
        Fall{3, Eingang::sinus, 1, 0, true}}) {
    SCOPED_TRACE(fall.kurve);
    TStartZustand z;
    z.kurve = fall.kurve;
    z.eingang = fall.eingang;
    z.amplitude = fall.A;
    z.offset = fall.B;
    z.xy = fall.xy;
    z.db = true;
    AufzeichnungsFlaeche f;
    TProgramm p(f);
    p.starten();
    startzustand_herstellen(p, z, [&f] { f.leeren(); });
    p.koeff();
    std::vector<std::string> gezeichnet;
    for (const TOperation& o : f.operationen()) {
      if (o.art == TOperation::Art::text && o.x0 >= 670 && o.x0 < 850 && o.y0 < 236) {
        gezeichnet.push_back(o.text);
      }
    }
    std::vector<std::string> zeilen;
    const std::vector<TDbTafelZeile> tafel =
        db_tafel_zeilen(p.zustand(), p.tabellen(), p.db_werte());
    for (const TDbTafelZeile& t : tafel) {
      switch (t.art) {
        case TDbTafelZeile::Art::ueberschrift:
          zeilen.push_back(t.name);
          break;
        case TDbTafelZeile::Art::leistung:
          zeilen.push_back(t.name + " " + t.wert);
          break;
        default:
          zeilen.push_back(t.name);
          zeilen.push_back(t.wert);
          if (!t.db.empty()) zeilen.push_back(t.db);
      }
    }
    EXPECT_EQ(zeilen, gezeichnet);
    EXPECT_EQ(tafel.size(), fall.xy ? 5u : 11u);
  }
}

// The line under the powers' heading spans the heading: from two pixels before it to four past
// its end, at the default drive as the linear panel's (678 to 797), and under the longer
// heading of a biased drive (which ends at 839) as far.
TEST(DbAnsicht, StrichUnterDerLeistungsUeberschrift) {
  for (const long double B : {0.0L, 0.2L}) {
    TStartZustand z;
    z.kurve = 7;
    z.amplitude = B == 0 ? 1 : 0.8L;
    z.offset = B;
    z.db = true;
    const std::vector<TOperation> ops = wie_der_export(z);
    const TOperation* ueberschrift = nullptr;
    const TOperation* strich = nullptr;
    for (const TOperation& o : ops) {
      if (o.art == TOperation::Art::text && o.x0 == 680 && o.y0 == 145) ueberschrift = &o;
      if (o.art == TOperation::Art::linie && o.y0 == 159 && o.y1 == 159) strich = &o;
    }
    ASSERT_NE(ueberschrift, nullptr);
    ASSERT_NE(strich, nullptr);
    EXPECT_EQ(ueberschrift->text,
              B == 0 ? "Umgesetzte Leistungen" : "Leistungen ( U, I mit Gleichanteil )");
    EXPECT_EQ(strich->x0, 678);
    EXPECT_EQ(strich->x1, 680 + text_breite(ueberschrift->text) + 4);
    EXPECT_EQ(strich->x1, B == 0 ? 797 : 843);
  }
}

}  // namespace
}  // namespace fk
