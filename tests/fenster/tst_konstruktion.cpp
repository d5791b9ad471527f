// The point-wise construction played by the window's timer.

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "fenster/anwendung.h"
#include "hilfen.h"

using namespace fk;
using fk::test::TFensterProbe;
using fk::test::TReferenz;

namespace {

// Draws the steps of the construction up to, not including, the first pause.
void bis_zur_ersten_pause(TProgramm& p) {
  for (const TKonstruktionsSchritt& s : p.konstruktion()) {
    if (s.art == TKonstruktionsSchritt::Art::pause) return;
    p.schritt_zeichnen(s);
  }
}

}  // namespace

class TestKonstruktion : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { anwendung_einrichten(); }

  void ohne_pausen_wie_am_stueck_data();
  void ohne_pausen_wie_am_stueck();
  void zweiter_klick_waehrend_des_laufs_tut_nichts();
  void neues_bild_haelt_an_und_loescht();
  void kennwerte_waehrend_des_laufs();
  void schliessen_waehrend_des_laufs();
  void mit_pausen_sofort_sichtbar_und_fenster_antwortet();
  void tasten_halten_an_und_schreiten();
};

void TestKonstruktion::ohne_pausen_wie_am_stueck_data() {
  QTest::addColumn<int>("kurve");
  QTest::addColumn<int>("phase");
  QTest::newRow("Kurve 1, Sinus") << 0 << 0;
  QTest::newRow("Kurve 6, Sinus") << 5 << 0;
  QTest::newRow("Kurve 15, Kosinus") << 14 << 1;
}

void TestKonstruktion::ohne_pausen_wie_am_stueck() {
  QFETCH(int, kurve);
  QFETCH(int, phase);
  TFensterProbe p(test::normaler_bildschirm(), /*pausen=*/false);
  TForm1& f = *p.form;
  f.create_form();
  f.programm().kenn_click(kurve);
  f.programm().x_click(phase);
  QSignalSpy fertig(&f, &TForm1::konstruktion_beendet);
  QTest::mouseClick(f.B_linien, Qt::LeftButton);
  QVERIFY(f.konstruktion_laeuft());
  QVERIFY(fertig.wait(5000));
  QVERIFY(!f.konstruktion_laeuft());

  TReferenz ref;
  ref.programm.kenn_click(kurve);
  ref.programm.x_click(phase);
  const QImage vorher = ref.bild();
  ref.programm.konstruktion_zeichnen();
  QVERIFY(ref.bild() != vorher);
  QCOMPARE(f.bild(), ref.bild());
  QVERIFY(test::zeigt_bild(f));

  // Once finished, a click draws it again over the first one.
  QTest::mouseClick(f.B_linien, Qt::LeftButton);
  QVERIFY(fertig.wait(5000));
  QCOMPARE(fertig.count(), 2);
  QCOMPARE(f.bild(), ref.bild());
}

void TestKonstruktion::zweiter_klick_waehrend_des_laufs_tut_nichts() {
  TFensterProbe p;  // real pauses, so the construction is caught in its second stroke
  TForm1& f = *p.form;
  f.create_form();
  QTest::mouseClick(f.B_linien, Qt::LeftButton);
  const std::size_t erster_strich = f.konstruktion_stand();
  QTRY_VERIFY_WITH_TIMEOUT(f.konstruktion_stand() > erster_strich, 2000);
  const std::size_t stand = f.konstruktion_stand();
  const QImage bild = f.bild();
  QTest::mouseClick(f.B_linien, Qt::LeftButton);
  QCOMPARE(f.konstruktion_stand(), stand);  // neither started afresh nor hurried on
  QCOMPARE(f.bild(), bild);
  QVERIFY(f.konstruktion_laeuft());
}

void TestKonstruktion::neues_bild_haelt_an_und_loescht() {
  TFensterProbe p;  // real pauses: the construction waits 350 ms after its first stroke
  TForm1& f = *p.form;
  f.create_form();
  QTest::mouseClick(f.B_linien, Qt::LeftButton);
  QVERIFY(f.konstruktion_laeuft());
  TReferenz mit_strich;
  bis_zur_ersten_pause(mit_strich.programm);
  QCOMPARE(f.bild(), mit_strich.bild());  // the first stroke is there at once

  QTest::mouseClick(f.B_y, Qt::LeftButton);
  QVERIFY(!f.konstruktion_laeuft());
  TReferenz ohne_ausgang;
  ohne_ausgang.programm.B_yClick();
  QCOMPARE(f.bild(), ohne_ausgang.bild());
  QTest::qWait(800);  // past two pauses: no stroke of the old construction comes back
  QCOMPARE(f.bild(), ohne_ausgang.bild());
  QVERIFY(test::zeigt_bild(f));
}

void TestKonstruktion::kennwerte_waehrend_des_laufs() {
  TFensterProbe p(test::normaler_bildschirm(), /*pausen=*/false);
  TForm1& f = *p.form;
  f.create_form();
  QSignalSpy fertig(&f, &TForm1::konstruktion_beendet);
  QTest::mouseClick(f.B_linien, Qt::LeftButton);
  QTest::mouseClick(f.B_kenn, Qt::LeftButton);
  QVERIFY(f.konstruktion_laeuft());
  QVERIFY(fertig.wait(5000));

  TReferenz ref;
  const std::vector<TKonstruktionsSchritt> schritte = ref.programm.konstruktion();
  std::size_t i = 0;
  while (schritte[i].art != TKonstruktionsSchritt::Art::pause) {
    ref.programm.schritt_zeichnen(schritte[i++]);
  }
  ref.programm.koeff();
  for (; i < schritte.size(); ++i) ref.programm.schritt_zeichnen(schritte[i]);
  QCOMPARE(f.bild(), ref.bild());
}

void TestKonstruktion::schliessen_waehrend_des_laufs() {
  TFensterProbe p;
  TForm1& f = *p.form;
  f.create_form();
  QTest::mouseClick(f.B_linien, Qt::LeftButton);
  QVERIFY(f.konstruktion_laeuft());
  const QImage bild = f.bild();
  QTest::mouseClick(f.Bende, Qt::LeftButton);
  QVERIFY(!f.isVisible());
  QVERIFY(!f.konstruktion_laeuft());
  QTest::qWait(500);
  QCOMPARE(f.bild(), bild);
}

void TestKonstruktion::mit_pausen_sofort_sichtbar_und_fenster_antwortet() {
  TFensterProbe p;
  TForm1& f = *p.form;
  f.create_form();
  QVERIFY(QTest::qWaitForWindowExposed(&f));
  QTest::mouseClick(f.B_linien, Qt::LeftButton);
  // The window still answers: a repaint shows the stroke drawn so far.
  f.repaint();
  QVERIFY(test::zeigt_bild(f));
  TReferenz ref;
  bis_zur_ersten_pause(ref.programm);
  QCOMPARE(f.bild(), ref.bild());
  // After the first pause (350 ms) the next stroke follows.
  const std::size_t stand = f.konstruktion_stand();
  QTRY_VERIFY_WITH_TIMEOUT(f.konstruktion_stand() > stand, 2000);
  QVERIFY(f.bild() != ref.bild());
  QVERIFY(test::zeigt_bild(f));
}

// Space holds the picture, whichever control has the focus (it clicks no button); the right
// arrow draws the next point, the left arrow takes it back (it moves no radio item); Escape
// ends the construction and keeps what is drawn. The hint shows the keys while it runs.
void TestKonstruktion::tasten_halten_an_und_schreiten() {
  TFensterProbe p;  // real pauses
  TForm1& f = *p.form;
  f.create_form();
  QVERIFY(!f.konstruktion_hinweis->isVisible());
  QTest::mouseClick(f.B_linien, Qt::LeftButton);
  QVERIFY(f.konstruktion_hinweis->isVisible());
  QVERIFY(!f.konstruktion_hinweis->text().contains(QStringLiteral("angehalten")));
  f.B_kenn->setFocus();
  QTest::keyClick(f.B_kenn, Qt::Key_Space);
  QVERIFY(f.konstruktion_pausiert());
  QVERIFY(f.konstruktion_hinweis->text().contains(QStringLiteral("angehalten")));
  const std::size_t stand = f.konstruktion_stand();
  const QImage angehalten = f.bild();
  TReferenz erster_strich;
  bis_zur_ersten_pause(erster_strich.programm);
  QCOMPARE(angehalten, erster_strich.bild());  // no results panel: Space clicked nothing
  QTest::qWait(800);                           // past two pauses
  QCOMPARE(f.konstruktion_stand(), stand);
  QCOMPARE(f.bild(), angehalten);

  // The right arrow on a radio item: the rest of point 1, the input stays sine.
  test::radio_klicken(f.rg_x_item(0));
  f.rg_x_item(0)->setFocus();
  QTest::keyClick(f.rg_x_item(0), Qt::Key_Right);
  QVERIFY(f.rg_x_item(0)->isChecked());
  TReferenz punkt1;
  const std::vector<TKonstruktionsSchritt> s = punkt1.programm.konstruktion();
  std::size_t ende1 = 0;
  while (!(s[ende1].art == TKonstruktionsSchritt::Art::pause && s[ende1].pause_ms == 1000)) {
    punkt1.programm.schritt_zeichnen(s[ende1++]);
  }
  QCOMPARE(f.bild(), punkt1.bild());
  QTest::keyClick(f.rg_x_item(0), Qt::Key_Right);
  QVERIFY(f.bild() != punkt1.bild());
  QTest::keyClick(f.rg_x_item(0), Qt::Key_Left);
  QCOMPARE(f.bild(), punkt1.bild());
  QVERIFY(test::zeigt_bild(f));
  QTest::keyClick(f.rg_x_item(0), Qt::Key_Left);
  QCOMPARE(f.bild(), TReferenz().bild());
  QCOMPARE(f.konstruktion_stand(), std::size_t{0});

  // Space goes on from there: the first stroke again, then the timer.
  QTest::keyClick(f.B_kenn, Qt::Key_Space);
  QVERIFY(!f.konstruktion_pausiert());
  QCOMPARE(f.bild(), erster_strich.bild());
  QTRY_VERIFY_WITH_TIMEOUT(f.konstruktion_stand() > stand, 2000);

  QSignalSpy fertig(&f, &TForm1::konstruktion_beendet);
  const QImage vor_ende = f.bild();
  QTest::keyClick(f.B_kenn, Qt::Key_Escape);
  QVERIFY(!f.konstruktion_laeuft());
  QCOMPARE(fertig.count(), 1);
  QVERIFY(!f.konstruktion_hinweis->isVisible());
  QCOMPARE(f.bild(), vor_ende);
  QTest::qWait(500);
  QCOMPARE(f.bild(), vor_ende);
  // Without a construction, Space clicks the focused button again.
  QTest::keyClick(f.B_kenn, Qt::Key_Space);
  QVERIFY(f.bild() != vor_ende);
}

QTEST_MAIN(TestKonstruktion)
#include "tst_konstruktion.moc"
