// The own characteristic in the window: the selector's sixteenth item, the dialog "Eigene
// Kennlinie" with its checks as the user types, tables, the kept curve, the drive panel and the
// sound with curve 16.
#include <sys/stat.h>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QDoubleSpinBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QSettings>
#include <QSlider>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <cstdint>
#include <fstream>
#include <span>
#include <string>
#include <vector>

#include "analysis/formel.h"
#include "app/eigene_quelle.h"
#include "app/kurventitel.h"
#include "app/startzustand.h"
#include "app/zustandsoptionen.h"
#include "ausgabe/klang_ausgabe.h"
#include "fenster/aussteuerung_tafel.h"
#include "fenster/eigene_dialog.h"
#include "fenster/klang_aktionen.h"
#include "hilfen.h"
#include "klang/klang.h"

namespace fk {

using test::TReferenz;

class TestEigene : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void sechzehnter_eintrag_oeffnet_den_dialog();
  void fehler_beim_tippen_data();
  void fehler_beim_tippen();
  void gueltige_formel_gibt_das_bild_des_programms();
  void abbrechen_aendert_nichts();
  void tabelle_laden_data();
  void tabelle_laden();
  void vorschau_der_tabelle();
  void angenommene_kennlinie_wird_wieder_angeboten();
  void aussteuerung_bleibt_beim_letzten_guten_wert();
  void befehlszeile_zeigt_die_formel();
  void lange_formel_wird_nicht_abgeschnitten();
  void einstellungsdatei_beschaedigt_oder_keine_datei();
  void ausgang_anhoeren_spielt_die_eigene_kennlinie();
};

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

// A window with its own settings file, table choice and recorded sounds.
struct TProbe {
  std::vector<std::string> hinweise;
  std::vector<std::vector<std::int16_t>> klaenge;
  std::optional<std::string> tabelle;  // what the table's open dialog answers
  std::unique_ptr<TForm1> form;

  explicit TProbe(const QString& einstellungen, const TStartZustand* z = nullptr) {
    TFensterUmgebung u;
    u.bildschirm = [] { return test::normaler_bildschirm(); };
    u.hinweis = [this](std::string_view text) { hinweise.emplace_back(text); };
    u.klang = [this](std::span<const std::int16_t> pcm) {
      klaenge.emplace_back(pcm.begin(), pcm.end());
      return true;
    };
    u.tabelle_waehlen = [this] { return tabelle; };
    u.einstellungen = einstellungen.toStdString();
    form = std::make_unique<TForm1>(std::move(u));
    if (z != nullptr) form->startzustand_setzen(*z);
    form->create_form();
  }
  TForm1& f() { return *form; }
  TEigeneDialog& dialog() { return *form->eigene_dialog(); }

  // The user picks item `i` of the curve selector.
  void waehlen(int i) {
    f().CB_kenn->setCurrentIndex(i);
    emit f().CB_kenn->activated(i);
  }
  void tippen(const QString& text) {
    dialog().formel_feld->selectAll();
    QTest::keyClick(dialog().formel_feld, Qt::Key_Delete);
    // Keys for ASCII; other characters come as an input method would give them.
    for (QChar c : text) {
      if (c.unicode() < 128) {
        QTest::keyClicks(dialog().formel_feld, QString(c));
      } else {
        dialog().formel_feld->insert(QString(c));
      }
    }
  }
};

std::shared_ptr<const TEigeneKennlinie> formel(std::string_view text) {
  std::string grund;
  auto k = eigene_aus_formel(text, grund);
  if (!k) qFatal("%s", grund.c_str());
  return k;
}

TAussteuerung drive(long double a, long double b) {
  TAussteuerung s;
  s.amplitude = a;
  s.offset = b;
  return s;
}

void schreiben(const QString& pfad, const std::string& inhalt) {
  std::ofstream aus(pfad.toStdString(), std::ios::binary);
  aus << inhalt;
}

}  // namespace

void TestEigene::initTestCase() { QStandardPaths::setTestModeEnabled(true); }

// The sixteenth item opens the dialog; Escape cancels it and the selector shows the curve
// shown again. The dialog is operable with the keys: formula, table, OK, cancel.
void TestEigene::sechzehnter_eintrag_oeffnet_den_dialog() {
  QTemporaryDir ordner;
  TProbe p(ordner.filePath("e.ini"));
  TForm1& f = p.f();
  QCOMPARE(f.CB_kenn->count(), 16);
  QCOMPARE(f.CB_kenn->itemText(15), q(std::string(eigener_eintrag_leer)));
  const QImage start = f.bild();

  // From the open list with the keys, as a user chooses.
  f.CB_kenn->showPopup();
  QAbstractItemView* liste = f.CB_kenn->view();
  QTRY_VERIFY(liste->isVisible());
  liste->setCurrentIndex(f.CB_kenn->model()->index(15, 0));
  QTest::keyClick(liste, Qt::Key_Return);
  TEigeneDialog& d = p.dialog();
  QVERIFY(d.isVisible());
  QCOMPARE(d.windowTitle(), QStringLiteral("Eigene Kennlinie"));
  QCOMPARE(d.windowModality(), Qt::WindowModal);
  QCOMPARE(d.tabelle_knopf->text(), QString::fromUtf8("Tabelle laden …"));
  QVERIFY(!d.ok_knopf->isEnabled());  // nothing given yet
  QCOMPARE(f.bild(), start);

  for (QWidget* w : std::initializer_list<QWidget*>{d.formel_feld, d.tabelle_knopf, d.ok_knopf,
                                                    d.abbrechen_knopf, d.meldung}) {
    QVERIFY2(!w->accessibleName().isEmpty(), qPrintable(w->objectName()));
  }
  QVERIFY(d.ok_knopf->isDefault());

  QTest::keyClicks(d.formel_feld, "tanh(3*x)");
  QVERIFY(d.ok_knopf->isEnabled());
  // Tab goes from the formula to the table's button, OK and cancel, and round again.
  QVERIFY(QTest::qWaitForWindowActive(&d));
  QCOMPARE(QApplication::focusWidget(), d.formel_feld);
  for (QWidget* w : std::initializer_list<QWidget*>{d.tabelle_knopf, d.ok_knopf, d.abbrechen_knopf,
                                                    d.formel_feld}) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), w);
  }
  QTest::keyClick(d.formel_feld, Qt::Key_Escape);
  QVERIFY(!d.isVisible());
  QCOMPARE(f.CB_kenn->currentIndex(), 0);
  QCOMPARE(f.programm().zustand().kurve_nr, 1);
  QCOMPARE(f.bild(), start);
}

// Each edit checks the formula: the message names the character (counted from 1), OK is
// disabled, and Enter puts the caret before the character that is wrong, selecting it.
void TestEigene::fehler_beim_tippen_data() {
  QTest::addColumn<QString>("formel");
  QTest::addColumn<double>("a");
  QTest::addColumn<double>("b");
  QTest::addColumn<int>("zeichen");       // where the caret goes, from 0
  QTest::addColumn<QString>("markiert");  // the character selected there
  QTest::addColumn<QString>("enthaelt");  // part of the message
  QTest::newRow("unbekannter Name") << "2*sinn(x)" << 1.0 << 0.0 << 2 << "s"
                                    << "sinn";
  QTest::newRow("fehlender Operand") << "x*/1" << 1.0 << 0.0 << 2 << "/"
                                     << "";
  QTest::newRow("offene Klammer am Ende") << "sin(x" << 1.0 << 0.0 << 5 << ""
                                          << "";
  QTest::newRow("fremdes Zeichen") << "x$2" << 1.0 << 0.0 << 1 << "$"
                                   << "";
  // Not finite in the band: the first x where it fails.
  QTest::newRow("Wurzel im Band") << "1+sqrt(x)" << 1.0 << 0.0 << 2 << "s"
                                  << QString::fromUtf8("x = −1");
  QTest::newRow("Logarithmus bei B = 0.5")
      << "ln(x-0,25)" << 0.25 << 0.5 << 0 << "l" << QString::fromUtf8("x = 0.25");
}

void TestEigene::fehler_beim_tippen() {
  QFETCH(QString, formel);
  QFETCH(double, a);
  QFETCH(double, b);
  QFETCH(int, zeichen);
  QFETCH(QString, markiert);
  QFETCH(QString, enthaelt);
  QTemporaryDir ordner;
  TProbe p(ordner.filePath("e.ini"));
  TForm1& f = p.f();
  const TAussteuerung s = drive(a, b);
  if (!s.ist_standard()) {
    f.B_aussteuerung->click();
    f.aussteuerungs_tafel()->amplitude_feld->setValue(a);
    f.aussteuerungs_tafel()->offset_feld->setValue(b);
    f.aussteuerungs_tafel()->hide();
    QCOMPARE(f.programm().aussteuerung().offset, s.offset);
  }
  const QImage vorher = f.bild();
  p.waehlen(15);
  TEigeneDialog& d = p.dialog();
  QVERIFY(d.isVisible());
  p.tippen(formel);
  QVERIFY(!d.ok_knopf->isEnabled());
  const QString meldung = d.meldung->text();
  QVERIFY2(meldung.startsWith(QStringLiteral("Zeichen %1: ").arg(zeichen + 1)),
           qPrintable(meldung));
  QVERIFY2(meldung.contains(enthaelt), qPrintable(meldung));
  // The move of the caret is seen: it stands at the end while typing.
  QCOMPARE(d.formel_feld->cursorPosition(), formel.size());
  QTest::keyClick(d.formel_feld, Qt::Key_Return);
  QVERIFY(d.isVisible());
  QCOMPARE(d.formel_feld->cursorPosition(), zeichen);
  QCOMPARE(d.formel_feld->selectedText(), markiert);
  // OK, were it clicked, takes nothing.
  d.ok_knopf->click();
  QVERIFY(d.isVisible());
  QCOMPARE(f.programm().zustand().kurve_nr, 1);
  QCOMPARE(f.bild(), vorher);

  // Mended, the same field is valid: the message changes and OK is enabled.
  p.tippen(QStringLiteral("0,5*x"));
  QVERIFY(d.ok_knopf->isEnabled());
  QVERIFY(!d.meldung->text().startsWith(QStringLiteral("Zeichen")));
}

// Enter on a valid formula is OK: the picture is the program's for the same state, and the
// selector's item names the formula. Choosing item 16 again offers the curve shown.
void TestEigene::gueltige_formel_gibt_das_bild_des_programms() {
  QTemporaryDir ordner;
  TProbe p(ordner.filePath("e.ini"));
  TForm1& f = p.f();
  f.B_kenn->click();  // results over the picture: a new curve takes them away
  p.waehlen(15);
  TEigeneDialog& d = p.dialog();
  p.tippen(QStringLiteral("tanh(3*x) + 0,1*abs(x)"));
  QVERIFY(d.ok_knopf->isEnabled());
  QTest::keyClick(d.formel_feld, Qt::Key_Return);
  QVERIFY(!d.isVisible());

  const auto k = formel("tanh(3*x) + 0,1*abs(x)");
  TReferenz ref;
  QVERIFY(ref.programm.eigene_kennlinie_setzen(k));
  QCOMPARE(f.programm().zustand().kurve_nr, 16);
  QVERIFY(f.bild() == ref.bild());
  QVERIFY(test::zeigt_bild(f));
  QCOMPARE(f.CB_kenn->currentIndex(), 15);
  QCOMPARE(f.CB_kenn->currentText(), q(eigener_eintrag(k.get())));
  QVERIFY(f.CB_kenn->currentText().contains(QStringLiteral("tanh(3*x)")));
  // The construction and the results work on it as on any curve.
  f.B_kenn->click();
  ref.programm.koeff();
  QVERIFY(f.bild() == ref.bild());

  p.waehlen(15);
  QVERIFY(d.isVisible());
  QCOMPARE(d.formel_feld->text(), QStringLiteral("tanh(3*x) + 0,1*abs(x)"));
  QVERIFY(d.ok_knopf->isEnabled());
  d.abbrechen_knopf->click();
  QCOMPARE(f.CB_kenn->currentIndex(), 15);
  QCOMPARE(f.programm().zustand().kurve_nr, 16);
  QVERIFY(f.bild() == ref.bild());
}

// Cancel after a valid formula: the curve, the picture, the selector and the settings stay.
void TestEigene::abbrechen_aendert_nichts() {
  QTemporaryDir ordner;
  const QString ini = ordner.filePath("e.ini");
  TProbe p(ini);
  TForm1& f = p.f();
  p.waehlen(4);
  const QImage vorher = f.bild();
  p.waehlen(15);
  QCOMPARE(f.CB_kenn->currentIndex(), 15);
  p.tippen(QStringLiteral("x^3"));
  QVERIFY(p.dialog().ok_knopf->isEnabled());
  QTest::mouseClick(p.dialog().abbrechen_knopf, Qt::LeftButton);
  QVERIFY(!p.dialog().isVisible());
  QCOMPARE(f.CB_kenn->currentIndex(), 4);
  QCOMPARE(f.programm().zustand().kurve_nr, 5);
  QVERIFY(!f.programm().eigene_kennlinie());
  QCOMPARE(f.bild(), vorher);
  QCOMPARE(f.CB_kenn->itemText(15), q(std::string(eigener_eintrag_leer)));
  QVERIFY(!QFile::exists(ini));
}

// A table file through the open dialog: a valid one names itself and its points, one that
// cannot be taken names the line; OK is enabled only for a valid one.
void TestEigene::tabelle_laden_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QByteArray>("inhalt");
  QTest::addColumn<bool>("gueltig");
  QTest::addColumn<QString>("meldung");
  QTest::newRow("Diode") << "diode.csv"
                         << QByteArray("# gemessen\nU;I\n-1;0\n0,3;0,01\n0,6;0,2\n1;1\n") << true
                         << QString::fromUtf8(
                                "Tabelle „diode.csv“: 4 Punkte, x von −1 bis 1, y von 0 bis 1; "
                                "Kopfzeile „U;I“ übersprungen; Dezimalkomma.");
  QTest::newRow("Band verlaesst die Tabelle")
      << "kurz.txt" << QByteArray("-0.5 -0.25\n0 0\n0.5 0.25\n") << true
      << QString::fromUtf8(
             "Tabelle „kurz.txt“: 3 Punkte, x von −0.5 bis 0.5, y von −0.25 bis 0.25; die "
             "Aussteuerung reicht über die Tabelle hinaus, dort gelten ihre Endwerte.");
  QTest::newRow("x faellt") << "fall.csv" << QByteArray("x;y\n0;0\n1;1\n0,5;2\n") << false
                            << QString::fromUtf8("„fall.csv“: Zeile 4: ");
  QTest::newRow("ein Punkt") << "eins.csv" << QByteArray("0;0\n") << false
                             << QString::fromUtf8("„eins.csv“: ");
  QTest::newRow("zu gross") << "gross.csv" << QByteArray(1024 * 1024 + 1, '#') << false
                            << QString::fromUtf8("„gross.csv“: Datei größer als 1 MB");
  QTest::newRow("fehlt") << "fehlt.csv" << QByteArray() << false
                         << QString::fromUtf8("„fehlt.csv“ lässt sich nicht lesen: ");
  // A FIFO without a writer would block the window in its open: refused at once.
  QTest::newRow("FIFO") << "rohr" << QByteArray() << false
                        << QString::fromUtf8(
                               "„rohr“ lässt sich nicht lesen: not a regular file (a FIFO)");
}

void TestEigene::tabelle_laden() {
  QFETCH(QString, name);
  QFETCH(QByteArray, inhalt);
  QFETCH(bool, gueltig);
  QFETCH(QString, meldung);
  QTemporaryDir ordner;
  const QString pfad = ordner.filePath(name);
  if (name == QStringLiteral("rohr")) {
    QCOMPARE(::mkfifo(QFile::encodeName(pfad).constData(), 0600), 0);
  } else if (name != QStringLiteral("fehlt.csv")) {
    schreiben(pfad, inhalt.toStdString());
  }
  TProbe p(ordner.filePath("e.ini"));
  TForm1& f = p.f();
  const QImage vorher = f.bild();
  p.tabelle = pfad.toStdString();
  p.waehlen(15);
  TEigeneDialog& d = p.dialog();
  p.tippen(QStringLiteral("x"));  // a formula first: the table takes its place
  QTest::mouseClick(d.tabelle_knopf, Qt::LeftButton);
  QVERIFY2(d.meldung->text().startsWith(meldung), qPrintable(d.meldung->text()));
  QCOMPARE(d.ok_knopf->isEnabled(), gueltig);
  QVERIFY(d.formel_feld->text().isEmpty());
  if (!gueltig) {
    // The reader's own message, whole, after the file's name.
    TTabellenFehler fehler;
    if (!inhalt.isEmpty() && !tabelle_lesen(inhalt.toStdString(), fehler)) {
      QCOMPARE(d.meldung->text(), QString::fromUtf8("„") + name + QString::fromUtf8("“: ") +
                                      q(tabellen_fehler_text(fehler)));
    }
    d.reject();
    QCOMPARE(f.bild(), vorher);
    return;
  }
  d.ok_knopf->click();
  std::string grund;
  const auto k = eigene_aus_tabellen_datei(pfad.toStdString(), grund);
  QVERIFY(k);
  TReferenz ref;
  QVERIFY(ref.programm.eigene_kennlinie_setzen(k));
  QCOMPARE(f.programm().zustand().kurve_nr, 16);
  QVERIFY(f.bild() == ref.bild());
  QCOMPARE(f.CB_kenn->currentText(), q(eigener_eintrag(k.get())));
  QVERIFY(f.CB_kenn->currentText().contains(name));
}

// The small picture of a table read: shown with the table, the program's own drawing of it
// pixel for pixel; another table replaces it, a table refused or a formula typed hides it.
void TestEigene::vorschau_der_tabelle() {
  QTemporaryDir ordner;
  const QString diode = ordner.filePath("diode.csv");
  const QString grenze = ordner.filePath("grenze.txt");
  const QString falsch = ordner.filePath("falsch.csv");
  schreiben(diode, "U;I\n-1,0;0\n0,5;0,0002\n0,6;0,0051\n0,7;0,1\n0,8;3,2\n");
  schreiben(grenze, "-1 -1\n-0.5 -1\n0.5 1\n1 1\n");
  schreiben(falsch, "x;y\n0;0\n1;1\n0,5;2\n");
  const auto erwartet = [](const QString& pfad) {
    std::string grund;
    const auto k = eigene_aus_tabellen_datei(pfad.toStdString(), grund);
    const TVorschauBild b = tabellen_vorschau_bild(*k);
    return QImage(reinterpret_cast<const uchar*>(b.pixel.data()), b.breite, b.hoehe, b.breite * 4,
                  QImage::Format_RGB32)
        .copy();
  };
  TProbe p(ordner.filePath("e.ini"));
  p.waehlen(15);
  TEigeneDialog& d = p.dialog();
  QVERIFY(!d.vorschau->isVisible());
  const auto laden = [&](const QString& pfad) {
    p.tabelle = pfad.toStdString();
    QTest::mouseClick(d.tabelle_knopf, Qt::LeftButton);
  };
  const auto gezeigt = [&] {
    return d.vorschau->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
  };
  laden(diode);
  QVERIFY(d.vorschau->isVisible());
  QCOMPARE(d.vorschau->size(), QSize(240, 140));
  QCOMPARE(gezeigt(), erwartet(diode));
  // The curve is there: magenta pixels from the frame's left to its right.
  const QImage bild = gezeigt();
  int links = bild.width(), rechts = -1;
  for (int y = 0; y < bild.height(); ++y) {
    for (int x = 0; x < bild.width(); ++x) {
      if ((bild.pixel(x, y) & 0xFFFFFF) != 0xFF00FF) continue;
      links = std::min(links, x);
      rechts = std::max(rechts, x);
    }
  }
  QVERIFY(rechts - links > 150);
  laden(grenze);
  QVERIFY(d.vorschau->isVisible());
  QCOMPARE(gezeigt(), erwartet(grenze));
  QVERIFY(gezeigt() != erwartet(diode));
  laden(falsch);
  QVERIFY(!d.vorschau->isVisible());
  laden(grenze);
  QVERIFY(d.vorschau->isVisible());
  p.tippen(QStringLiteral("tanh(3*x)"));
  QVERIFY(!d.vorschau->isVisible());
  d.reject();
}

// The curve accepted is kept in the settings and offered, not applied, in the next run.
void TestEigene::angenommene_kennlinie_wird_wieder_angeboten() {
  QTemporaryDir ordner;
  const QString ini = ordner.filePath("e.ini");
  {
    TProbe p(ini);
    p.waehlen(15);
    p.tippen(QStringLiteral("max(x) - 0,5"));  // max takes two arguments or more
    QVERIFY(!p.dialog().ok_knopf->isEnabled());
    p.tippen(QStringLiteral("max(x; 0,2) - 0,5"));
    p.dialog().ok_knopf->click();
    QCOMPARE(p.f().programm().zustand().kurve_nr, 16);
  }
  {
    TProbe p(ini);
    QCOMPARE(p.f().programm().zustand().kurve_nr, 1);
    QCOMPARE(p.f().bild(), TReferenz().bild());
    QCOMPARE(p.f().CB_kenn->itemText(15), q(std::string(eigener_eintrag_leer)));
    p.waehlen(15);
    QCOMPARE(p.dialog().formel_feld->text(), QStringLiteral("max(x; 0,2) - 0,5"));
    QVERIFY(p.dialog().ok_knopf->isEnabled());

    // Now a table: its text is kept, so the file may go.
    const QString pfad = ordner.filePath("kennlinie.tsv");
    schreiben(pfad, "x\ty\n-1\t-0.5\n0\t0\n1\t1\n");
    p.tabelle = pfad.toStdString();
    QTest::mouseClick(p.dialog().tabelle_knopf, Qt::LeftButton);
    p.dialog().ok_knopf->click();
    QCOMPARE(p.f().programm().zustand().kurve_nr, 16);
    QVERIFY(QFile::remove(pfad));
  }
  {
    TProbe p(ini);
    QCOMPARE(p.f().programm().zustand().kurve_nr, 1);
    p.waehlen(15);
    QVERIFY(p.dialog().formel_feld->text().isEmpty());
    QVERIFY(p.dialog().meldung->text().startsWith(
        QString::fromUtf8("Tabelle „kennlinie.tsv“: 3 Punkte, x von −1 bis 1")));
    QVERIFY(p.dialog().ok_knopf->isEnabled());
    p.dialog().ok_knopf->click();
    TTabellenFehler fehler;
    auto k = std::make_shared<TEigeneKennlinie>();
    k->tabelle =
        std::make_shared<const TTabelle>(*tabelle_lesen("x\ty\n-1\t-0.5\n0\t0\n1\t1\n", fehler));
    k->tabellen_name = "kennlinie.tsv";
    TReferenz ref;
    QVERIFY(ref.programm.eigene_kennlinie_setzen(k));
    QVERIFY(p.f().bild() == ref.bild());
  }
  // Settings that cannot be written: the curve is taken all the same, and a notice says so.
  {
    const QString datei = ordner.filePath("keine_ablage");
    schreiben(datei, "");
    TProbe p(datei + QStringLiteral("/e.ini"));
    p.waehlen(15);
    p.tippen(QStringLiteral("x/2"));
    p.dialog().ok_knopf->click();
    QCOMPARE(p.f().programm().zustand().kurve_nr, 16);
    QCOMPARE(p.hinweise, std::vector<std::string>{std::string(hinweis_einstellungen)});
  }
  QSettings gelesen(ini, QSettings::IniFormat);
  QCOMPARE(gelesen.value("EigeneKennlinie/tabellen_name").toString(),
           QStringLiteral("kennlinie.tsv"));
  QVERIFY(!gelesen.contains("EigeneKennlinie/formel"));
}

// sqrt(x) at B = 0.5, A = 0.4: the offset pushed down stops at 0.40, where the band begins at
// 0; the panel says where the next step fails. The amplitude stops the same way.
void TestEigene::aussteuerung_bleibt_beim_letzten_guten_wert() {
  QTemporaryDir ordner;
  TProbe p(ordner.filePath("e.ini"));
  TForm1& f = p.f();
  f.B_aussteuerung->click();
  TAussteuerungsTafel* t = f.aussteuerungs_tafel();
  t->amplitude_regler->setValue(40);
  t->offset_regler->setValue(50);
  p.waehlen(15);
  p.tippen(QStringLiteral("sqrt(x)"));
  p.dialog().ok_knopf->click();
  QCOMPARE(f.programm().zustand().kurve_nr, 16);
  QVERIFY(t->grund->isHidden());

  t->offset_regler->setValue(30);
  QCOMPARE(t->offset_regler->value(), 40);
  QCOMPARE(t->offset_feld->value(), 0.40);
  QCOMPARE(t->amplitude_regler->value(), 40);
  QCOMPARE(f.programm().aussteuerung().offset, 0.40L);
  QVERIFY(t->grund->isVisible());
  QVERIFY2(t->grund->text().startsWith(QString::fromUtf8("Nicht aussteuerbar bei x = −0.01: ")),
           qPrintable(t->grund->text()));
  TReferenz ref;
  ref.programm.aussteuerung_setzen(drive(0.4L, 0.4L));
  QVERIFY(ref.programm.eigene_kennlinie_setzen(formel("sqrt(x)")));
  QVERIFY(f.bild() == ref.bild());

  // With the keys, one step at a time: refused at once.
  t->offset_regler->setFocus();
  QTest::keyClick(t->offset_regler, Qt::Key_Left);
  QCOMPARE(t->offset_regler->value(), 40);
  t->amplitude_feld->setValue(0.55);
  QCOMPARE(t->amplitude_feld->value(), 0.40);
  QCOMPARE(f.programm().aussteuerung().amplitude, 0.40L);
  // Moving away from the edge is taken and the line goes.
  t->offset_regler->setValue(45);
  QCOMPARE(f.programm().aussteuerung().offset, 0.45L);
  QVERIFY(t->grund->isHidden());
  t->amplitude_feld->setValue(0.55);  // stops at 0.45: the band from 0 to 0.9
  QCOMPARE(t->amplitude_regler->value(), 45);
  QVERIFY(t->grund->isVisible());
  t->standard_knopf->click();  // A = 1, B = 0 takes the band to −1
  QCOMPARE(t->amplitude_regler->value(), 45);
  QCOMPARE(f.programm().aussteuerung().amplitude, 0.45L);

  // Another curve takes any drive again.
  p.waehlen(0);
  t->offset_regler->setValue(20);
  QCOMPARE(f.programm().aussteuerung().offset, 0.20L);
}

// --formula: the window starts with item 16 selected, naming the formula; a long formula's
// item is shortened with "…".
// A formula longer than 500 characters, stored or pasted, is shown whole and refused with the
// reader's reason; the field does not cut it to a shorter, valid one.
void TestEigene::lange_formel_wird_nicht_abgeschnitten() {
  QTemporaryDir ordner;
  const QString ini = ordner.filePath("e.ini");
  QString lang = QStringLiteral("x");
  for (int i = 0; i < 300; ++i) lang += QStringLiteral("+x");  // 601 characters
  {
    QSettings s(ini, QSettings::IniFormat);
    s.setValue(QStringLiteral("EigeneKennlinie/formel"), lang);
  }
  TProbe p(ini);
  p.waehlen(15);
  TEigeneDialog& d = p.dialog();
  QCOMPARE(d.formel_feld->text(), lang);
  QCOMPARE(d.meldung->text(), QString::fromUtf8("Zeichen 501: Formel länger als 500 Zeichen"));
  QVERIFY(!d.ok_knopf->isEnabled());

  d.formel_feld->setText(QString(5001, QLatin1Char('x')));
  QCOMPARE(d.formel_feld->text().size(), 5001);
  QCOMPARE(d.meldung->text(), QString::fromUtf8("Zeichen 501: Formel länger als 500 Zeichen"));
  QVERIFY(!d.ok_knopf->isEnabled());
}

// A settings file full of random bytes: the curve is kept all the same and the notice says
// that the file was damaged and is written anew (not that the curve could not be kept); the
// next start offers it. A FIFO in the settings' place neither blocks the window nor is read.
void TestEigene::einstellungsdatei_beschaedigt_oder_keine_datei() {
  QTemporaryDir ordner;
  const QString ini = ordner.filePath("e.ini");
  std::string zufall(65536, '\0');
  std::uint32_t z = 20261218;
  for (char& c : zufall) {
    z = z * 1664525u + 1013904223u;
    c = static_cast<char>(z >> 24);
  }
  schreiben(ini, zufall);
  {
    TProbe p(ini);
    p.waehlen(15);
    p.tippen(QStringLiteral("x*x"));
    p.dialog().ok_knopf->click();
    QCOMPARE(p.f().programm().zustand().kurve_nr, 16);
    QCOMPARE(p.hinweise, std::vector<std::string>{std::string(hinweis_einstellungen_ersetzt)});
  }
  {
    TProbe p(ini);
    p.waehlen(15);
    QCOMPARE(p.dialog().formel_feld->text(), QStringLiteral("x*x"));
  }

  const QString rohr = ordner.filePath("rohr.ini");
  QCOMPARE(::mkfifo(QFile::encodeName(rohr).constData(), 0600), 0);
  TProbe p(rohr);
  p.waehlen(15);
  QVERIFY(p.dialog().formel_feld->text().isEmpty());
  p.tippen(QStringLiteral("x/2"));
  p.dialog().ok_knopf->click();
  QCOMPARE(p.f().programm().zustand().kurve_nr, 16);
  QCOMPARE(p.hinweise, std::vector<std::string>{std::string(hinweis_einstellungen)});
}

void TestEigene::befehlszeile_zeigt_die_formel() {
  QTemporaryDir ordner;
  for (const std::string& text :
       {std::string("tanh(3*x)"), "0,5*x + " + std::string(60, '(') + "x" + std::string(60, ')') +
                                      " + 0,25*x^2 + 0,125*x^3 + 0,0625*x^4"}) {
    TStartZustand z;
    QCOMPARE(zustandsoption_setzen(z, "--formula", text), std::string());
    QCOMPARE(startzustand_pruefen(z), std::string());
    TProbe p(ordner.filePath("e.ini"), &z);
    TForm1& f = p.f();
    QCOMPARE(f.CB_kenn->currentIndex(), 15);
    QCOMPARE(f.programm().zustand().kurve_nr, 16);
    const QString eintrag = f.CB_kenn->currentText();
    QCOMPARE(eintrag, q(eigener_eintrag(f.programm().eigene_kennlinie().get())));
    QVERIFY(eintrag.startsWith(QStringLiteral(" 16. Eigene Kennlinie")));
    if (text.size() < eintrag_zeichen_max / 2) {
      QVERIFY(eintrag.contains(q(text)));
    } else {
      QVERIFY(eintrag.endsWith(QString::fromUtf8("…")));
      QVERIFY(eintrag.size() <= static_cast<qsizetype>(eintrag_zeichen_max));
    }
    TReferenz ref;
    QVERIFY(ref.programm.eigene_kennlinie_setzen(formel(text)));
    QVERIFY(f.bild() == ref.bild());
    // A curve from the command line is offered in the dialog, not written to the settings.
    p.waehlen(15);
    QCOMPARE(p.dialog().formel_feld->text(), q(text));
    p.dialog().reject();
    QVERIFY(!QFile::exists(ordner.filePath("e.ini")));
  }
}

// "Ausgang anhören" plays the own curve's output at the drive set, not curve 1's.
void TestEigene::ausgang_anhoeren_spielt_die_eigene_kennlinie() {
  QTemporaryDir ordner;
  TProbe p(ordner.filePath("e.ini"));
  TForm1& f = p.f();
  p.waehlen(15);
  p.tippen(QStringLiteral("x^2 - 0,5"));
  p.dialog().ok_knopf->click();
  auto* aktion = f.findChild<QAction*>(QStringLiteral("A_ausgang_anhoeren"));
  QVERIFY(aktion != nullptr);
  aktion->trigger();
  TKlangParameter kp;
  kp.sekunden = klang_sekunden_fenster;
  QCOMPARE(p.klaenge.size(), std::size_t{1});
  const auto soll = ausgang_klang(formel("x^2 - 0,5"), Eingang::sinus, kp, TAussteuerung{});
  QVERIFY(!soll.empty());
  QVERIFY(p.klaenge[0] == soll);
  QVERIFY(p.klaenge[0] != ausgang_klang(1, Eingang::sinus, kp));
}

}  // namespace fk

QTEST_MAIN(fk::TestEigene)
#include "tst_eigene.moc"
