// The formkurve executable as a whole: without a display, and with the developer option
// that saves what the screen shows.

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

#include "app/fenster/anwendung.h"
#include "hilfen.h"

using namespace fk;

class TestProzess : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { anwendung_einrichten(); }
  void ohne_anzeige_verweist_auf_export();
  void bildschirmfoto_mit_kennwerten();
  void unbeaufsichtigt_hinweise_auf_stderr();
  void unbekannte_angabe();
  void version_ohne_anzeige();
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

void TestProzess::bildschirmfoto_mit_kennwerten() {
  QTemporaryDir dir;
  QVERIFY(dir.isValid());
  const QString datei = dir.filePath("fenster.png");
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // A screen of 1280 × 1024 at 96 dpi: no notice stops the start.
  env.insert("QT_QPA_PLATFORM", QStringLiteral("offscreen:configfile=" FK_BILDSCHIRM_1280));
  QProcess p;
  p.setProcessEnvironment(env);
  p.start(QStringLiteral(FK_FORMKURVE), {"--screenshot", datei, "--click-koeff"});
  QVERIFY(p.waitForFinished(20000));
  QCOMPARE(p.exitCode(), 0);

  const QImage foto = QImage(datei).convertToFormat(QImage::Format_RGB32);
  QCOMPARE(foto.size(), QSize(1010, 713));
  test::TReferenz ref;
  ref.programm.koeff();
  const QImage bild = ref.bild().convertToFormat(QImage::Format_RGB32);
  // Outside the controls (combo box, radio group, buttons) the screen shows the picture.
  const QRegion controls = QRegion(60, 8, 600, 22) + QRegion(672, 0, 160, 50) +
                           QRegion(670, 236, 160, 110) + QRegion(807, 304, 23, 20);
  int abweichend = 0;
  for (int y = 0; y < bild.height(); ++y) {
    for (int x = 0; x < bild.width(); ++x) {
      if (!controls.contains(QPoint(x, y)) && foto.pixel(x, y) != bild.pixel(x, y)) ++abweichend;
    }
  }
  QCOMPARE(abweichend, 0);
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

QTEST_MAIN(TestProzess)
#include "tst_prozess.moc"
