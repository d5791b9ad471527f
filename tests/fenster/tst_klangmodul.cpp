// The sound plug-in is loaded at the first sound, not at start: this test program links no Qt
// Multimedia, so the library is in the process only once the window has loaded its plug-in.
// A missing plug-in gives its own notice and loads nothing.

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <string>

#include "fenster/anwendung.h"
#include "fenster/klang_aktionen.h"
#include "fenster/klang_spieler.h"
#include "hilfen.h"

using namespace fk;

namespace {

// True when a Qt Multimedia library is mapped into this process.
bool multimedia_geladen() {
  QFile karte(QStringLiteral("/proc/self/maps"));
  if (!karte.open(QIODevice::ReadOnly)) qFatal("cannot read /proc/self/maps");
  return karte.readAll().contains("libQt6Multimedia");
}

// "Eingang anhören" on a fresh window with the real player; the notices it gave.
std::vector<std::string> eingang_anhoeren() {
  test::TFensterProbe probe;
  probe.form->create_form();
  for (QAction* a : probe.form->actions()) {
    if (a->text() == QString::fromUtf8(text_eingang_anhoeren.data(),
                                       static_cast<qsizetype>(text_eingang_anhoeren.size()))) {
      a->trigger();
    }
  }
  return probe.hinweise;
}

}  // namespace

class TestKlangModul : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { anwendung_einrichten(); }

  void erst_der_erste_klang_laedt_qt_multimedia() {
    // The window is up and has drawn; nothing of Qt Multimedia yet.
    test::TFensterProbe probe;
    probe.form->create_form();
    QVERIFY(!multimedia_geladen());

    // Without the plug-in anywhere on the library paths: its own notice, and still nothing.
    const QStringList pfade = QCoreApplication::libraryPaths();
    QTemporaryDir leer;
    QVERIFY(leer.isValid());
    QCoreApplication::setLibraryPaths({leer.path()});
    const std::vector<std::string> ohne_modul = eingang_anhoeren();
    QCOMPARE(ohne_modul.size(), std::size_t{1});
    QCOMPARE(ohne_modul[0], std::string(hinweis_kein_klangmodul));
    QVERIFY(!multimedia_geladen());

    // With it: loaded at this sound. Without an audio device (a server, CI) the device's
    // notice, with one none.
    QCoreApplication::setLibraryPaths(pfade);
    const std::vector<std::string> mit_modul = eingang_anhoeren();
    QVERIFY(multimedia_geladen());
    QVERIFY(mit_modul.empty() || mit_modul == std::vector{std::string(hinweis_kein_klang)});
  }
};

QTEST_MAIN(TestKlangModul)
#include "tst_klangmodul.moc"
