// The picture's ways out: the context menu's actions and their shortcuts, the clipboard, the
// picture saved as PNG and SVG, the values saved as JSON and CSV, and a file that cannot be
// written.

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "ausgabe/analyse_ausgabe.h"
#include "export/bild_export.h"
#include "fenster/anwendung.h"
#include "fenster/ausgabe_aktionen.h"
#include "hilfen.h"
#include "surface/abspielen.h"
#include "surface/svg.h"

using namespace fk;
using fk::test::TFensterProbe;

namespace {

QByteArray lesen(const QString& pfad) {
  QFile f(pfad);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray bytes(const std::string& s) { return QByteArray(s.data(), qsizetype(s.size())); }

QImage rgb32(const QImage& bild) { return bild.convertToFormat(QImage::Format_RGB32); }

// The exporter's picture for the options, drawn by the exporter's own code.
QImage exporter_bild(const TExportOptionen& o) {
  RasterFlaeche raster(client_breite, client_hoehe);
  abspielen(bild_operationen(o), raster);
  return rgb32(rasterbild(raster));
}

std::string exporter_svg(const TExportOptionen& o) {
  SvgFlaeche svg(client_breite, client_hoehe);
  abspielen(bild_operationen(o), svg);
  return svg.svg_text();
}

QAction* aktion(TForm1& f, const char* text) {
  for (QAction* a : f.actions()) {
    if (a->text() == QString::fromUtf8(text)) return a;
  }
  return nullptr;
}

void kurve_waehlen(TForm1& f, int nr) {
  f.CB_kenn->setCurrentIndex(nr - 1);
  emit f.CB_kenn->activated(nr - 1);
}

// A state reached by clicks at the window, and the exporter's options for the same state.
struct TZustand {
  const char* name;
  std::function<void(TForm1&)> klicks;
  TExportOptionen optionen;
};

std::vector<TZustand> zustaende() {
  std::vector<TZustand> z;
  TExportOptionen o;
  z.push_back({"start", [](TForm1&) {}, o});
  o.zustand.kurve = 3;
  o.ueberlagerungen = {Ueberlagerung::ergebnisse};
  z.push_back({"kurve 3 mit Kennwerten",
               [](TForm1& f) {
                 kurve_waehlen(f, 3);
                 QTest::mouseClick(f.B_kenn, Qt::LeftButton);
               },
               o});
  o = {};
  o.zustand.kurve = 15;
  o.zustand.eingang = Eingang::kosinus;
  o.zustand.invertieren = true;
  o.ueberlagerungen = {Ueberlagerung::konstruktion, Ueberlagerung::ergebnisse};
  z.push_back({"kurve 15, Kosinus, invertiert, Konstruktion und Kennwerte",
               [](TForm1& f) {
                 kurve_waehlen(f, 15);
                 test::radio_klicken(f.rg_x_item(1));
                 QTest::mouseClick(f.B_invertieren, Qt::LeftButton);
                 QSignalSpy fertig(&f, &TForm1::konstruktion_beendet);
                 QTest::mouseClick(f.B_linien, Qt::LeftButton);
                 QVERIFY(fertig.count() == 1 || fertig.wait(10000));
                 QTest::mouseClick(f.B_kenn, Qt::LeftButton);
               },
               o});
  return z;
}

}  // namespace

class TestAusgabe : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { anwendung_einrichten(); }
  void init() {
    probe_ = std::make_unique<TFensterProbe>(test::normaler_bildschirm(), false);
    probe_->form->create_form();
    QVERIFY(QTest::qWaitForWindowActive(probe_->form.get()));
    ordner_ = std::make_unique<QTemporaryDir>();  // a fresh, empty folder for each test
    QVERIFY(ordner_->isValid());
  }
  void cleanup() {
    probe_.reset();
    ordner_.reset();
  }

  void menue_und_tasten();
  void kopieren_legt_den_hinterpuffer_ab();
  void speichern_wie_der_exporter();
  void speichern_mitten_in_der_konstruktion();
  void werte_wie_der_exporter_ohne_zu_zeichnen();
  void abbrechen_schreibt_nichts();
  void nicht_schreibbarer_ordner();
  void qt_dialog_haengt_die_endung_des_filters_an();

 private:
  TForm1& form() { return *probe_->form; }
  QString pfad(const char* name) const { return ordner_->filePath(QString::fromUtf8(name)); }
  void waehlen(const QString& p, int filter) {
    probe_->dateiwahl = TDateiWahl{QFile::encodeName(p).toStdString(), filter};
  }
  std::unique_ptr<TFensterProbe> probe_;
  std::unique_ptr<QTemporaryDir> ordner_;
};

void TestAusgabe::menue_und_tasten() {
  TForm1& f = form();
  QCOMPARE(f.contextMenuPolicy(), Qt::ActionsContextMenu);
  const struct {
    const char* text;
    QKeySequence taste;
  } erwartet[] = {{"Bild kopieren", QKeySequence(QStringLiteral("Ctrl+C"))},
                  {"Bild speichern …", QKeySequence(QStringLiteral("Ctrl+S"))},
                  {"Werte speichern …", QKeySequence(QStringLiteral("Ctrl+Shift+S"))}};
  for (const auto& e : erwartet) {
    const QAction* a = aktion(f, e.text);
    QVERIFY2(a != nullptr, e.text);
    QCOMPARE(a->shortcut(), e.taste);
    QVERIFY(a->isEnabled());
  }
  // The shortcuts reach the actions: each save key opens its dialog with its filters.
  QTest::keyClick(&f, Qt::Key_S, Qt::ControlModifier);
  QTest::keyClick(&f, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
  const std::vector<std::vector<std::string>> filter = {
      {"PNG-Bild (*.png)", "SVG-Bild (*.svg)"}, {"JSON-Datei (*.json)", "CSV-Datei (*.csv)"}};
  QCOMPARE(probe_->dialog_filter, filter);
}

void TestAusgabe::kopieren_legt_den_hinterpuffer_ab() {
  TForm1& f = form();
  kurve_waehlen(f, 14);
  QTest::mouseClick(f.B_invertieren, Qt::LeftButton);
  QTest::mouseClick(f.B_kenn, Qt::LeftButton);
  QClipboard* ablage = QGuiApplication::clipboard();
  ablage->clear();
  QVERIFY(ablage->image().isNull());
  QTest::keyClick(&f, Qt::Key_C, Qt::ControlModifier);
  const QImage kopie = ablage->image();
  QCOMPARE(kopie.size(), QSize(1010, 713));
  QCOMPARE(rgb32(kopie), rgb32(f.bild()));
  QVERIFY(probe_->hinweise.empty());

  // In the curve selector's edit field Ctrl+C copies the selected text, as in any edit field.
  ablage->clear();
  f.CB_kenn->lineEdit()->setFocus();
  f.CB_kenn->lineEdit()->selectAll();
  QTest::keyClick(f.CB_kenn->lineEdit(), Qt::Key_C, Qt::ControlModifier);
  QCOMPARE(ablage->text(), f.CB_kenn->currentText());
  QVERIFY(ablage->image().isNull());
}

// Each state: the PNG equals the exporter's picture, the SVG the exporter's document, and the
// operations the window kept are the exporter's.
void TestAusgabe::speichern_wie_der_exporter() {
  for (const TZustand& z : zustaende()) {
    qInfo("%s", z.name);
    probe_ = std::make_unique<TFensterProbe>(test::normaler_bildschirm(), false);
    TForm1& f = form();
    f.create_form();
    z.klicks(f);
    if (QTest::currentTestFailed()) return;
    QVERIFY(f.bild_operationen() == bild_operationen(z.optionen));

    waehlen(pfad("bild.png"), 0);
    bild_speichern(f);
    const QImage png(pfad("bild.png"));
    QCOMPARE(png.size(), QSize(1010, 713));
    QCOMPARE(rgb32(png), exporter_bild(z.optionen));
    QCOMPARE(rgb32(png), rgb32(f.bild()));

    // Without an ending the chosen filter's is added; an ending of its own decides the type.
    waehlen(pfad("bild"), 1);
    bild_speichern(f);
    QVERIFY(!QFile::exists(pfad("bild")));
    QCOMPARE(lesen(pfad("bild.svg")), bytes(exporter_svg(z.optionen)));
    waehlen(pfad("GROSS.SVG"), 0);
    bild_speichern(f);
    QCOMPARE(lesen(pfad("GROSS.SVG")), lesen(pfad("bild.svg")));
    QVERIFY(probe_->hinweise.empty());
    for (const char* name : {"bild.png", "bild.svg", "GROSS.SVG"}) QFile::remove(pfad(name));
  }
}

// While the construction pauses, the saved picture is what the screen shows at that moment.
void TestAusgabe::speichern_mitten_in_der_konstruktion() {
  probe_ = std::make_unique<TFensterProbe>(test::normaler_bildschirm(), true);
  TForm1& f = form();
  f.create_form();
  QTest::mouseClick(f.B_linien, Qt::LeftButton);
  QVERIFY(f.konstruktion_laeuft());
  QTRY_VERIFY_WITH_TIMEOUT(f.konstruktion_stand() > 3, 5000);
  waehlen(pfad("mitten.png"), 0);
  bild_speichern(f);
  waehlen(pfad("mitten.svg"), 1);
  bild_speichern(f);
  QVERIFY(f.konstruktion_laeuft());
  QCOMPARE(rgb32(QImage(pfad("mitten.png"))), rgb32(f.bild()));
  // The SVG is drawn from the kept operations: drawn once more, they give the back buffer.
  RasterFlaeche nochmal(client_breite, client_hoehe);
  abspielen(f.bild_operationen(), nochmal);
  QCOMPARE(rgb32(rasterbild(nochmal)), rgb32(f.bild()));
  SvgFlaeche svg(client_breite, client_hoehe);
  abspielen(f.bild_operationen(), svg);
  QCOMPARE(lesen(pfad("mitten.svg")), bytes(svg.svg_text()));
  // The construction was not a full one yet.
  TExportOptionen ganz;
  ganz.ueberlagerungen = {Ueberlagerung::konstruktion};
  QVERIFY(rgb32(f.bild()) != exporter_bild(ganz));
}

// The values are the exporter's bytes, whether or not the results are on the picture, and
// saving them draws nothing.
void TestAusgabe::werte_wie_der_exporter_ohne_zu_zeichnen() {
  TForm1& f = form();
  kurve_waehlen(f, 14);
  test::radio_klicken(f.rg_x_item(1));
  const TAnalyseErgebnis e = analyse_ausfuehren(14, Eingang::kosinus, false);
  for (bool mit_kennwerten : {false, true}) {
    if (mit_kennwerten) QTest::mouseClick(f.B_kenn, Qt::LeftButton);
    const QImage vorher = f.bild().copy();
    const std::size_t ops_vorher = f.bild_operationen().size();
    waehlen(pfad("werte.json"), 0);
    QTest::keyClick(&f, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    waehlen(pfad("werte"), 1);
    werte_speichern(f);
    waehlen(pfad("tabelle.csv"), 0);
    werte_speichern(f);
    QCOMPARE(lesen(pfad("werte.json")), bytes(analyse_als_json(e)));
    QCOMPARE(lesen(pfad("werte.csv")), bytes(analyse_als_csv(e)));
    QCOMPARE(lesen(pfad("tabelle.csv")), bytes(analyse_als_csv(e)));
    QCOMPARE(f.bild(), vorher);
    QCOMPARE(f.bild_operationen().size(), ops_vorher);
  }
  // The x/y labelling: no powers in the values.
  QTest::mouseClick(f.B_xy, Qt::LeftButton);
  waehlen(pfad("xy.json"), 0);
  werte_speichern(f);
  QCOMPARE(lesen(pfad("xy.json")),
           bytes(analyse_als_json(analyse_ausfuehren(14, Eingang::kosinus, true))));
  QVERIFY(probe_->hinweise.empty());
}

void TestAusgabe::abbrechen_schreibt_nichts() {
  TForm1& f = form();
  const QImage vorher = f.bild().copy();
  probe_->dateiwahl.reset();
  bild_speichern(f);
  werte_speichern(f);
  QCOMPARE(probe_->dialog_filter.size(), std::size_t(2));
  QVERIFY(QDir(ordner_->path()).isEmpty());
  QVERIFY(probe_->hinweise.empty());
  QCOMPARE(f.bild(), vorher);
}

// A folder that cannot be written (here: a path through a regular file, which fails for root
// too): one notice naming the file, nothing left behind, the picture unchanged.
void TestAusgabe::nicht_schreibbarer_ordner() {
  TForm1& f = form();
  QFile sperre(pfad("kein_ordner"));
  QVERIFY(sperre.open(QIODevice::WriteOnly));
  sperre.write("bleibt");
  sperre.close();
  const QImage vorher = f.bild().copy();
  const struct {
    const char* name;
    int filter;
    std::function<void(TForm1&)> speichern;
    const char* was;
  } faelle[] = {
      {"kein_ordner/bild.png", 0, bild_speichern, "Das Bild wurde nicht gespeichert."},
      {"kein_ordner/bild.svg", 1, bild_speichern, "Das Bild wurde nicht gespeichert."},
      {"kein_ordner/werte.json", 0, werte_speichern, "Die Werte wurden nicht gespeichert."},
      {"kein_ordner/werte.csv", 1, werte_speichern, "Die Werte wurden nicht gespeichert."}};
  for (const auto& fall : faelle) {
    probe_->hinweise.clear();
    waehlen(pfad(fall.name), fall.filter);
    fall.speichern(f);
    QCOMPARE(probe_->hinweise.size(), std::size_t(1));
    const QString text = QString::fromStdString(probe_->hinweise[0]);
    QVERIFY2(text.startsWith(QString::fromUtf8(fall.was)) && text.contains(pfad(fall.name)),
             qPrintable(text));
    // The reason in German, as the rest of the box.
    QVERIFY2(text.contains(QString::fromUtf8(
                 "kann nicht geschrieben werden: Ein Teil des Pfades ist kein Ordner.")) &&
                 !text.contains("Not a directory"),
             qPrintable(text));
  }
  QCOMPARE(QDir(ordner_->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
           QStringList{QStringLiteral("kein_ordner")});
  QCOMPARE(lesen(pfad("kein_ordner")), QByteArray("bleibt"));
  QCOMPARE(f.bild(), vorher);
}

// Without the seam the window asks Qt's own save dialog. A name typed without an ending gets
// the chosen filter's from the dialog itself, so the dialog's overwrite question concerns the
// file that is written.
void TestAusgabe::qt_dialog_haengt_die_endung_des_filters_an() {
  std::vector<std::string> hinweise;
  TFensterUmgebung u;
  u.bildschirm = test::normaler_bildschirm;
  u.hinweis = [&](std::string_view t) { hinweise.emplace_back(t); };
  TForm1 f(std::move(u));
  f.create_form();
  QString gezeigt;
  QStringList endungen;
  QTimer::singleShot(0, &f, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr) return;
    gezeigt = dialog->nameFilters().join(QStringLiteral(";;"));
    dialog->setDirectory(ordner_->path());
    // The user picks the second type from the dialog's list.
    auto* typen = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    if (typen == nullptr) {
      dialog->reject();
      return;
    }
    endungen << dialog->defaultSuffix();
    QTest::keyClick(typen, Qt::Key_Down);
    endungen << dialog->defaultSuffix();
    dialog->selectFile(QStringLiteral("bild"));
    static_cast<QDialog*>(dialog)->accept();  // as the dialog's save button does
  });
  bild_speichern(f);
  QCOMPARE(gezeigt, QStringLiteral("PNG-Bild (*.png);;SVG-Bild (*.svg)"));
  QCOMPARE(endungen, (QStringList{QStringLiteral("png"), QStringLiteral("svg")}));
  QVERIFY(!QFile::exists(pfad("bild")));
  QVERIFY(!QFile::exists(pfad("bild.png")));
  SvgFlaeche svg(client_breite, client_hoehe);
  abspielen(bild_operationen(TExportOptionen{}), svg);
  QCOMPARE(lesen(pfad("bild.svg")), bytes(svg.svg_text()));
  QVERIFY(hinweise.empty());
}

QTEST_MAIN(TestAusgabe)
#include "tst_ausgabe.moc"
