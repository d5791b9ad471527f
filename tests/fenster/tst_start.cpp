// Window creation: controls as designed, screen notices and position, start state.

#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <algorithm>
#include <clocale>
#include <cstdio>
#include <string>
#include <vector>

#include "app/steuerelemente.h"
#include "fenster/anwendung.h"
#include "hilfen.h"
#include "model/kurven.h"

using namespace fk;
using fk::test::TFensterProbe;

// Checks a new TForm1 against the control table, the screen rules and the expected start state.
// Tests build their own TFensterProbe, so no window carries over from one to the next. Geometry
// and font tests inspect the form as constructed; those about notices, focus, colours and the
// picture call create_form() first. Two tests take their cases from a _data function. The last one
// changes the process-wide numeric locale and puts it back.
Q_DECLARE_METATYPE(std::vector<std::string>)

class TestStart : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test runs this once before the first test, when QTEST_MAIN has already made the
  // QApplication.
  void initTestCase() { anwendung_einrichten(); }

  void controls_wie_entworfen_data();
  void controls_wie_entworfen();
  void tabelle_vollstaendig();
  void fenster_fest_und_schrift();
  void kurvenauswahl_zeigt_alle_fuenfzehn();
  void tab_reihenfolge_beginnt_bei_b_kenn();
  void hinweise_und_position_data();
  void hinweise_und_position();
  void hinweistexte_und_titel();
  void startzustand();
  void erstes_bild_wie_ohne_fenster();
  void dezimalpunkt_auch_unter_deutschem_gebietsschema();
};

// One row per table entry, tagged with its id, so a failure names the control.
void TestStart::controls_wie_entworfen_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QRect>("ort");
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("zugang");
  for (const TSteuerelement& e : steuerelemente) {
    // The length goes along with the pointer, so the table's text need not end in a null
    // character.
    const QString id = QString::fromUtf8(e.id.data(), static_cast<qsizetype>(e.id.size()));
    const int breite = e.ort.breite;  // 0: as wide as the text, checked below
    QTest::newRow(qPrintable(id)) << id << QRect(e.ort.links, e.ort.oben, breite, e.ort.hoehe)
                                  << QString::fromUtf8(e.text.data(),
                                                       static_cast<qsizetype>(e.text.size()))
                                  << QString::fromUtf8(e.name.data(),
                                                       static_cast<qsizetype>(e.name.size()));
  }
}

void TestStart::controls_wie_entworfen() {
  QFETCH(QString, name);
  QFETCH(QRect, ort);
  QFETCH(QString, text);
  QFETCH(QString, zugang);
  TFensterProbe p;
  // The search goes through all descendants by object name, so each table id must also be the
  // widget's objectName.
  QWidget* w = p.form->findChild<QWidget*>(name);
  QVERIFY(w != nullptr);
  // Width 0 means the table fixes only position and height; the width must then equal the text's
  // advance in the form's font.
  if (ort.width() == 0) {
    QCOMPARE(w->pos(), ort.topLeft());
    QCOMPARE(w->height(), ort.height());
    QCOMPARE(w->width(), QFontMetrics(p.form->font()).horizontalAdvance(text));
  } else {
    // geometry() is relative to the parent widget, so the table's coordinates are too.
    QCOMPARE(w->geometry(), ort);
  }
  // Each cast gives null for a widget of another class, so a control that is none of these three,
  // such as the combo box, gets no text check here.
  if (auto* b = qobject_cast<QPushButton*>(w)) QCOMPARE(b->text(), text);
  if (auto* l = qobject_cast<QLabel*>(w)) QCOMPARE(l->text(), text);
  // A group box must have an empty title, whatever text its row holds.
  if (auto* g = qobject_cast<QGroupBox*>(w)) QCOMPARE(g->title(), QString());
  QCOMPARE(w->accessibleName(), zugang);
}

// The table is the window's: eleven controls, each id once, tab places 1, 2, … without gaps.
void TestStart::tabelle_vollstaendig() {
  QCOMPARE(steuerelemente.size(), std::size_t{12});
  QStringList ids;
  std::vector<int> plaetze;
  for (const TSteuerelement& e : steuerelemente) {
    ids << QString::fromUtf8(e.id.data(), static_cast<qsizetype>(e.id.size()));
    // An entry whose tab is 0 or less has no tab place and stays out of the sequence.
    if (e.tab > 0) plaetze.push_back(e.tab);
  }
  // A repeated id would shrink the list, and the count below would fall short.
  ids.removeDuplicates();
  QCOMPARE(ids.size(), 12);
  std::sort(plaetze.begin(), plaetze.end());
  // After sorting, place i must be i + 1. This catches gaps and repeats alike: 1, 2, 2, 4 fails at
  // index 2, which holds 2 instead of 3.
  for (std::size_t i = 0; i < plaetze.size(); ++i) QCOMPARE(plaetze[i], static_cast<int>(i) + 1);
  QVERIFY(steuerelement("B_kenn").has_value());
  QVERIFY(!steuerelement("B_gibtsnicht").has_value());
}

void TestStart::fenster_fest_und_schrift() {
  TFensterProbe p;
  TForm1& f = *p.form;
  // Equal minimum and maximum sizes keep the user from resizing the window.
  QCOMPARE(f.minimumSize(), QSize(1010, 713));
  QCOMPARE(f.maximumSize(), QSize(1010, 713));
  QCOMPARE(f.Label1->text(), QStringLiteral("Formkurve"));
  QCOMPARE(f.Label1->pos(), QPoint(12, 12));
  QCOMPARE(f.Label1->height(), 14);
  QCOMPARE(f.Label1->width(), QFontMetrics(f.font()).horizontalAdvance("Formkurve"));
  const QList<QWidget*> alle = f.findChildren<QWidget*>();
  // Only a lower bound, because composite Qt widgets add children of their own, which the font
  // loop then checks as well.
  QVERIFY(alle.size() >= 12);
  for (QWidget* w : alle) {
    QCOMPARE(w->font().family(), QStringLiteral("Arial"));
    QCOMPARE(w->font().pixelSize(), 11);
  }
}

void TestStart::kurvenauswahl_zeigt_alle_fuenfzehn() {
  TFensterProbe p;
  p.form->create_form();
  QComboBox* cb = p.form->CB_kenn;
  // The fifteen curves, then the own characteristic's item.
  QCOMPARE(cb->count(), 16);
  for (int i = 0; i < 15; ++i) {
    QCOMPARE(cb->itemText(i), QString::fromUtf8(kurven_texte[i].data(),
                                                static_cast<qsizetype>(kurven_texte[i].size())));
  }
  QCOMPARE(cb->itemText(15), QString::fromUtf8(" 16. Eigene Kennlinie"));
  // As many visible rows as items, so the list needs no scrolling.
  QCOMPARE(cb->maxVisibleItems(), 16);
  cb->showPopup();
  QAbstractItemView* liste = cb->view();
  // Retries while events are processed, since the popup may not be visible at once.
  QTRY_VERIFY(liste->isVisible());
  QVERIFY(!liste->verticalScrollBar()->isVisible());
  // A hidden scroll bar alone would not show that the last row fits, so its lower edge is measured
  // in the viewport.
  QVERIFY(liste->visualRect(cb->model()->index(15, 0)).bottom() <= liste->viewport()->height());
  cb->hidePopup();
}

void TestStart::tab_reihenfolge_beginnt_bei_b_kenn() {
  TFensterProbe p;
  TForm1& f = *p.form;
  f.create_form();
  // QApplication::focusWidget() is null until one of the program's windows is active, so the focus
  // checks have to wait for this.
  QVERIFY(QTest::qWaitForWindowActive(&f));
  QCOMPARE(QApplication::focusWidget(), f.B_kenn);
  // The radio group is one stop, at its selected item.
  const QList<QWidget*> reihe = {f.CB_kenn, f.rg_x_item(0), f.Bende, f.B_invertieren,
                                 f.B_xy,    f.B_linien,     f.B_y,   f.B_aussteuerung,
                                 f.B_db,    f.B_kenn};
  // Ten Tab presses lead from B_kenn through the other nine stops and back to it, so the
  // wrap-around is covered too.
  for (QWidget* erwartet : reihe) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QWidget* fokus = QApplication::focusWidget();
    // Focus may sit on the expected widget, on one that names it as focus proxy, or on a child
    // inside it.
    QVERIFY2(fokus == erwartet || fokus->focusProxy() == erwartet || erwartet->isAncestorOf(fokus),
             qPrintable(fokus->objectName() + " statt " + erwartet->objectName()));
  }
}

void TestStart::hinweise_und_position_data() {
  QTest::addColumn<int>("breite");
  QTest::addColumn<int>("hoehe");
  QTest::addColumn<int>("dpi");
  // This column type needs the metatype declaration at the top.
  QTest::addColumn<std::vector<std::string>>("hinweise");
  QTest::addColumn<QPoint>("position");
  const std::string groesse(hinweis_bildschirm_groesse);
  const std::string aufloesung(hinweis_aufloesung);
  QTest::newRow("1024x768@96") << 1024 << 768 << 96 << std::vector<std::string>{} << QPoint(0, 0);
  // The expected positions centre a 1024 x 768 area, not the 1010 x 713 client area: (1920 - 1024)
  // / 2 = 448 and (1080 - 768) / 2 = 156. Negative results become 0, as with 720 lines: (720 -
  // 768) / 2 = -24.
  QTest::newRow("1920x1080") << 1920 << 1080 << 96 << std::vector<std::string>{}
                             << QPoint(448, 156);
  QTest::newRow("1366x768") << 1366 << 768 << 96 << std::vector<std::string>{} << QPoint(171, 0);
  // Smaller than the window: the title bar and the curve selector stay on the screen.
  QTest::newRow("1021 breit") << 1021 << 768 << 96 << std::vector<std::string>{groesse}
                              << QPoint(0, 0);
  QTest::newRow("1280x720") << 1280 << 720 << 96 << std::vector<std::string>{groesse}
                            << QPoint(128, 0);
  // One line too few is enough for the size notice; 1024 x 768 itself gives none.
  QTest::newRow("1024x767") << 1024 << 767 << 96 << std::vector<std::string>{groesse}
                            << QPoint(0, 0);
  QTest::newRow("1280x1024@97") << 1280 << 1024 << 97 << std::vector<std::string>{aufloesung}
                                << QPoint(128, 128);
  // Both notices apply, and the size notice must come first because the lists are compared in
  // order.
  QTest::newRow("800x600@120") << 800 << 600 << 120 << std::vector<std::string>{groesse, aufloesung}
                               << QPoint(0, 0);
}

void TestStart::hinweise_und_position() {
  QFETCH(int, breite);
  QFETCH(int, hoehe);
  QFETCH(int, dpi);
  QFETCH(std::vector<std::string>, hinweise);
  QFETCH(QPoint, position);
  TFensterProbe p({breite, hoehe, dpi});
  // Must already hold before create_form().
  QCOMPARE(p.form->ist_96_dpi(), dpi == 96);
  p.form->create_form();
  QCOMPARE(p.hinweise, hinweise);
  // Every notice comes before the window opens.
  for (bool sichtbar : p.fenster_sichtbar_beim_hinweis) QVERIFY(!sichtbar);
  QVERIFY(p.form->isVisible());
  QCOMPARE(p.form->pos(), position);
}

void TestStart::hinweistexte_und_titel() {
  TFensterProbe p;
  p.form->create_form();
  // The runs of spaces are part of the title and are compared exactly.
  QCOMPARE(p.form->windowTitle(), QStringLiteral("    PROGRAMM    FORMKURVE") + QString(5, ' ') +
                                      "Lehrprogramm Elektrotechnik" + QString(4, ' ') +
                                      "Version 07.01    Stand 06.09.15");
  // Six lines joined by a single CR, lines 3 and 5 empty.
  const std::string g(hinweis_bildschirm_groesse);
  // split() keeps empty parts, so the blank lines show up as empty strings.
  QCOMPARE(QString::fromStdString(g).split('\r'),
           QStringList({QString::fromUtf8("Für einen optimalen Betrieb des Programms  FORMKURVE"),
                        QString::fromUtf8("ist die folgende Eistellung für die Anzeige "
                                          "erforderlich:"),
                        "", QString::fromUtf8("  +  Minimalauflösung   1024 pixel * 768 pixel "),
                        "", "Einstellung unter   Systemsteuerung / Anzeige / Einstellungen"}));
  const std::string a(hinweis_aufloesung);
  const QStringList zeilen = QString::fromStdString(a).split('\r');
  QCOMPARE(zeilen.size(), 6);
  QCOMPARE(zeilen[3], QStringLiteral("  +  Systemschrift   k l e i n   ( 96 dpi )"));
  QCOMPARE(zeilen[5], QStringLiteral("Einstellung unter   Systemsteuerung / Anzeige / "
                                     "Einstellungen / Weitere Optionen"));
  // Needed for the second text above all, where only two of the six lines are compared.
  QVERIFY(g.find('\n') == std::string::npos && a.find('\n') == std::string::npos);
}

void TestStart::startzustand() {
  TFensterProbe p;
  TForm1& f = *p.form;
  f.create_form();
  QCOMPARE(f.CB_kenn->currentIndex(), 0);
  QCOMPARE(f.CB_kenn->currentText(), QStringLiteral("  1. Ursprungsgerade :     y = x"));
  QVERIFY(f.rg_x_item(0)->isChecked());
  QVERIFY(!f.rg_x_item(1)->isChecked());
  QCOMPARE(f.rg_x_item(0)->text(), QString::fromUtf8("u ( t ) = 1 V · sin ( w1 · t )"));
  QCOMPARE(f.rg_x_item(1)->text(), QString::fromUtf8("u ( t ) = 1 V · cos ( w1 · t )"));
  // isHidden() reports the control's own hidden flag, whereas isVisible() also requires its
  // parents to be shown.
  QVERIFY(f.B_sw->isHidden());
  QVERIFY(f.B_y->isVisible());
  QCOMPARE(f.B_sw->text(), QString());
  QCOMPARE(f.B_y->text(), QString());
  // The form's own focus child, which can be read without the window being active, unlike the
  // application-wide one in the tab test.
  QCOMPARE(f.focusWidget(), f.B_kenn);
  // Black window: the radio group and the combo box black with white text.
  QCOMPARE(f.rg_x->palette().color(QPalette::Window), QColor(Qt::black));
  QCOMPARE(f.rg_x_item(0)->palette().color(QPalette::WindowText), QColor(Qt::white));
  QCOMPARE(f.CB_kenn->palette().color(QPalette::Base), QColor(Qt::black));
  QCOMPARE(f.CB_kenn->palette().color(QPalette::Text), QColor(Qt::white));
  // The program counts curves from 1, the combo box from 0.
  QCOMPARE(f.programm().zustand().kurve_nr, 1);
}

void TestStart::erstes_bild_wie_ohne_fenster() {
  TFensterProbe p;
  p.form->create_form();
  test::TReferenz ref;
  QCOMPARE(p.form->bild(), ref.bild());
  // Checked before and again after exposure, so painting on the screen must not alter what is
  // shown.
  QVERIFY(test::zeigt_bild(*p.form));
  QVERIFY(QTest::qWaitForWindowExposed(p.form.get()));
  QVERIFY(test::zeigt_bild(*p.form));
}

void TestStart::dezimalpunkt_auch_unter_deutschem_gebietsschema() {
  // A null argument only queries the locale. The result is copied because a later setlocale() may
  // overwrite the returned string.
  const std::string vorher = std::setlocale(LC_NUMERIC, nullptr);
  // A failed call leaves the locale unchanged, so skipping here has nothing to restore.
  if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr) {
    QSKIP("de_DE.UTF-8 is not installed (scripts/setup.sh generates it)");
  }
  char text[16];
  std::snprintf(text, sizeof text, "%.2f", 0.25);
  // Shows that the German comma is really in force; otherwise the point found later would prove
  // nothing.
  QCOMPARE(QString(text), QStringLiteral("0,25"));
  TFensterProbe p;
  p.form->create_form();
  std::snprintf(text, sizeof text, "%.2f", 0.25);
  // Restored before the comparison, because a failing QCOMPARE returns from the function at once.
  std::setlocale(LC_NUMERIC, vorher.c_str());
  QCOMPARE(QString(text), QStringLiteral("0.25"));
}

QTEST_MAIN(TestStart)
#include "tst_start.moc"
