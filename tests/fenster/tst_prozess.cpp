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
  void unbekannte_angabe();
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

void TestProzess::unbekannte_angabe() {
  QProcess p;
  p.start(QStringLiteral(FK_FORMKURVE), {"--gibt-es-nicht"});
  QVERIFY(p.waitForFinished(20000));
  QCOMPARE(p.exitCode(), 2);
  QVERIFY(QString::fromUtf8(p.readAllStandardError()).contains("--gibt-es-nicht"));
}

QTEST_MAIN(TestProzess)
#include "tst_prozess.moc"
