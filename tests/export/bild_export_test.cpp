// The picture the exporter draws: the clicks it makes, against the same clicks made by hand on
// the program, and the replay of recorded operations on another surface.
#include "export/bild_export.h"
#include "surface/abspielen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/klick_handlungen.h"
#include "app/programm.h"

namespace fk {
namespace {

using test::Handlung;
using test::invertieren, test::sw, test::y_knopf, test::xy, test::koeff, test::konstruktion;
using test::kurve, test::phase;

struct Fall {
  std::string name;
  TExportOptionen optionen;
  std::vector<Handlung> klicks;  // what a user does at the window, after the start
};

std::vector<Fall> faelle() {
  const Handlung kosinus = phase(1);
  const Handlung sinus = phase(0);

  std::vector<Fall> f;
  f.push_back({"start", {}, {}});
  TExportOptionen o;
  o.zustand.kurve = 3;
  o.ueberlagerungen = {Ueberlagerung::ergebnisse};
  f.push_back({"kurve 3 mit ergebnissen", o, {kurve(2), koeff}});
  o = {};
  o.zustand.kurve = 12;
  o.zustand.eingang = Eingang::kosinus;
  o.zustand.xy = true;
  o.zustand.invertieren = true;
  o.zustand.mono = true;
  o.zustand.ausgang_verbergen = true;
  o.ueberlagerungen = {Ueberlagerung::konstruktion, Ueberlagerung::ergebnisse};
  f.push_back(
      {"alle klicks", o, {kurve(11), kosinus, xy, invertieren, sw, y_knopf, konstruktion, koeff}});
  o = {};
  o.zustand.eingang = Eingang::kosinus;
  o.zustand.invertieren = true;
  o.ueberlagerungen = {Ueberlagerung::ergebnisse, Ueberlagerung::konstruktion};
  f.push_back({"kosinus invertiert", o, {kosinus, invertieren, koeff, konstruktion}});
  o = {};
  o.zustand.kurve = 1;
  o.zustand.eingang = Eingang::sinus;
  f.push_back({"startwerte angegeben", o, {kurve(0), sinus}});
  // The drive acts after curve and input, before the labelling and the colours.
  TAussteuerung s;
  s.amplitude = 0.8L;
  s.offset = 0.2L;
  const Handlung aussteuerung = [s](TProgramm& p) { p.aussteuerung_setzen(s); };
  o = {};
  o.zustand.kurve = 7;
  o.zustand.eingang = Eingang::kosinus;
  o.zustand.amplitude = 0.8L;
  o.zustand.offset = 0.2L;
  o.zustand.xy = true;
  o.ueberlagerungen = {Ueberlagerung::ergebnisse, Ueberlagerung::konstruktion};
  f.push_back({"ausgesteuert", o, {kurve(6), kosinus, aussteuerung, xy, koeff, konstruktion}});
  // Given with its start values, the drive is no click (nothing changes at the window).
  o = {};
  o.zustand.amplitude = 1;
  o.zustand.offset = 0;
  f.push_back({"standard-aussteuerung angegeben", o, {}});
  return f;
}

// By hand: every click on one recording; the picture starts at the last clearing rectangle,
// which comes just before the window's repaint.
std::vector<TOperation> von_hand(const std::vector<Handlung>& klicks) {
  AufzeichnungsFlaeche f;
  TProgramm p(f);
  p.starten();
  for (const Handlung& h : klicks) {
    h(p);
  }
  const std::vector<TOperation>& ops = f.operationen();
  std::size_t fuellung = ops.size();
  for (std::size_t i = 0; i < ops.size(); ++i) {
    if (ops[i].art == TOperation::Art::fuellen) fuellung = i;
  }
  EXPECT_GT(fuellung, 0u);
  return {ops.begin() + static_cast<std::ptrdiff_t>(fuellung - 1), ops.end()};
}

TEST(BildExport, WieDieKlicksAmFenster) {
  for (const Fall& fall : faelle()) {
    SCOPED_TRACE(fall.name);
    const std::vector<TOperation> ops = bild_operationen(fall.optionen);
    ASSERT_GE(ops.size(), 3u);
    EXPECT_TRUE(operation_als_zeile(ops[0]).starts_with("rect 0 0 1024 768 "))
        << operation_als_zeile(ops[0]);
    EXPECT_EQ(ops[1].art, TOperation::Art::fuellen);
    EXPECT_EQ(ops[2].text, "Formkurve");
    EXPECT_EQ(ops, von_hand(fall.klicks));
  }
}

// Curve 1 and the sine input are the start values, yet when given they are clicked like any
// other: the redraw then clears with the pen the start picture left, not with a fresh one.
TEST(BildExport, StartwerteWerdenGeklickt) {
  const std::vector<TOperation> start = bild_operationen({});
  for (const bool kurve : {true, false}) {
    TExportOptionen o;
    if (kurve) {
      o.zustand.kurve = 1;
    } else {
      o.zustand.eingang = Eingang::sinus;
    }
    const std::vector<TOperation> geklickt = bild_operationen(o);
    ASSERT_EQ(geklickt.size(), start.size());
    EXPECT_NE(operation_als_zeile(geklickt[0]), operation_als_zeile(start[0]));
    EXPECT_EQ(operationen_als_text({geklickt.begin() + 1, geklickt.end()}),
              operationen_als_text({start.begin() + 1, start.end()}));
  }
}

// Replaying on a surface whose pen, brush and font were left otherwise must give back every
// operation exactly: dotted and wide pens, clear and solid brushes, circles, texts.
TEST(BildExport, AbspielenGibtDieselbenOperationen) {
  TExportOptionen o;
  o.zustand.kurve = 6;
  o.zustand.invertieren = true;
  o.ueberlagerungen = {Ueberlagerung::ergebnisse, Ueberlagerung::konstruktion};
  const std::vector<TOperation> ops = bild_operationen(o);
  AufzeichnungsFlaeche ziel;
  ziel.stift_breite(7);
  ziel.stift_stil(StiftStil::punktiert);
  ziel.pinsel_stil(PinselStil::solid);
  ziel.pinsel_farbe(clRed);
  ziel.schrift_farbe(clAqua);
  ziel.move_to(500, 500);
  abspielen(ops, ziel);
  EXPECT_EQ(ziel.operationen(), ops);
  const auto hat = [&](TOperation::Art art) {
    return std::any_of(ops.begin(), ops.end(), [&](const TOperation& op) { return op.art == art; });
  };
  EXPECT_TRUE(hat(TOperation::Art::ellipse) && hat(TOperation::Art::rechteck) &&
              hat(TOperation::Art::text) && hat(TOperation::Art::linie));
}

}  // namespace
}  // namespace fk
