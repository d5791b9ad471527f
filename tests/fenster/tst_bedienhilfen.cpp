// What makes the window explain itself: tooltips and pressed states of the two small
// buttons, the save dialogs' suggested names and Qt's German texts.

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTest>
#include <QTimer>

#include "fenster/anwendung.h"
#include "fenster/ausgabe_aktionen.h"
#include "fenster/hilfe_tafel.h"
#include "hilfen.h"

using namespace fk;
using fk::test::TFensterProbe;

class TestBedienhilfen : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { anwendung_einrichten(); }

  void tooltips_und_gedrueckt();
  void dialog_schlaegt_den_zustand_vor();
  void qt_dialog_deutsch_mit_vorschlag();
  void tab_erreicht_jedes_bedienelement_sichtbar();
};

namespace {

// The stops Tab should reach in `fenster` now: each visible, enabled control that takes the
// focus by Tab (of a radio group the checked item).
QList<QWidget*> tab_stopps(QWidget* fenster) {
  QList<QWidget*> stopps;
  for (QWidget* w : fenster->findChildren<QWidget*>()) {
    if (!w->isVisibleTo(fenster) || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus) ||
        w->focusProxy() != nullptr) {
      continue;
    }
    if (auto* r = qobject_cast<QRadioButton*>(w); r && r->autoExclusive() && !r->isChecked()) {
      continue;
    }
    stopps.append(w);
  }
  return stopps;
}

// Tab from the focus round `fenster`: every stop reached, and the focus seen on each (the
// control's pixels differ with the focus and without).
void tab_runde_pruefen(QWidget* fenster, const char* zustand) {
  const QList<QWidget*> soll = tab_stopps(fenster);
  QVERIFY2(!soll.isEmpty(), zustand);
  QSet<QWidget*> erreicht;
  for (int i = 0; i < 2 * soll.size() + 2; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    erreicht.insert(QApplication::focusWidget());
  }
  for (QWidget* w : soll) {
    QVERIFY2(erreicht.contains(w),
             qPrintable(QString::fromUtf8(zustand) + ": " + w->objectName() + " nicht erreicht"));
    w->clearFocus();
    const QImage ohne = w->grab().toImage();
    w->setFocus(Qt::TabFocusReason);
    QVERIFY(w->hasFocus());
    const QImage mit = w->grab().toImage();
    QVERIFY2(ohne != mit,
             qPrintable(QString::fromUtf8(zustand) + ": " + w->objectName() + " (" +
                        w->metaObject()->className() + ")" + " zeigt den Fokus nicht"));
  }
}

}  // namespace

// Each small button says what it does and shows pressed while its part is on.
void TestBedienhilfen::tooltips_und_gedrueckt() {
  TFensterProbe p;
  TForm1& f = *p.form;
  f.create_form();
  QCOMPARE(f.B_y->toolTip(), QStringLiteral("Ausgang ein/aus"));
  QCOMPARE(f.B_sw->toolTip(), QString::fromUtf8("Schwarzweiß"));
  QVERIFY(f.B_kenn->toolTip().isEmpty());
  QVERIFY(f.B_y->isCheckable() && f.B_sw->isCheckable());
  QVERIFY(!f.B_kenn->isCheckable());

  QVERIFY(f.B_y->isChecked());  // the output is drawn at the start
  QTest::mouseClick(f.B_y, Qt::LeftButton);
  QVERIFY(!f.programm().zustand().y_zeigen);
  QVERIFY(!f.B_y->isChecked());
  QTest::mouseClick(f.B_y, Qt::LeftButton);
  QVERIFY(f.B_y->isChecked());

  QTest::mouseClick(f.B_invertieren, Qt::LeftButton);  // B_sw shows on white
  QVERIFY(f.B_sw->isVisible());
  QVERIFY(!f.B_sw->isChecked());
  QTest::mouseClick(f.B_sw, Qt::LeftButton);
  QVERIFY(!f.programm().zustand().farbig);
  QVERIFY(f.B_sw->isChecked());
  // Changed by the program only (the monochrome palette survives "Bild invertieren").
  QTest::mouseClick(f.B_invertieren, Qt::LeftButton);
  QCOMPARE(f.B_sw->isChecked(), !f.programm().zustand().farbig);
}

// Both save dialogs suggest the name of the state shown.
void TestBedienhilfen::dialog_schlaegt_den_zustand_vor() {
  TFensterProbe p;
  TForm1& f = *p.form;
  f.create_form();
  f.CB_kenn->setCurrentIndex(2);
  emit f.CB_kenn->activated(2);
  test::radio_klicken(f.rg_x_item(1));
  QTest::mouseClick(f.B_invertieren, Qt::LeftButton);
  QTest::mouseClick(f.B_kenn, Qt::LeftButton);
  bild_speichern(f);
  werte_speichern(f);
  const std::vector<std::string> erwartet(2, "formkurve_kurve3_kosinus_invertiert_ergebnisse");
  QCOMPARE(p.dialog_vorschlag, erwartet);
  QTest::mouseClick(f.B_y, Qt::LeftButton);  // a redraw: the panel is gone
  bild_speichern(f);
  QCOMPARE(p.dialog_vorschlag.back(),
           std::string("formkurve_kurve3_kosinus_invertiert_ohne_ausgang"));
}

// Qt's own save dialog: German texts, the suggested name with the first filter's ending.
void TestBedienhilfen::qt_dialog_deutsch_mit_vorschlag() {
  TFensterUmgebung u;
  u.bildschirm = test::normaler_bildschirm;
  u.hinweis = [](std::string_view) {};
  TForm1 f(std::move(u));
  f.create_form();
  QStringList knoepfe;
  QStringList beschriftungen;
  QString name;
  bool gefunden = false;
  QTimer::singleShot(0, &f, [&] {
    auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (d == nullptr) return;
    gefunden = true;
    for (const QPushButton* b : d->findChildren<QPushButton*>()) knoepfe << b->text();
    for (const QLabel* l : d->findChildren<QLabel*>()) beschriftungen << l->text();
    if (auto* e = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) name = e->text();
    d->reject();
  });
  const std::optional<TDateiWahl> wahl =
      f.speichern_unter("Bild speichern", {"PNG-Bild (*.png)"}, "formkurve_kurve1_sinus");
  QVERIFY(!wahl);
  QVERIFY(gefunden);
  QCOMPARE(name, QStringLiteral("formkurve_kurve1_sinus.png"));
  knoepfe.replaceInStrings(QStringLiteral("&"), QString());
  QVERIFY2(knoepfe.contains(QStringLiteral("Speichern")), qPrintable(knoepfe.join('|')));
  QVERIFY2(knoepfe.contains(QStringLiteral("Abbrechen")), qPrintable(knoepfe.join('|')));
  beschriftungen.replaceInStrings(QStringLiteral("&"), QString());
  QVERIFY2(beschriftungen.contains(QStringLiteral("Suchen in:")) &&
               beschriftungen.contains(QStringLiteral("Dateiname:")),
           qPrintable(beschriftungen.join('|')));
}

QTEST_MAIN(TestBedienhilfen)
#include "tst_bedienhilfen.moc"

// In each state of the window (the start, the results, on white with its monochrome button, the
// construction running) and in the help panel, Tab reaches every control and the focus is seen.
void TestBedienhilfen::tab_erreicht_jedes_bedienelement_sichtbar() {
  TFensterProbe p;
  TForm1& f = *p.form;
  f.create_form();
  QVERIFY(QTest::qWaitForWindowActive(&f));
  tab_runde_pruefen(&f, "Start");
  QTest::mouseClick(f.B_kenn, Qt::LeftButton);
  tab_runde_pruefen(&f, "Ergebnisse");
  QTest::mouseClick(f.B_invertieren, Qt::LeftButton);
  QVERIFY(f.B_sw->isVisible());
  tab_runde_pruefen(&f, "weiß");
  f.B_kenn->setFocus();
  QTest::keyClick(f.B_kenn, Qt::Key_F4);
  tab_runde_pruefen(&f, "Konstruktion");
  f.hilfe_zeigen();
  QVERIFY(QTest::qWaitForWindowActive(f.hilfe_tafel()));
  QTRY_VERIFY(f.hilfe_tafel()->isAncestorOf(QApplication::focusWidget()));
  tab_runde_pruefen(f.hilfe_tafel(), "Hilfe");
}
