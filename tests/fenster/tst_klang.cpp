// The context menu's sounds: "Eingang anhören" and "Ausgang anhören" from the menu and from
// their shortcuts play the synthesis of the current input or output, and leave the picture as
// it was; without an audio output there is one notice and nothing else.

#include <QAction>
#include <QApplication>
#include <QAudioDevice>
#include <QContextMenuEvent>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QMediaDevices>
#include <QMenu>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ausgabe/klang_ausgabe.h"
#include "fenster/anwendung.h"
#include "fenster/aussteuerung_tafel.h"
#include "fenster/klang_aktionen.h"
#include "fenster/klang_spieler.h"
#include "hilfen.h"
#include "klang/klang.h"
#include "klang/referenz_klang.h"
#include "klang/wav_lesen.h"

using namespace fk;

namespace {

using TPcm = std::vector<std::int16_t>;

// A window whose sounds and notices are only recorded. With `mit_seam` false the real
// player is used.
struct TKlangProbe {
  std::vector<TPcm> klaenge;
  std::vector<std::string> hinweise;
  bool geraet = true;  // what the recorded audio output answers
  std::unique_ptr<TForm1> form;

  explicit TKlangProbe(bool mit_seam = true) {
    TFensterUmgebung u;
    u.bildschirm = [] { return test::normaler_bildschirm(); };
    u.hinweis = [this](std::string_view text) { hinweise.emplace_back(text); };
    if (mit_seam) {
      u.klang = [this](std::span<const std::int16_t> pcm) {
        if (geraet) klaenge.emplace_back(pcm.begin(), pcm.end());
        return geraet;
      };
    }
    form = std::make_unique<TForm1>(std::move(u));
    form->create_form();
  }
};

QAction* aktion(TForm1& f, std::string_view text) {
  for (QAction* a : f.actions()) {
    if (a->text() == QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))) return a;
  }
  return nullptr;
}

TKlangParameter fenster_parameter() {
  TKlangParameter p;
  p.sekunden = klang_sekunden_fenster;
  return p;
}

// The samples formkurve-export --wav writes for its options; empty where it fails.
TPcm exporter_wav(QStringList optionen) {
  QTemporaryDir ordner;
  const QString datei = ordner.filePath(QStringLiteral("k.wav"));
  optionen << QStringLiteral("--wav") << datei;
  QProcess exporter;
  exporter.start(QStringLiteral(FK_EXPORTER), optionen);
  if (!exporter.waitForFinished(60000) || exporter.exitCode() != 0) return {};
  return test::wav_datei_lesen(datei.toStdString()).pcm;
}

}  // namespace

class TestKlang : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { anwendung_einrichten(); }

  void kontextmenue_und_tastenkuerzel();
  void tasten_spielen_eingang_und_ausgang_der_gewaehlten_kurve();
  void tasten_wirken_auch_im_eingabefeld();
  void kontextmenue_spielt_den_ausgang();
  void ausgesteuert_spielen_beide_den_getriebenen_klang();
  void ohne_audiogeraet_ein_hinweis();
  void echter_spieler_ohne_audiogeraet();
};

void TestKlang::kontextmenue_und_tastenkuerzel() {
  TKlangProbe probe;
  TForm1& f = *probe.form;
  QCOMPARE(f.contextMenuPolicy(), Qt::ActionsContextMenu);
  QAction* eingang = aktion(f, text_eingang_anhoeren);
  QAction* ausgang = aktion(f, text_ausgang_anhoeren);
  QVERIFY(eingang != nullptr);
  QVERIFY(ausgang != nullptr);
  QCOMPARE(eingang->shortcut(), QKeySequence(QStringLiteral("Ctrl+1")));
  QCOMPARE(ausgang->shortcut(), QKeySequence(QStringLiteral("Ctrl+2")));
  // No two of the window's actions share a key, and none takes copy, save or select-all.
  const QKeySequence vergeben[] = {QKeySequence::Copy, QKeySequence::Save, QKeySequence::SelectAll};
  const QList<QAction*> alle = f.actions();
  for (qsizetype i = 0; i < alle.size(); ++i) {
    for (qsizetype j = i + 1; j < alle.size(); ++j) {
      QVERIFY(alle[i]->shortcut().isEmpty() || alle[i]->shortcut() != alle[j]->shortcut());
    }
  }
  for (const QKeySequence& k : vergeben) {
    QVERIFY(eingang->shortcut() != k);
    QVERIFY(ausgang->shortcut() != k);
  }
}

void TestKlang::tasten_spielen_eingang_und_ausgang_der_gewaehlten_kurve() {
  TKlangProbe probe;
  TForm1& f = *probe.form;
  QVERIFY(QTest::qWaitForWindowActive(&f));
  // Curve 5 with the cosine input, results shown.
  f.CB_kenn->setFocus();
  for (int i = 0; i < 4; ++i) QTest::keyClick(f.CB_kenn, Qt::Key_Down);
  QCOMPARE(f.programm().zustand().kurve_nr, 5);
  test::radio_klicken(f.rg_x_item(1));
  QCOMPARE(f.programm().eingang(), Eingang::kosinus);
  QTest::mouseClick(f.B_kenn, Qt::LeftButton);
  const QImage vorher = f.bild();

  QTest::keyClick(&f, Qt::Key_1, Qt::ControlModifier);
  QTest::keyClick(&f, Qt::Key_2, Qt::ControlModifier);
  QCOMPARE(probe.klaenge.size(), std::size_t{2});
  const TPcm eingang = eingang_klang(Eingang::kosinus, fenster_parameter());
  const TPcm ausgang = ausgang_klang(5, Eingang::kosinus, fenster_parameter());
  QCOMPARE(probe.klaenge[0].size(), std::size_t{88200});
  QVERIFY(probe.klaenge[0] == eingang);
  QVERIFY(probe.klaenge[1] == ausgang);
  QVERIFY(eingang != eingang_klang(Eingang::sinus, fenster_parameter()));
  QVERIFY(probe.hinweise.empty());
  // Nothing drawn: the picture with its results stays, and the window still shows it.
  QCOMPARE(f.bild(), vorher);
  QVERIFY(test::zeigt_bild(f));
}

// Ctrl+1 is no editing key, so it works while the curve selector's edit field has the focus.
void TestKlang::tasten_wirken_auch_im_eingabefeld() {
  TKlangProbe probe;
  TForm1& f = *probe.form;
  QVERIFY(QTest::qWaitForWindowActive(&f));
  f.CB_kenn->lineEdit()->setFocus();
  QTest::keyClick(f.CB_kenn->lineEdit(), Qt::Key_1, Qt::ControlModifier);
  QTest::keyClick(f.CB_kenn->lineEdit(), Qt::Key_2, Qt::ControlModifier);
  QCOMPARE(probe.klaenge.size(), std::size_t{2});
  QVERIFY(probe.klaenge[0] == eingang_klang(Eingang::sinus, fenster_parameter()));
  QVERIFY(probe.klaenge[1] == ausgang_klang(1, Eingang::sinus, fenster_parameter()));
}

// A right click on the picture opens the menu with the two entries; a click on one plays it.
void TestKlang::kontextmenue_spielt_den_ausgang() {
  TKlangProbe probe;
  TForm1& f = *probe.form;
  QVERIFY(QTest::qWaitForWindowExposed(&f));
  f.programm().kenn_click(11);  // curve 12, x^4: no fundamental, harmonics 2 and 4 only
  const QImage vorher = f.bild();
  QStringList eintraege;
  QTimer::singleShot(0, &f, [&] {
    auto* menue = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (menue == nullptr) return;
    for (QAction* a : menue->actions()) eintraege << a->text();
    QAction* ausgang = aktion(f, text_ausgang_anhoeren);
    QTest::mouseClick(menue, Qt::LeftButton, {}, menue->actionGeometry(ausgang).center());
  });
  const QPoint stelle(500, 500);
  QContextMenuEvent rechtsklick(QContextMenuEvent::Mouse, stelle, f.mapToGlobal(stelle));
  QApplication::sendEvent(&f, &rechtsklick);
  QVERIFY(eintraege.contains(QStringLiteral("Eingang anhören")));
  QVERIFY(eintraege.contains(QStringLiteral("Ausgang anhören")));
  QCOMPARE(probe.klaenge.size(), std::size_t{1});
  QVERIFY(probe.klaenge[0] == ausgang_klang(12, Eingang::sinus, fenster_parameter()));
  QCOMPARE(f.bild(), vorher);
}

// Curve 7 driven with A = 0.8 around B = 0.2 from the drive panel: the output is the
// exporter's sound of the same state, the input its AC component 0.8·sin or 0.8·cos, written out in
// the test (within one step of rounding).
void TestKlang::ausgesteuert_spielen_beide_den_getriebenen_klang() {
  TKlangProbe probe;
  TForm1& f = *probe.form;
  QVERIFY(QTest::qWaitForWindowActive(&f));
  f.CB_kenn->setFocus();
  for (int i = 0; i < 6; ++i) QTest::keyClick(f.CB_kenn, Qt::Key_Down);
  QCOMPARE(f.programm().zustand().kurve_nr, 7);
  f.B_aussteuerung->click();
  f.aussteuerungs_tafel()->amplitude_feld->setValue(0.8);
  f.aussteuerungs_tafel()->offset_feld->setValue(0.2);
  QCOMPARE(f.programm().aussteuerung().amplitude, 0.80L);
  QCOMPARE(f.programm().aussteuerung().offset, 0.20L);
  for (const bool kosinus : {false, true}) {
    test::radio_klicken(f.rg_x_item(kosinus ? 1 : 0));
    probe.klaenge.clear();
    aktion(f, text_eingang_anhoeren)->trigger();
    aktion(f, text_ausgang_anhoeren)->trigger();
    QCOMPARE(probe.klaenge.size(), std::size_t{2});
    const TPcm eingang = test::referenz_eingang(!kosinus, 0.8L, 220, 88200);
    QVERIFY(test::groesste_abweichung(probe.klaenge[0], eingang) <= 1);
    const TPcm ausgang = exporter_wav(
        {"--curve", "7", "--input", kosinus ? "cos" : "sin", "--amplitude", "0.8", "--offset",
         "0.2", "--seconds", QString::number(static_cast<double>(klang_sekunden_fenster))});
    QCOMPARE(ausgang.size(), std::size_t{88200});
    QVERIFY(probe.klaenge[1] == ausgang);
  }
  QVERIFY(probe.hinweise.empty());
}

void TestKlang::ohne_audiogeraet_ein_hinweis() {
  TKlangProbe probe;
  probe.geraet = false;
  TForm1& f = *probe.form;
  const QImage vorher = f.bild();
  aktion(f, text_eingang_anhoeren)->trigger();
  QCOMPARE(probe.hinweise.size(), std::size_t{1});
  QCOMPARE(probe.hinweise[0], std::string(hinweis_kein_klang));
  aktion(f, text_ausgang_anhoeren)->trigger();
  QCOMPARE(probe.hinweise.size(), std::size_t{2});
  QCOMPARE(probe.hinweise[1], std::string(hinweis_kein_klang));
  QVERIFY(probe.klaenge.empty());
  QCOMPARE(f.bild(), vorher);
}

// Qt Multimedia itself, where there is no audio device (a server, CI).
void TestKlang::echter_spieler_ohne_audiogeraet() {
  if (!QMediaDevices::defaultAudioOutput().isNull()) {
    QSKIP("this machine has an audio output; the notice needs one without");
  }
  TKlangProbe probe(false);
  TForm1& f = *probe.form;
  const QImage vorher = f.bild();
  aktion(f, text_ausgang_anhoeren)->trigger();
  QCOMPARE(probe.hinweise.size(), std::size_t{1});
  QCOMPARE(probe.hinweise[0], std::string(hinweis_kein_klang));
  QCOMPARE(f.bild(), vorher);
}

QTEST_MAIN(TestKlang)
#include "tst_klang.moc"
