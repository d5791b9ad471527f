// The window's "dB" button: reachable and operable by keyboard, shown pressed while the dB view
// is on, and the picture in the back buffer is the program's picture of that state. The help
// panel: F1 opens it with the state's curve, Escape closes it.
#include <QApplication>
#include <QTextBrowser>
#include <QtTest>

#include "fenster/hilfe_tafel.h"
#include "model/kurven.h"

#include "hilfen.h"

using namespace fk;

class TestDb : public QObject {
  Q_OBJECT
 private slots:
  void umschalten_mit_der_tastatur();
  void hilfe_mit_f1_und_escape();
};

void TestDb::umschalten_mit_der_tastatur() {
  test::TFensterProbe p;
  TForm1& f = *p.form;
  f.create_form();
  QVERIFY(QTest::qWaitForWindowActive(&f));
  QVERIFY(f.B_db != nullptr);
  QVERIFY(f.B_db->isCheckable());
  QVERIFY(!f.B_db->isChecked());
  QCOMPARE(f.B_db->toolTip(), QStringLiteral("Spektrum in dB mit Phase"));

  // The results first, then the dB view by Space on the focused button.
  QTest::keyClick(f.B_kenn, Qt::Key_Space);
  f.B_db->setFocus();
  QTest::keyClick(f.B_db, Qt::Key_Space);
  QVERIFY(f.B_db->isChecked());
  test::TReferenz db;
  db.programm.B_dbClick();
  db.programm.koeff();
  QCOMPARE(f.bild(), db.bild());
  QVERIFY(test::zeigt_bild(f));
  QCOMPARE(QString::fromStdString(f.dateiname()),
           QStringLiteral("formkurve_kurve1_sinus_ergebnisse_db"));

  // Once more: the linear results, as at the start.
  QTest::keyClick(f.B_db, Qt::Key_Space);
  QVERIFY(!f.B_db->isChecked());
  test::TReferenz linear;
  linear.programm.koeff();
  QCOMPARE(f.bild(), linear.bild());
}

void TestDb::hilfe_mit_f1_und_escape() {
  test::TFensterProbe p;
  TForm1& f = *p.form;
  f.create_form();
  QVERIFY(QTest::qWaitForWindowActive(&f));
  QTest::keyClick(f.CB_kenn, Qt::Key_Down);  // curve 2
  QVERIFY(!f.hilfe_tafel()->isVisible());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
  QTRY_VERIFY(f.hilfe_tafel()->isVisible());
  const QString text = f.hilfe_tafel()->text->toPlainText();
  const QString kurve = QString::fromUtf8(kurven_texte[1].data()).simplified();
  QVERIFY2(text.contains(kurve), qPrintable(kurve));
  for (const char* s :
       {"Effektivwert", "Gleichanteil", "Klirrfaktor k", "THD = ", "a[n]", "S = U·I", "P = (1/T)",
        "Q1 = U1·I1·sin φ1", "D = √( S² − P² − Q1² )", "λ = P / S"}) {
    QVERIFY2(text.contains(QString::fromUtf8(s)), s);
  }
  QTRY_VERIFY(f.hilfe_tafel()->isActiveWindow());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  QTRY_VERIFY(!f.hilfe_tafel()->isVisible());

  // The same help from the context menu's last entry and from the visible "?", which covers no
  // text of the picture and no control.
  const QList<QAction*> menue = f.actions();
  QCOMPARE(menue.back()->text(), QStringLiteral("Hilfe"));
  QCOMPARE(menue.back()->shortcut(), QKeySequence(Qt::Key_F1));
  menue.back()->trigger();
  QTRY_VERIFY(f.hilfe_tafel()->isVisible());
  f.hilfe_tafel()->hide();
  QVERIFY(f.hilfe_knopf->isVisible());
  const QRect knopf = f.hilfe_knopf->geometry();
  for (QWidget* w : f.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (w != f.hilfe_knopf && w->isVisible() && !w->isWindow()) {
      QVERIFY2(!w->geometry().intersects(knopf), qPrintable(w->objectName()));
    }
  }
  QTest::mouseClick(f.hilfe_knopf, Qt::LeftButton);
  QTRY_VERIFY(f.hilfe_tafel()->isVisible());
}

QTEST_MAIN(TestDb)
#include "tst_db.moc"
