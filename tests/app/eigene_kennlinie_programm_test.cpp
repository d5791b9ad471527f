// The program holding an own characteristic: it is taken only where it can be driven, a drive
// it cannot take is refused, and leaving it for one of the fifteen curves draws that curve as
// a program that never saw it.
#include <gtest/gtest.h>

#include <memory>

#include "app/eigene_quelle.h"
#include "app/hilfe.h"
#include "app/kurventitel.h"
#include "app/lauf.h"
#include "app/programm.h"
#include "surface/aufzeichnung.h"

namespace fk {
namespace {

std::shared_ptr<const TEigeneKennlinie> formel(std::string_view text) {
  TFormelFehler f;
  std::optional<TFormel> formel = TFormel::lesen(text, f);
  EXPECT_TRUE(formel) << f.meldung;
  auto k = std::make_shared<TEigeneKennlinie>();
  k->formel = std::make_shared<const TFormel>(std::move(*formel));
  return k;
}

TEST(EigeneKennlinieProgramm, NurWoSieAusgesteuertWerdenKann) {
  AufzeichnungsFlaeche flaeche;
  TProgramm p(flaeche);
  p.starten();
  // sqrt(x) is not finite for x < 0: refused at the program's own drive [−1, 1] ...
  EXPECT_FALSE(p.eigene_kennlinie_setzen(formel("sqrt(x)")));
  EXPECT_EQ(p.zustand().kurve_nr, 1);
  EXPECT_FALSE(p.eigene_kennlinie());
  // ... taken on [0.1, 0.9], after which a drive reaching below 0 is refused.
  TAussteuerung s;
  s.amplitude = 0.4L;
  s.offset = 0.5L;
  ASSERT_TRUE(p.aussteuerung_setzen(s));
  ASSERT_TRUE(p.eigene_kennlinie_setzen(formel("sqrt(x)")));
  EXPECT_EQ(p.zustand().kurve_nr, 16);
  EXPECT_EQ(p.bedienelemente().cb_kenn_index, 15);
  TAussteuerung zu_weit = s;
  zu_weit.offset = 0.2L;
  EXPECT_FALSE(p.aussteuerung_setzen(zu_weit));
  EXPECT_EQ(p.aussteuerung().offset, 0.5L);
  // The help names the own curve as the picture's title does.
  EXPECT_EQ(hilfe_eintraege(p).front().formel, "16. Eigene Kennlinie: y = sqrt(x)");
  // Another curve takes any valid drive again, and draws as if the own one had never been.
  p.kenn_click(2);
  EXPECT_TRUE(p.aussteuerung_setzen(zu_weit));
  AufzeichnungsFlaeche frisch_flaeche;
  TProgramm frisch(frisch_flaeche);
  frisch.starten();
  frisch.kenn_click(2);
  frisch.aussteuerung_setzen(zu_weit);
  frisch_flaeche.leeren();
  flaeche.leeren();
  p.neu_zeichnen();
  p.koeff();
  frisch.neu_zeichnen();
  frisch.koeff();
  EXPECT_EQ(flaeche.operationen(), frisch_flaeche.operationen());
}

// The selector's sixteenth item: plain until a curve is accepted, then its formula or file
// name, shortened at a whole character; choosing the item alone changes nothing.
TEST(EigeneKennlinieProgramm, EintragImAuswahlfeld) {
  EXPECT_EQ(eigener_eintrag(nullptr), " 16. Eigene Kennlinie");
  EXPECT_EQ(eigener_eintrag(formel("tanh(3*x)").get()),
            " 16. Eigene Kennlinie :     y = tanh(3*x)");
  auto t = std::make_shared<TEigeneKennlinie>();
  TTabelle punkte;
  punkte.x = {-1, 1};
  punkte.y = {0, 1};
  t->tabelle = std::make_shared<const TTabelle>(std::move(punkte));
  t->tabellen_name = "diode.csv";
  EXPECT_EQ(eigener_eintrag(t.get()), " 16. Eigene Kennlinie :     Tabelle diode.csv");
  // A long name is cut between characters (ä is two bytes) to 96 with the ellipsis.
  const std::string vorn = " 16. Eigene Kennlinie :     Tabelle ";
  std::string name;
  for (int i = 0; i < 80; ++i) name += "ä";
  t->tabellen_name = name;
  std::string erwartet = vorn;
  for (std::size_t i = vorn.size(); i < 95; ++i) erwartet += "ä";
  EXPECT_EQ(eigener_eintrag(t.get()), erwartet + "…");

  AufzeichnungsFlaeche flaeche;
  TProgramm p(flaeche);
  p.starten();
  flaeche.leeren();
  p.kenn_click(15);
  EXPECT_EQ(p.zustand().kurve_nr, 1);
  EXPECT_EQ(p.bedienelemente().cb_kenn_index, 0);
  EXPECT_TRUE(flaeche.operationen().empty());
}

// The panel's draft, as both front ends read it: the curve, or the message with the
// formula's character or the table's line at fault; a formula checked against the drive the
// program has now.
TEST(EigeneKennlinieProgramm, EntwurfMitFehlerstelle) {
  AufzeichnungsFlaeche flaeche;
  TProgramm p(flaeche);
  TLauf lauf(p);
  p.starten();
  const struct {
    bool tabelle;
    const char* text;
    bool gueltig;
    std::size_t position, zeile;
    const char* meldung_anfang;
  } faelle[] = {
      {false, "0,5*x^2", true, 0, 0, ""},
      {false, "x+", false, 2, 0, "Zeichen 3: "},
      {false, "2*abz(x)", false, 2, 0, "Zeichen 3: "},
      // Valid text, but not finite on the band −1 … 1 of the drive A = 1, B = 0.
      {false, "sqrt(x)", false, 0, 0, "Zeichen 1: bei x = −"},
      {true, "0 0\n1 1\n", true, 0, 0, ""},
      {true, "0 0\n1 1\n1 x\n", false, 0, 3, "Zeile 3: "},
  };
  for (const auto& f : faelle) {
    const TEigenerEntwurf e = lauf.eigene_entwurf(f.tabelle, "t.txt", f.text);
    EXPECT_EQ(e.kennlinie != nullptr, f.gueltig) << f.text << ": " << e.meldung;
    EXPECT_EQ(e.meldung.rfind(f.meldung_anfang, 0), 0U) << f.text << ": " << e.meldung;
    EXPECT_EQ(e.meldung.empty(), f.gueltig) << f.text;
    EXPECT_EQ(e.position, f.position) << f.text;
    EXPECT_EQ(e.zeile, f.zeile) << f.text;
    if (e.kennlinie && f.tabelle) {
      EXPECT_EQ(e.kennlinie->tabellen_name, "t.txt");
    }
  }
  // The same formula at a drive it can take.
  TAussteuerung s;
  s.amplitude = 0.4L;
  s.offset = 0.5L;
  ASSERT_TRUE(p.aussteuerung_setzen(s));
  EXPECT_TRUE(lauf.eigene_entwurf(false, {}, "sqrt(x)").kennlinie);
}

// What both panels say of a table read: its points, ranges, the header skipped, a decimal comma,
// and the end values where the drive reaches beyond it.
TEST(EigeneKennlinieProgramm, BefundEinerTabelle) {
  const struct {
    const char* text;
    long double amplitude, offset;
    const char* befund;
  } faelle[] = {
      {"-1 0\n0 0.5\n1 3.2\n", 1, 0, "Tabelle „t.csv“: 3 Punkte, x von −1 bis 1, y von 0 bis 3.2."},
      {"U;I\n-0,5;-0,25\n0,5;0,75\n", 0.5L, 0,
       "Tabelle „t.csv“: 2 Punkte, x von −0.5 bis 0.5, y von −0.25 bis 0.75; Kopfzeile „U;I“ "
       "übersprungen; Dezimalkomma."},
      // A comma between the columns is no decimal comma.
      {"x,y\n-1,0\n0.5,2\n", 0.8L, 0.2L,
       "Tabelle „t.csv“: 2 Punkte, x von −1 bis 0.5, y von 0 bis 2; Kopfzeile „x,y“ "
       "übersprungen; die Aussteuerung reicht über die Tabelle hinaus, dort gelten ihre "
       "Endwerte."},
      {"Spannung in Volt (gemessen am 17. Dezember);Strom in Ampere\n0 0\n1 1\n", 0.5L, 0.5L,
       "Tabelle „t.csv“: 2 Punkte, x von 0 bis 1, y von 0 bis 1; Kopfzeile „Spannung in Volt "
       "(gemessen am 17. Dezemb…“ übersprungen."},
  };
  for (const auto& f : faelle) {
    TAussteuerung s;
    s.amplitude = f.amplitude;
    s.offset = f.offset;
    const TEigenerEntwurf e = eigener_entwurf(true, "t.csv", f.text, s);
    ASSERT_TRUE(e.kennlinie) << f.text << ": " << e.meldung;
    EXPECT_EQ(tabellen_befund(*e.kennlinie, s), f.befund) << f.text;
  }
}

}  // namespace
}  // namespace fk
