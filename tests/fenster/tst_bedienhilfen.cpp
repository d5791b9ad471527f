// What makes the window explain itself: tooltips and pressed states of the two small
// buttons, the save dialogs' suggested names and Qt's German texts.

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "fenster/anwendung.h"
#include "fenster/ausgabe_aktionen.h"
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
};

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
