// The formkurve executable as a whole: without a display, and with the developer option
// that saves what the screen shows.

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

#include "app/zustandsoptionen.h"
#include "fenster/anwendung.h"
#include "hilfen.h"

using namespace fk;

namespace {

// Pixels where the screenshot differs from the picture outside the controls (combo box, radio
// group, buttons, the help's "?"), where the screen shows the picture.
int abweichend_ausser_controls(const QImage& foto, const QImage& bild_) {
  const QImage bild = bild_.convertToFormat(QImage::Format_RGB32);
  const QRegion controls = QRegion(60, 8, 600, 22) + QRegion(672, 0, 160, 50) +
                           QRegion(670, 236, 160, 110) + QRegion(807, 304, 23, 20) +
                           QRegion(670, 351, 160, 20) + QRegion(660, 600, 50, 20) +
                           QRegion(834, 2, 14, 18);  // "?"
  int abweichend = 0;
  for (int y = 0; y < bild.height(); ++y) {
    for (int x = 0; x < bild.width(); ++x) {
      if (!controls.contains(QPoint(x, y)) && foto.pixel(x, y) != bild.pixel(x, y)) ++abweichend;
    }
  }
  return abweichend;
}

}  // namespace

class TestProzess : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { anwendung_einrichten(); }
  void ohne_anzeige_verweist_auf_export();
  void bildschirmfoto_mit_kennwerten();
  void zustand_mit_ergebnissen_von_der_befehlszeile();
  void unbeaufsichtigt_hinweise_auf_stderr();
  void unbekannte_angabe();
  void version_ohne_anzeige();
  void hilfe_ohne_anzeige();
  void anzeige_laesst_sich_nicht_oeffnen();
  void befehlszeile_zuerst_geprueft();
  void zustandsoptionen_wie_der_exporter();
};

void TestProzess::ohne_anzeige_verweist_auf_export() {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) env.remove(name);
  QProcess p;
  p.setProcessEnvironment(env);
  p.start(QStringLiteral(FK_FORMKURVE), {});
  QVERIFY(p.waitForFinished(20000));
  QCOMPARE(p.exitStatus(), QProcess::NormalExit);
  QCOMPARE(p.exitCode(), 1);
  const QString fehler = QString::fromUtf8(p.readAllStandardError());
  QVERIFY2(fehler.contains("DISPLAY") && fehler.contains("formkurve-export"), qPrintable(fehler));
}

// The whole window, pixel for pixel, also with a scale factor set: QT_SCALE_FACTOR is ignored
// as the other scaling variables are (a factor below 1 showed only a corner of the picture).
void TestProzess::bildschirmfoto_mit_kennwerten() {
  for (const char* faktor : {"", "0.5", "0.75", "2"}) {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString datei = dir.filePath("fenster.png");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // A screen of 1280 × 1024 at 96 dpi: no notice stops the start.
    env.insert("QT_QPA_PLATFORM", QStringLiteral("offscreen:configfile=" FK_BILDSCHIRM_1280));
    env.remove("QT_ENABLE_HIGHDPI_SCALING");
    if (*faktor != '\0') env.insert("QT_SCALE_FACTOR", faktor);
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(FK_FORMKURVE), {"--screenshot", datei, "--click-koeff"});
    QVERIFY(p.waitForFinished(20000));
    QCOMPARE(p.exitCode(), 0);

    const QImage foto = QImage(datei).convertToFormat(QImage::Format_RGB32);
    QVERIFY2(foto.size() == QSize(1010, 713), faktor);
    test::TReferenz ref;
    ref.programm.koeff();
    QVERIFY2(abweichend_ausser_controls(foto, ref.bild()) == 0, faktor);
  }
}

// A prepared state with its results, as a lecturer puts it on a desktop shortcut: the window
// starts in the state and shows the results of the driven output.
void TestProzess::zustand_mit_ergebnissen_von_der_befehlszeile() {
  QTemporaryDir dir;
  QVERIFY(dir.isValid());
  const QString datei = dir.filePath("fenster.png");
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", QStringLiteral("offscreen:configfile=" FK_BILDSCHIRM_1280));
  QProcess p;
  p.setProcessEnvironment(env);
  p.start(QStringLiteral(FK_FORMKURVE), {"--curve", "7", "--amplitude", "0.8", "--offset=0.2",
                                         "--db", "--results", "--screenshot", datei});
  QVERIFY(p.waitForFinished(20000));
  QCOMPARE(p.exitCode(), 0);

  const QImage foto = QImage(datei).convertToFormat(QImage::Format_RGB32);
  QCOMPARE(foto.size(), QSize(1010, 713));
  test::TReferenz ref;
  ref.programm.kenn_click(6);
  TAussteuerung s;
  s.amplitude = 0.8L;
  s.offset = 0.2L;
  QVERIFY(ref.programm.aussteuerung_setzen(s));
  ref.programm.db_umschalten();
  ref.programm.koeff();
  QCOMPARE(abweichend_ausser_controls(foto, ref.bild()), 0);
}

void TestProzess::unbeaufsichtigt_hinweise_auf_stderr() {
  // The offscreen platform's own screen is 800 × 600: a box would wait for ever.
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  QProcess p;
  p.setProcessEnvironment(env);
  p.start(QStringLiteral(FK_FORMKURVE), {"--zeit-erstes-bild"});
  QVERIFY(p.waitForFinished(20000));
  QCOMPARE(p.exitCode(), 0);
  const QString fehler = QString::fromUtf8(p.readAllStandardError());
  QVERIFY2(fehler.contains(QString::fromUtf8("  +  Minimalauflösung   1024 pixel * 768 pixel \n")),
           qPrintable(fehler));
  QVERIFY(!fehler.contains('\r'));
  const QStringList zahlen = QString::fromUtf8(p.readAllStandardOutput()).trimmed().split(' ');
  QCOMPARE(zahlen.size(), 2);
  bool ok = false;
  QVERIFY(zahlen[0].toLongLong(&ok) > 0 && ok);
  QVERIFY(zahlen[1].toLongLong(&ok) > 0 && ok);
}

void TestProzess::unbekannte_angabe() {
  QProcess p;
  p.start(QStringLiteral(FK_FORMKURVE), {"--gibt-es-nicht"});
  QVERIFY(p.waitForFinished(20000));
  QCOMPARE(p.exitCode(), 2);
  QVERIFY(QString::fromUtf8(p.readAllStandardError()).contains("--gibt-es-nicht"));
}

void TestProzess::version_ohne_anzeige() {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) env.remove(name);
  QProcess p;
  p.setProcessEnvironment(env);
  p.start(QStringLiteral(FK_FORMKURVE), {"--version"});
  QVERIFY(p.waitForFinished(20000));
  QCOMPARE(p.exitCode(), 0);
  QCOMPARE(QString::fromUtf8(p.readAllStandardOutput()),
           QStringLiteral("formkurve " FK_VERSION "\n"));
  QCOMPARE(p.readAllStandardError(), QByteArray());
}

// --help lists the options, also without a display, and ends with status 0; every state option
// the window takes is in it.
void TestProzess::hilfe_ohne_anzeige() {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) env.remove(name);
  QProcess p;
  p.setProcessEnvironment(env);
  p.start(QStringLiteral(FK_FORMKURVE), {"--help"});
  QVERIFY(p.waitForFinished(20000));
  QCOMPARE(p.exitCode(), 0);
  const QString text = QString::fromUtf8(p.readAllStandardOutput());
  QVERIFY(text.startsWith("Aufruf: formkurve"));
  for (const TZustandsOption& o : zustandsoptionen()) {
    QVERIFY2(text.contains(QString::fromUtf8(o.option.data(), o.option.size()) + " "),
             o.hilfe.data());
  }
  QVERIFY(text.contains("--version "));
  QCOMPARE(p.readAllStandardError(), QByteArray());
}

// A display that is named but cannot be opened (nothing listens there): the notice for no
// display and status 1, not Qt's abort.
void TestProzess::anzeige_laesst_sich_nicht_oeffnen() {
  int nummer = 97;
  while (QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(nummer))) ++nummer;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) env.remove(name);
  env.insert("DISPLAY", QStringLiteral(":%1").arg(nummer));
  QProcess p;
  p.setProcessEnvironment(env);
  p.start(QStringLiteral(FK_FORMKURVE), {});
  QVERIFY(p.waitForFinished(20000));
  QCOMPARE(p.exitStatus(), QProcess::NormalExit);
  QCOMPARE(p.exitCode(), 1);
  const QString fehler = QString::fromUtf8(p.readAllStandardError());
  QVERIFY2(
      fehler.contains(QStringLiteral("die grafische Anzeige \":%1\" kann nicht").arg(nummer)) &&
          fehler.contains("formkurve-export --help") && !fehler.contains("Reinstalling"),
      qPrintable(fehler));
}

// The command line is checked before the display is looked for or a window opens: an empty
// --screenshot name, an unknown option beside --version, --click-koeff alone.
void TestProzess::befehlszeile_zuerst_geprueft() {
  const struct {
    QStringList argumente;
    const char* genannt;
  } faelle[] = {{{"--screenshot", ""}, "--screenshot braucht einen Dateinamen"},
                {{"--screenshot"}, "--screenshot braucht einen Dateinamen"},
                {{"--version", "--foo"}, "unbekannte Angabe \"--foo\""},
                {{"--foo\x1b[2J", "--version"}, "unbekannte Angabe \"--foo\\x1b[2J\""},
                {{"--click-koeff"}, "--click-koeff gilt nur mit --screenshot"},
                // The exporter's state options, with its wording of a bad value.
                {{"--amplitude", "0,8"},
                 "invalid value '0,8' for --amplitude (expected an amplitude from 0.05 to 1)"},
                {{"--curve=17"},
                 "invalid value '17' for --curve (expected a curve number from 1 "
                 "to 16)"},
                {{"--curve=16"},
                 "invalid value '16' for --curve: curve 16, the own characteristic, needs "
                 "--formula or --table"},
                {{"--formula", "2*x+"},
                 "invalid formula '2*x+': Zeichen 5: Operand fehlt am Ende der Formel"},
                {{"--formula", "sqrt(x)", "--amplitude", "0.5"},
                 "formula 'sqrt(x)' cannot be driven from -0.5 to 0.5: Zeichen 1: bei x = "
                 "−0.5: Wurzel aus einer negativen Zahl"},
                {{"--offset", "0.3", "--amplitude", "0.8"},
                 "invalid drive '--offset 0.3 --amplitude 0.8' (expected |offset| + amplitude "
                 "at most 1, so the input stays within -1 to 1)"},
                {{"--offset"}, "option --offset needs a value"}};
  for (const auto& fall : faelle) {
    for (const bool mit_anzeige : {false, true}) {
      QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
      for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) env.remove(name);
      if (mit_anzeige) env.insert("QT_QPA_PLATFORM", "offscreen");
      QProcess p;
      p.setProcessEnvironment(env);
      p.start(QStringLiteral(FK_FORMKURVE), fall.argumente);
      QVERIFY2(p.waitForFinished(10000), fall.genannt);
      QCOMPARE(p.exitCode(), 2);
      QCOMPARE(p.readAllStandardOutput(), QByteArray());
      const QString fehler = QString::fromUtf8(p.readAllStandardError());
      QVERIFY2(fehler == QStringLiteral("formkurve: ") + fall.genannt + "\n", qPrintable(fehler));
    }
  }
}

// Each state option's bad value from the cases the exporter's and the page's tests share: the
// window refuses it with the same message, before any display is looked for.
void TestProzess::zustandsoptionen_wie_der_exporter() {
  QFile datei(QStringLiteral(FK_ZUSTANDSOPTIONEN_FAELLE));
  QVERIFY(datei.open(QIODevice::ReadOnly));
  const QJsonArray faelle = QJsonDocument::fromJson(datei.readAll()).object()["optionen"].toArray();
  int geprueft = 0;
  for (const QJsonValue wert : faelle) {
    const QJsonObject fall = wert.toObject();
    if (!fall.contains("schlecht")) continue;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) env.remove(name);
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(FK_FORMKURVE), {fall["option"].toString(), fall["schlecht"].toString()});
    QVERIFY(p.waitForFinished(10000));
    QCOMPARE(p.exitCode(), 2);
    QCOMPARE(QString::fromUtf8(p.readAllStandardError()),
             "formkurve: " + fall["meldung"].toString() + "\n");
    ++geprueft;
  }
  QVERIFY(geprueft >= 5);
}

QTEST_MAIN(TestProzess)
#include "tst_prozess.moc"
