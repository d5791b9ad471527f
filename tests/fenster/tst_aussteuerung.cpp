// The drive panel of "Aussteuerung …" and the window's start state from its command line.
#include <QApplication>
#include <QDoubleSpinBox>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>

#include "app/startzustand.h"
#include "app/tafel_platz.h"
#include "app/zustandsoptionen.h"
#include "fenster/aussteuerung_tafel.h"
#include "hilfen.h"

namespace fk {

using test::TFensterProbe;
using test::TReferenz;

class TestAussteuerung : public QObject {
  Q_OBJECT

 private slots:
  void knopf_oeffnet_die_tafel_ohne_modus();
  void grenzen_halten_den_regler_an();
  void ziehen_zeigt_bild_und_ergebnisse();
  void mit_der_maus_gezogen();
  void standard_knopf_gibt_das_startbild();
  void befehlszeile_startet_im_zustand();
  void enter_im_feld_nimmt_die_zahl();
  void schritte_aus_der_tabelle();
  void tafel_verdeckt_keine_diagramme();
  void tafel_laesst_sich_ziehen();
};

namespace {

TAussteuerung drive(long double a, long double b) {
  TAussteuerung s;
  s.amplitude = a;
  s.offset = b;
  return s;
}

// The window with the curve of selector item `item` and its results shown, and the drive
// panel opened.
TAussteuerungsTafel* tafel_mit_ergebnissen(TForm1& f, int item) {
  f.create_form();
  f.CB_kenn->setCurrentIndex(item);
  QMetaObject::invokeMethod(f.CB_kenn, "activated", Q_ARG(int, item));
  f.B_kenn->click();
  f.B_aussteuerung->click();
  return f.aussteuerungs_tafel();
}

// Types `text` into `w` key by key, as the keyboard would: each character a key press with
// that text (QTest::keyClicks sends Latin-1 only, and the minus sign "−" is not).
void tippen(QWidget* w, const QString& text) {
  for (const QChar c : text) {
    const int taste = c.unicode() < 0x80 ? QChar(c).toUpper().unicode() : int(Qt::Key_unknown);
    QKeyEvent druck(QEvent::KeyPress, taste, Qt::NoModifier, QString(c));
    QKeyEvent los(QEvent::KeyRelease, taste, Qt::NoModifier, QString(c));
    QApplication::sendEvent(w, &druck);
    QApplication::sendEvent(w, &los);
  }
}

// The field's text replaced by `text`, then Enter.
void eingeben(QDoubleSpinBox* feld, const QString& text) {
  feld->setFocus();
  feld->selectAll();
  tippen(feld, text);
  QTest::keyClick(feld, Qt::Key_Return);
}

}  // namespace

// The button sits below "Programm beenden"; the panel it opens leaves the window usable.
void TestAussteuerung::knopf_oeffnet_die_tafel_ohne_modus() {
  TFensterProbe p;
  TForm1& f = *p.form;
  f.create_form();
  QVERIFY(f.B_aussteuerung != nullptr);
  QCOMPARE(f.B_aussteuerung->text(), QString::fromUtf8("Aussteuerung …"));
  QVERIFY(f.B_aussteuerung->geometry().top() >= f.Bende->geometry().bottom());
  TAussteuerungsTafel* t = f.aussteuerungs_tafel();
  QVERIFY(!t->isVisible());
  QTest::mouseClick(f.B_aussteuerung, Qt::LeftButton);
  QVERIFY(t->isVisible());
  QVERIFY(!t->isModal());
  QCOMPARE(t->amplitude_feld->value(), 1.0);
  QCOMPARE(t->offset_feld->value(), 0.0);
  // A point, not the locale's comma.
  QCOMPARE(t->amplitude_feld->text(), QStringLiteral("1.00"));
  // The window still takes clicks while the panel is open.
  f.B_invertieren->click();
  QVERIFY(f.programm().zustand().invertiert);
  QVERIFY(t->isVisible());
}

// |B| + A <= 1: the value being moved stops at the limit, the other never moves.
void TestAussteuerung::grenzen_halten_den_regler_an() {
  TFensterProbe p;
  TForm1& f = *p.form;
  f.create_form();
  TAussteuerungsTafel* t = f.aussteuerungs_tafel();
  f.B_aussteuerung->click();
  // At A = 1 the offset cannot move at all.
  t->offset_regler->setValue(30);
  QCOMPARE(t->offset_regler->value(), 0);
  QCOMPARE(f.programm().aussteuerung().offset, 0.0L);
  t->amplitude_regler->setValue(70);
  t->offset_regler->setValue(50);  // stops at 0.30
  QCOMPARE(t->offset_regler->value(), 30);
  QCOMPARE(t->offset_feld->value(), 0.30);
  QCOMPARE(t->amplitude_regler->value(), 70);
  QCOMPARE(f.programm().aussteuerung().offset, 0.30L);
  QCOMPARE(f.programm().aussteuerung().amplitude, 0.70L);
  t->amplitude_feld->setValue(0.95);  // stops at 0.70
  QCOMPARE(t->amplitude_feld->value(), 0.70);
  QCOMPARE(t->amplitude_regler->value(), 70);
  t->offset_regler->setValue(-95);  // stops at −0.30
  QCOMPARE(t->offset_regler->value(), -30);
  t->amplitude_regler->setValue(1);  // the slider's own minimum, 0.05
  QCOMPARE(t->amplitude_regler->value(), 5);
  t->offset_feld->setValue(-0.95);  // ±0.95 at most
  QCOMPARE(t->offset_feld->value(), -0.95);
  QCOMPARE(f.programm().aussteuerung().offset, -0.95L);
  // With the keyboard: one step right on the amplitude slider is refused at the limit.
  t->amplitude_regler->setFocus();
  QTest::keyClick(t->amplitude_regler, Qt::Key_Right);
  QCOMPARE(t->amplitude_regler->value(), 5);
  t->offset_regler->setFocus();
  QTest::keyClick(t->offset_regler, Qt::Key_Right);
  QCOMPARE(t->offset_regler->value(), -94);
}

// Each step of a drag redraws; the results, once shown, are shown again for the new drive.
void TestAussteuerung::ziehen_zeigt_bild_und_ergebnisse() {
  TFensterProbe p;
  TForm1& f = *p.form;
  TAussteuerungsTafel* t = tafel_mit_ergebnissen(f, 14);
  for (int a = 99; a >= 80; --a) t->amplitude_regler->setValue(a);
  for (int b = 1; b <= 20; ++b) t->offset_regler->setValue(b);
  TReferenz ref;
  ref.programm.kenn_click(14);
  ref.programm.aussteuerung_setzen(drive(0.8L, 0.2L));
  ref.programm.koeff();
  QVERIFY(f.bild() == ref.bild());
  QVERIFY(test::zeigt_bild(f));
  QCOMPARE(f.rg_x_item(0)->text(), QString::fromUtf8("u = 0.20 V + 0.80 V · sin"));
  // The items are readable whole, and the selector stays left of the coefficient table's
  // title (x = 850), which the results show beside it.
  QVERIFY(f.rg_x_item(0)->width() >= f.rg_x_item(0)->sizeHint().width());
  QVERIFY(f.rg_x->geometry().right() < 850);
}

// The amplitude's slider dragged with the mouse, as a student does: the handle is pressed,
// moved left with the button held and let go. Every move that changes the value redraws the
// picture with the results for that drive at once, not only at the release.
void TestAussteuerung::mit_der_maus_gezogen() {
  TFensterProbe p;
  TForm1& f = *p.form;
  TAussteuerungsTafel* t = tafel_mit_ergebnissen(f, 6);
  QSlider* r = t->amplitude_regler;
  QVERIFY(QTest::qWaitForWindowExposed(r->window()));
  QStyleOptionSlider opt;
  opt.initFrom(r);
  opt.orientation = r->orientation();
  opt.minimum = r->minimum();
  opt.maximum = r->maximum();
  opt.sliderPosition = r->sliderPosition();
  opt.sliderValue = r->value();
  const QPoint griff =
      r->style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderHandle, r).center();
  auto senden = [r](QEvent::Type art, QPoint wo, Qt::MouseButtons tasten) {
    QMouseEvent e(art, wo, r->mapToGlobal(wo), Qt::LeftButton, tasten, Qt::NoModifier);
    QApplication::sendEvent(r, &e);
  };
  senden(QEvent::MouseButtonPress, griff, Qt::LeftButton);
  int schritte = 0;
  int vorher = r->value();
  for (int dx = 3; dx <= 60; dx += 3) {
    senden(QEvent::MouseMove, griff - QPoint(dx, 0), Qt::LeftButton);
    if (r->value() == vorher) continue;
    vorher = r->value();
    ++schritte;
    TReferenz ref;
    ref.programm.kenn_click(6);
    ref.programm.aussteuerung_setzen(drive(vorher / 100.0L, 0));
    ref.programm.koeff();
    QVERIFY2(f.bild() == ref.bild(), qPrintable(QString::number(vorher)));
  }
  senden(QEvent::MouseButtonRelease, griff - QPoint(60, 0), Qt::NoButton);
  QVERIFY(schritte >= 3);
  QVERIFY(r->value() < 100);
  QVERIFY(test::zeigt_bild(f));
}

void TestAussteuerung::standard_knopf_gibt_das_startbild() {
  TFensterProbe p;
  TForm1& f = *p.form;
  f.create_form();
  const QImage start = f.bild();
  const QRect gruppe = f.rg_x->geometry();
  f.B_aussteuerung->click();
  TAussteuerungsTafel* t = f.aussteuerungs_tafel();
  t->amplitude_feld->setValue(0.5);
  t->offset_feld->setValue(-0.25);
  QVERIFY(f.bild() != start);
  t->standard_knopf->click();
  QCOMPARE(t->amplitude_regler->value(), 100);
  QCOMPARE(t->offset_regler->value(), 0);
  QVERIFY(f.programm().aussteuerung().ist_standard());
  QVERIFY(f.bild() == start);
  QCOMPARE(f.rg_x->geometry(), gruppe);
  QCOMPARE(f.rg_x_item(1)->text(), QString::fromUtf8("u ( t ) = 1 V · cos ( w1 · t )"));
}

// The exporter's state options: the window starts in the state their clicks make, and its
// picture is the exporter's for the same options.
void TestAussteuerung::befehlszeile_startet_im_zustand() {
  TStartZustand z;
  for (const auto& [name, wert] :
       std::vector<std::pair<std::string, std::string>>{{"--curve", "7"},
                                                        {"--input", "cos"},
                                                        {"--amplitude", "0.8"},
                                                        {"--offset", "0.2"},
                                                        {"--xy", ""},
                                                        {"--invert", ""}}) {
    QCOMPARE(zustandsoption_setzen(z, name, wert), std::string());
  }
  TFensterProbe p;
  TForm1& f = *p.form;
  f.startzustand_setzen(z);
  f.create_form();
  TReferenz ref;
  ref.programm.kenn_click(6);
  ref.programm.x_click(1);
  ref.programm.aussteuerung_setzen(drive(0.8L, 0.2L));
  ref.programm.B_xyClick();
  ref.programm.invertieren_click();
  QVERIFY(f.bild() == ref.bild());
  QCOMPARE(f.CB_kenn->currentIndex(), 6);
  QVERIFY(f.rg_x_item(1)->isChecked());
  QCOMPARE(f.rg_x_item(1)->text(), QString::fromUtf8("x = 0.20 + 0.80 · cos"));
  // The recording holds the last redraw only, as the exporter's operations do.
  QCOMPARE(f.bild_operationen().front().art, TOperation::Art::rechteck);
  f.B_aussteuerung->click();
  QCOMPARE(f.aussteuerungs_tafel()->amplitude_regler->value(), 80);
  QCOMPARE(f.aussteuerungs_tafel()->offset_regler->value(), 20);
}

// Enter in a number field applies the number typed; it never presses "Standard: A = 1, B = 0"
// behind the user's back, with the panel shown and the focus in the field, in either field.
void TestAussteuerung::enter_im_feld_nimmt_die_zahl() {
  TFensterProbe p;
  TForm1& f = *p.form;
  f.create_form();
  f.B_aussteuerung->click();
  TAussteuerungsTafel* t = f.aussteuerungs_tafel();
  QVERIFY(t->isVisible());
  int standard_geklickt = 0;
  connect(t->standard_knopf, &QPushButton::clicked, [&] { ++standard_geklickt; });
  eingeben(t->amplitude_feld, QStringLiteral("0.8"));
  QCOMPARE(f.programm().aussteuerung().amplitude, 0.80L);
  eingeben(t->offset_feld, QStringLiteral("0.20"));
  QCOMPARE(f.programm().aussteuerung().offset, 0.20L);
  QCOMPARE(f.programm().aussteuerung().amplitude, 0.80L);
  QCOMPARE(t->offset_feld->text(), QStringLiteral("0.20"));
  // Enter again on the same number changes nothing either.
  QTest::keyClick(t->offset_feld, Qt::Key_Enter, Qt::KeypadModifier);
  QCOMPARE(f.programm().aussteuerung().offset, 0.20L);
  QCOMPARE(standard_geklickt, 0);
  QVERIFY(t->isVisible());
  QCOMPARE(f.rg_x_item(0)->text(), QString::fromUtf8("u = 0.20 V + 0.80 V · sin"));
}

// The shared table of step sequences (also run by the page's tests and on the runner), through
// the panel's sliders, its fields typed into with Enter, and its button.
void TestAussteuerung::schritte_aus_der_tabelle() {
  QFile datei(QStringLiteral(FK_AUSSTEUERUNG_SCHRITTE));
  QVERIFY(datei.open(QIODevice::ReadOnly));
  const QJsonArray folgen = QJsonDocument::fromJson(datei.readAll()).object()["folgen"].toArray();
  QVERIFY(!folgen.isEmpty());
  for (const QJsonValue folge_wert : folgen) {
    const QJsonObject folge = folge_wert.toObject();
    const QString name = folge["name"].toString();
    TStartZustand z;
    const QJsonArray optionen = folge["optionen"].toArray();
    for (qsizetype i = 0; i + 1 < optionen.size(); i += 2) {
      QCOMPARE(zustandsoption_setzen(z, optionen[i].toString().toStdString(),
                                     optionen[i + 1].toString().toStdString()),
               std::string());
    }
    QCOMPARE(startzustand_pruefen(z), std::string());
    TFensterProbe p;
    TForm1& f = *p.form;
    f.startzustand_setzen(z);
    f.create_form();
    f.B_aussteuerung->click();
    TAussteuerungsTafel* t = f.aussteuerungs_tafel();
    int nr = 0;
    for (const QJsonValue schritt_wert : folge["schritte"].toArray()) {
      const QJsonObject s = schritt_wert.toObject();
      const QString wo = name + QStringLiteral(", step ") + QString::number(++nr);
      const bool a = s["wert"].toString() == QStringLiteral("A");
      if (s.contains("standard")) {
        QTest::mouseClick(t->standard_knopf, Qt::LeftButton);
      } else if (s.contains("regler")) {
        (a ? t->amplitude_regler : t->offset_regler)->setValue(s["regler"].toInt());
      } else {
        eingeben(a ? t->amplitude_feld : t->offset_feld, s["feld"].toString());
      }
      const int soll_a = s["soll"].toArray()[0].toInt();
      const int soll_b = s["soll"].toArray()[1].toInt();
      QVERIFY2(t->amplitude_regler->value() == soll_a, qPrintable(wo));
      QVERIFY2(t->offset_regler->value() == soll_b, qPrintable(wo));
      QVERIFY2(t->amplitude_feld->text() == QString::number(soll_a / 100.0, 'f', 2),
               qPrintable(wo));
      QVERIFY2(t->offset_feld->text() == QString::number(soll_b / 100.0, 'f', 2), qPrintable(wo));
      QVERIFY2(f.programm().aussteuerung().amplitude == soll_a / 100.0L, qPrintable(wo));
      QVERIFY2(f.programm().aussteuerung().offset == soll_b / 100.0L, qPrintable(wo));
      const QString grund = s["grund"].toString();
      QVERIFY2(t->grund->text() == grund, qPrintable(wo + ": " + t->grund->text()));
      QVERIFY2(t->grund->isVisible() == !grund.isEmpty(), qPrintable(wo));
    }
  }
}

}  // namespace fk

namespace fk {

// On a screen with room beside the window (1280 × 1024, 1366 × 768, 1920 × 1080; the window at
// the screen's top left, and centred where that leaves room), the panel opens beside the window
// and hides none of the diagrams the drive changes, and stays on the screen.
void TestAussteuerung::tafel_verdeckt_keine_diagramme() {
  const QRect schirm = QGuiApplication::primaryScreen()->availableGeometry();
  if (schirm.width() < 1280) QSKIP("the screen is too small for the panel beside the window");
  for (const bool mitte : {false, true}) {
    TFensterProbe p;
    TForm1& f = *p.form;
    f.create_form();
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    f.move(mitte ? schirm.center() - QPoint(f.width() / 2, f.height() / 2) : schirm.topLeft());
    f.B_kenn->click();
    QTest::mouseClick(f.B_aussteuerung, Qt::LeftButton);
    TAussteuerungsTafel* t = f.aussteuerungs_tafel();
    QVERIFY(t->isVisible());
    const QRect tafel = t->frameGeometry();
    const bool platz = schirm.right() - f.frameGeometry().right() >= tafel.width() + 8 ||
                       schirm.bottom() - f.frameGeometry().bottom() >= tafel.height() + 8 ||
                       f.frameGeometry().left() - schirm.left() >= tafel.width() + 8;
    if (mitte && !platz) continue;  // centred on 1366 × 768: no room at either side
    QVERIFY2(platz, "no room beside the window on this screen");
    QVERIFY2(schirm.contains(tafel), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                    .arg(tafel.x())
                                                    .arg(tafel.y())
                                                    .arg(tafel.width())
                                                    .arg(tafel.height())));
    QVERIFY(!tafel.intersects(f.frameGeometry()));
    for (const TOrt& d : aussteuerung_diagramme) {
      const QRect r(f.mapToGlobal(QPoint(d.links, d.oben)), QSize(d.breite, d.hoehe));
      QVERIFY(!tafel.intersects(r));
    }
  }
}

// Dragged by its ground it follows the mouse, stays on the screen, and opens again where the
// user left it.
void TestAussteuerung::tafel_laesst_sich_ziehen() {
  TFensterProbe p;
  TForm1& f = *p.form;
  f.create_form();
  f.show();
  QVERIFY(QTest::qWaitForWindowExposed(&f));
  QTest::mouseClick(f.B_aussteuerung, Qt::LeftButton);
  TAussteuerungsTafel* t = f.aussteuerungs_tafel();
  QVERIFY(QTest::qWaitForWindowExposed(t));
  QVERIFY(!t->vom_nutzer_bewegt());
  const QRect schirm = t->screen()->availableGeometry();
  // Somewhere in the screen's middle first, so that a move of 40 to each side fits.
  t->move(schirm.center() - QPoint(t->width() / 2, t->height() / 2));
  const QPoint vorher = t->frameGeometry().topLeft();
  const QPoint griff(3, 3);  // the panel's margin, no control there
  QVERIFY(t->childAt(griff) == nullptr);
  auto senden = [t](QEvent::Type art, QPoint wo, Qt::MouseButtons tasten) {
    QMouseEvent e(art, QPointF(wo), QPointF(t->mapToGlobal(wo)), Qt::LeftButton, tasten,
                  Qt::NoModifier);
    QApplication::sendEvent(t, &e);
  };
  senden(QEvent::MouseButtonPress, griff, Qt::LeftButton);
  senden(QEvent::MouseMove, griff + QPoint(-40, 30), Qt::LeftButton);
  senden(QEvent::MouseButtonRelease, griff + QPoint(-40, 30), Qt::NoButton);
  QCOMPARE(t->frameGeometry().topLeft(), vorher + QPoint(-40, 30));
  QVERIFY(t->vom_nutzer_bewegt());
  // Far beyond the screen's corner: held at it.
  senden(QEvent::MouseButtonPress, griff, Qt::LeftButton);
  senden(QEvent::MouseMove, griff + QPoint(100000, 100000), Qt::LeftButton);
  senden(QEvent::MouseButtonRelease, griff, Qt::NoButton);
  QCOMPARE(t->frameGeometry().bottomRight(), schirm.bottomRight());
  const QPoint gezogen = t->frameGeometry().topLeft();
  t->close();
  QTest::mouseClick(f.B_aussteuerung, Qt::LeftButton);
  QVERIFY(t->isVisible());
  QCOMPARE(t->frameGeometry().topLeft(), gezogen);
}

}  // namespace fk

QTEST_MAIN(fk::TestAussteuerung)
#include "tst_aussteuerung.moc"
