// The drive panel's place: beside the picture where the screen has room, else over the picture
// where it hides the least of what the drive changes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/eigene_quelle.h"
#include "app/startzustand.h"
#include "app/tafel_platz.h"
#include "surface/aufzeichnung.h"
#include "surface/schriftmass.h"

namespace fk {
namespace {

bool innen(const TOrt& a, const TOrt& r) {
  return r.links <= a.links && r.oben <= a.oben && a.links + a.breite <= r.links + r.breite &&
         a.oben + a.hoehe <= r.oben + r.hoehe;
}

// Whether every pixel of `a` lies in one of the rectangles (a construction's line passes from
// one diagram into the next).
bool in_den_diagrammen(const TOrt& a) {
  for (int y = a.oben; y < a.oben + a.hoehe; ++y) {
    for (int x = a.links; x < a.links + a.breite; ++x) {
      bool drin = false;
      for (const TOrt& d : aussteuerung_diagramme) {
        drin = drin || innen({x, y, 1, 1}, d);
      }
      if (!drin) return false;
    }
  }
  return true;
}

// Every line and text the picture draws, but for its title line (the caption and the curve's
// name, which no drive changes), lies in the rectangles the panel keeps clear of: in
// every view, with and without results, at drives reaching both ends, for an own curve.
TEST(TafelPlatz, DiagramRectanglesHoldEverythingTheDriveChanges) {
  std::string grund;
  const auto eigene = eigene_aus_formel("exp(3*x)-1", grund);
  ASSERT_TRUE(eigene) << grund;
  int gepruefte = 0;
  for (int kurve = 1; kurve <= 16; ++kurve) {
    for (const bool xy : {false, true}) {
      for (const bool db : {false, true}) {
        for (const int drive : {0, 1, 2}) {
          TStartZustand z;
          z.kurve = kurve;
          z.xy = xy;
          z.db = db;
          z.eingang = drive == 2 ? Eingang::kosinus : Eingang::sinus;
          if (drive == 1) {
            z.amplitude = 0.3L;
            z.offset = -0.7L;
          } else if (drive == 2) {
            z.amplitude = 0.45L;
            z.offset = 0.55L;
          }
          if (kurve == 16) {
            z.formel = "exp(3*x)-1";
            z.eigene = eigene;
          }
          AufzeichnungsFlaeche f;
          TProgramm p(f);
          p.starten();
          startzustand_herstellen(p, z);
          p.koeff();
          p.konstruktion_zeichnen();
          for (const TOperation& o : f.operationen()) {
            TOrt a;
            if (o.art == TOperation::Art::text) {
              if (o.y0 < 30) continue;  // the title line
              a = {o.x0, o.y0, text_breite(o.text), schrift_zeilenhoehe};
            } else if (o.art == TOperation::Art::linie && (o.x0 == o.x1 || o.y0 == o.y1)) {
              a = {std::min(o.x0, o.x1), std::min(o.y0, o.y1), std::abs(o.x1 - o.x0) + 1,
                   std::abs(o.y1 - o.y0) + 1};
            } else {
              // The ground, the results' background boxes, a sloping line of a curve (its
              // ends are checked by the lines and marks around it).
              continue;
            }
            ++gepruefte;
            EXPECT_TRUE(in_den_diagrammen(a))
                << "curve " << kurve << (xy ? " x/y" : "") << (db ? " dB" : "") << " drive "
                << drive << ": " << (o.art == TOperation::Art::text ? "\"" + o.text + "\"" : "line")
                << " at " << a.links << ", " << a.oben << ", " << a.breite << " × " << a.hoehe;
          }
        }
      }
    }
  }
  EXPECT_GT(gepruefte, 100000);
}

// A picture with its buttons (the page) or frame (the window) on a screen.
struct TFall {
  const char* was;
  TOrt schirm;
  TOrt block;
  TOrt bild;
  int breite, hoehe;
  bool verschiebbar;
  TTafelLage lage;
};

TEST(TafelPlatz, BesideThePictureWhereTheScreenHasRoom) {
  const TFall faelle[] = {
      // The page fitted into 1366 × 768 and 1920 × 1080 (picture centred, its two buttons at
      // its right): the picture moves left to make room at its right.
      {"page 1366 x 768",
       {0, 0, 1366, 768},
       {119, 0, 1128, 768},
       {119, 0, 1088, 768},
       230,
       300,
       true,
       TTafelLage::rechts},
      {"page 1920 x 1080",
       {0, 0, 1920, 1080},
       {175, 0, 1570, 1080},
       {175, 0, 1530, 1080},
       260,
       320,
       true,
       TTafelLage::rechts},
      // A phone upright: room below only.
      {"page 390 x 844",
       {0, 0, 390, 844},
       {0, 284, 390, 311},
       {0, 284, 390, 275},
       230,
       300,
       true,
       TTafelLage::unten},
      // The window at the screen's top left, then at its right edge: the window never moves.
      {"window 1280 x 1024",
       {0, 0, 1280, 1024},
       {0, 0, 1010, 741},
       {0, 28, 1010, 713},
       262,
       150,
       false,
       TTafelLage::rechts},
      {"window at the right",
       {0, 0, 1280, 1024},
       {270, 0, 1010, 741},
       {270, 28, 1010, 713},
       262,
       150,
       false,
       TTafelLage::unten},
      {"window at the bottom right",
       {0, 0, 1280, 1024},
       {270, 283, 1010, 741},
       {270, 311, 1010, 713},
       262,
       150,
       false,
       TTafelLage::links},
  };
  for (const TFall& f : faelle) {
    const TTafelPlatz p =
        tafel_platz(f.schirm, f.block, f.bild, f.breite, f.hoehe, f.verschiebbar, 4);
    EXPECT_EQ(p.lage, f.lage) << f.was;
    const TOrt tafel{p.links, p.oben, f.breite, f.hoehe};
    TOrt block = f.block;
    block.links += p.block_dx;
    block.oben += p.block_dy;
    EXPECT_TRUE(innen(tafel, f.schirm)) << f.was;
    EXPECT_TRUE(innen(block, f.schirm)) << f.was;
    EXPECT_EQ(ueberdeckung(tafel, block), 0) << f.was;
    if (!f.verschiebbar) {
      EXPECT_EQ(p.block_dx + p.block_dy, 0) << f.was;
    }
  }
}

// No room beside: over the picture. A panel narrow enough for the gap between the bar charts
// finds it and hides nothing; a larger one hides less there than where it was put before, over
// the a[n] chart's title (560, 376), and stays on the screen.
TEST(TafelPlatz, OverThePictureWhereItHidesLeast) {
  const TOrt schirm{0, 0, client_breite, client_hoehe};
  const TTafelPlatz schmal = tafel_platz(schirm, schirm, schirm, 36, 200, false, 4);
  EXPECT_EQ(schmal.lage, TTafelLage::im_bild);
  EXPECT_EQ(schmal.ueberdeckt, 0);
  for (const TOrt& d : aussteuerung_diagramme) {
    EXPECT_EQ(ueberdeckung({schmal.links, schmal.oben, 36, 200}, d), 0);
  }
  // Nearest to "Aussteuerung …" (670, 351, 160 × 20): right below the dB view's definition
  // line (368 … 384), on the search's grid of 4.
  EXPECT_EQ(schmal.oben, 388);
  EXPECT_GE(schmal.links, 666);
  EXPECT_LE(schmal.links + 36, 708);

  const TTafelPlatz gross = tafel_platz(schirm, schirm, schirm, 420, 130, false, 4);
  EXPECT_EQ(gross.lage, TTafelLage::im_bild);
  const TOrt t{gross.links, gross.oben, 420, 130};
  EXPECT_TRUE(innen(t, schirm));
  long long vorher = 0;
  for (const TOrt& d : aussteuerung_diagramme) vorher += ueberdeckung({560, 376, 420, 130}, d);
  EXPECT_LT(gross.ueberdeckt, vorher);

  // Scaled to half on a screen of its size: the same place, halved.
  const TOrt halb{0, 0, client_breite / 2, (client_hoehe + 1) / 2};
  const TTafelPlatz h = tafel_platz(halb, halb, halb, 18, 100, false, 4);
  EXPECT_EQ(h.ueberdeckt, 0);
  EXPECT_NEAR(h.links, schmal.links / 2, 2);
  EXPECT_NEAR(h.oben, schmal.oben / 2, 2);
}

}  // namespace
}  // namespace fk
