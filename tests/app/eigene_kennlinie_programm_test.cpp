// The program holding an own characteristic: it is taken only where it can be driven, a drive
// it cannot take is refused, and leaving it for one of the fifteen curves draws that curve as
// a program that never saw it.
#include <gtest/gtest.h>

#include <memory>

#include "app/hilfe.h"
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

}  // namespace
}  // namespace fk
