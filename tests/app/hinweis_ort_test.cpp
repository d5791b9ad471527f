// The construction's key hint over the picture: in every state the window and the page can
// show while a construction runs, it covers no text of the picture and no control.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/eigene_quelle.h"
#include "app/konstruktion_hinweis.h"
#include "app/startzustand.h"
#include "app/steuerelemente.h"
#include "surface/aufzeichnung.h"
#include "surface/schriftmass.h"

namespace fk {
namespace {

bool ueberdeckt(const TOrt& o, int l, int t, int r, int b) {
  return l < o.links + o.breite && o.links < r && t < o.oben + o.hoehe && o.oben < b;
}

// The texts of the picture after the state's clicks, the results (in its view) and the whole
// construction.
std::vector<TOperation> texte(const TStartZustand& z, bool ergebnisse) {
  AufzeichnungsFlaeche f;
  TProgramm p(f);
  p.starten();
  startzustand_herstellen(p, z);
  if (ergebnisse) p.koeff();
  p.konstruktion_zeichnen();
  std::vector<TOperation> t;
  for (const TOperation& o : f.operationen()) {
    if (o.art == TOperation::Art::text) t.push_back(o);
  }
  return t;
}

TEST(KonstruktionHinweis, CoversNoTextOfAnyStateAndNoControl) {
  const TOrt& h = konstruktion_hinweis_ort;
  for (const TSteuerelement& e : steuerelemente) {
    EXPECT_FALSE(ueberdeckt(h, e.ort.links, e.ort.oben, e.ort.links + e.ort.breite,
                            e.ort.oben + e.ort.hoehe))
        << e.id;
  }
  std::string grund;
  const auto steil = eigene_aus_formel("exp(40*x)", grund);
  ASSERT_TRUE(steil) << grund;
  int zustaende = 0;
  for (int kurve = 1; kurve <= 16; ++kurve) {
    for (const Eingang e : {Eingang::sinus, Eingang::kosinus}) {
      for (const bool xy : {false, true}) {
        for (const bool db : {false, true}) {
          for (const bool ergebnisse : {false, true}) {
            TStartZustand z;
            z.kurve = kurve;
            z.eingang = e;
            z.xy = xy;
            z.db = db;
            if (kurve == 16) {
              z.formel = "exp(40*x)";
              z.eigene = steil;
            } else if (kurve % 3 == 0) {
              z.amplitude = 0.5L;  // a drive for every third curve
              z.offset = -0.25L;
            }
            ++zustaende;
            for (const TOperation& o : texte(z, ergebnisse)) {
              EXPECT_FALSE(
                  ueberdeckt(h, o.x0, o.y0, o.x0 + text_breite(o.text), o.y0 + schrift_zeilenhoehe))
                  << "curve " << kurve << (xy ? " x/y" : "") << (db ? " dB" : "")
                  << (ergebnisse ? " results" : "") << ": \"" << o.text << "\" at " << o.x0 << ", "
                  << o.y0;
            }
          }
        }
      }
    }
  }
  EXPECT_EQ(zustaende, 16 * 2 * 2 * 2 * 2);
}

}  // namespace
}  // namespace fk
