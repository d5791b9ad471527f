// Real clicks on the controls: each reaches its handler, the controls follow the program's
// state and the window shows the program's picture.

#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <functional>

#include "fenster/anwendung.h"
#include "hilfen.h"

using namespace fk;
using fk::test::farbe_bei;
using fk::test::TFensterProbe;
using fk::test::TReferenz;

namespace {

// The picture and the controls after a sequence of handlers, without a window.
void vergleiche_mit_referenz(TForm1& f, const std::function<void(TProgramm&)>& schritte) {
  // The reference starts in the program's start state, so `schritte` must list what leads there
  // from the start, not from the last comparison.
  TReferenz ref;
  schritte(ref.programm);
  QCOMPARE(f.bild(), ref.bild());
  QVERIFY(test::zeigt_bild(f));
  const TBedienelemente& b = ref.programm.bedienelemente();
  QCOMPARE(f.B_sw->isVisible(), b.b_sw_sichtbar);
  // rgb() carries the alpha in its top byte. The mask leaves the 24 colour bits, so opaque white
  // 0xFFFFFFFF compares as 0xFFFFFF.
  QCOMPARE(f.rg_x->palette().color(QPalette::Window).rgb() & 0xFFFFFFu, b.fenster_farbe);
  QCOMPARE(f.CB_kenn->palette().color(QPalette::Base).rgb() & 0xFFFFFFu, b.cb_farbe);
  QCOMPARE(f.CB_kenn->palette().color(QPalette::Text).rgb() & 0xFFFFFFu, b.cb_schrift_farbe);
}

}  // namespace

// QCOMPARE in the helper only returns from the helper.
#define MIT_REFERENZ(f, ...)                 \
  do {                                       \
    vergleiche_mit_referenz(f, __VA_ARGS__); \
    if (QTest::currentTestFailed()) return;  \
  } while (0)

// Each test clicks or types in a real window and then compares it with a TReferenz on which the
// matching handlers were called directly. A click that misses its handler, or a control that falls
// out of step with the program's state, therefore shows as a difference.
class TestBedienung : public QObject {
  Q_OBJECT

 private slots:
  // Runs once before the first test, when QTEST_MAIN has already created the application object.
  void initTestCase() { anwendung_einrichten(); }
  // Runs before each test, so every one begins with a new window in the start state and may leave
  // it in any state.
  void init() {
    probe_ = std::make_unique<TFensterProbe>();
    probe_->form->create_form();
    QVERIFY(QTest::qWaitForWindowExposed(probe_->form.get()));
  }
  void cleanup() { probe_.reset(); }

  void invertieren_hin_und_zurueck();
  void schwarz_weiss_und_zurueck();
  void rundreise_endet_farbig_auf_schwarz();
  void ausgang_aus_und_an();
  void bezeichnung_behaelt_gewaehlte_phase();
  void phase_per_klick_auf_den_kreis();
  void klick_auf_gewaehlte_phase_zeichnet_nicht_neu();
  void kurve_aus_der_liste();
  void kurve_mit_der_tastatur();
  void kennwerte_bleiben_bis_zum_naechsten_bild();
  void verdecktes_fenster_zeigt_dasselbe_bild();
  void beenden_schliesst_sofort();

 private:
  // Valid only between init() and cleanup(), which destroys the window.
  TForm1& form() { return *probe_->form; }
  std::unique_ptr<TFensterProbe> probe_;
};

void TestBedienung::invertieren_hin_und_zurueck() {
  TForm1& f = form();
  QTest::mouseClick(f.B_invertieren, Qt::LeftButton);
  QVERIFY(f.B_sw->isVisible());
  QCOMPARE(farbe_bei(f.bild(), 1000, 700), clWhite);
  QCOMPARE(f.rg_x_item(0)->palette().color(QPalette::WindowText), QColor(Qt::black));
  MIT_REFERENZ(f, [](TProgramm& p) { p.invertieren_click(); });

  QTest::mouseClick(f.B_invertieren, Qt::LeftButton);
  QVERIFY(f.B_sw->isHidden());
  // A TReferenz without steps holds the start picture, so two inversions must cancel out
  // completely.
  QCOMPARE(f.bild(), TReferenz().bild());
}

void TestBedienung::schwarz_weiss_und_zurueck() {
  TForm1& f = form();
  QTest::mouseClick(f.B_invertieren, Qt::LeftButton);
  QTest::mouseClick(f.B_sw, Qt::LeftButton);
  QVERIFY(f.B_sw->isVisible());
  QCOMPARE(f.programm().palette(), palette_mono);
  MIT_REFERENZ(f, [](TProgramm& p) {
    p.invertieren_click();
    p.B_swClick();
  });
  // Every pixel of the monochrome picture is black or white.
  const QImage bild = f.bild().convertToFormat(QImage::Format_RGB32);
  // Every third row and column is sampled, about one pixel in nine. Greys fail as well as colours,
  // so a smoothed edge would be caught too.
  for (int y = 0; y < bild.height(); y += 3) {
    for (int x = 0; x < bild.width(); x += 3) {
      const TColor c = farbe_bei(bild, x, y);
      if (c != clBlack && c != clWhite) QFAIL("colour in the monochrome picture");
    }
  }
  QTest::mouseClick(f.B_sw, Qt::LeftButton);
  // Switching the colours back on keeps the inversion: the result is the white palette, not the
  // black one of the start.
  QCOMPARE(f.programm().palette(), palette_weiss);
  MIT_REFERENZ(f, [](TProgramm& p) {
    p.invertieren_click();
    p.B_swClick();
    p.B_swClick();
  });
}

// B_sw stays visible while the picture is white or monochrome. After inverting, going monochrome
// and inverting back, the monochrome state alone keeps it; the last click ends that, and the
// button hides.
void TestBedienung::rundreise_endet_farbig_auf_schwarz() {
  TForm1& f = form();
  QTest::mouseClick(f.B_invertieren, Qt::LeftButton);
  QTest::mouseClick(f.B_sw, Qt::LeftButton);
  QTest::mouseClick(f.B_invertieren, Qt::LeftButton);
  QVERIFY(f.B_sw->isVisible());  // monochrome keeps it reachable
  QTest::mouseClick(f.B_sw, Qt::LeftButton);
  QVERIFY(f.B_sw->isHidden());
  QCOMPARE(f.programm().palette(), palette_schwarz);
  QCOMPARE(f.bild(), TReferenz().bild());
  QVERIFY(test::zeigt_bild(f));
}

void TestBedienung::ausgang_aus_und_an() {
  TForm1& f = form();
  QTest::mouseClick(f.B_y, Qt::LeftButton);
  QVERIFY(!f.programm().zustand().y_zeigen);
  // Without this check the test would also pass if the click changed nothing in the picture.
  QVERIFY(f.bild() != TReferenz().bild());
  MIT_REFERENZ(f, [](TProgramm& p) { p.B_yClick(); });
  QTest::mouseClick(f.B_y, Qt::LeftButton);
  QCOMPARE(f.bild(), TReferenz().bild());
}

// B_xy rewrites the texts of both radio items. The choice has to survive that in the widget and in
// the program's rg_x_index, here item 1 in both directions.
void TestBedienung::bezeichnung_behaelt_gewaehlte_phase() {
  TForm1& f = form();
  test::radio_klicken(f.rg_x_item(1));
  QVERIFY(f.rg_x_item(1)->isChecked());
  QTest::mouseClick(f.B_xy, Qt::LeftButton);
  QCOMPARE(f.rg_x_item(0)->text(), QString::fromUtf8("x ( t ) = sin ( w1 · t )"));
  QCOMPARE(f.rg_x_item(1)->text(), QString::fromUtf8("x ( t ) = cos ( w1 · t )"));
  QVERIFY(f.rg_x_item(1)->isChecked());
  QCOMPARE(f.programm().bedienelemente().rg_x_index, 1);
  MIT_REFERENZ(f, [](TProgramm& p) {
    p.x_click(1);
    p.B_xyClick();
  });
  QTest::mouseClick(f.B_xy, Qt::LeftButton);
  QCOMPARE(f.rg_x_item(1)->text(), QString::fromUtf8("u ( t ) = 1 V · cos ( w1 · t )"));
  QVERIFY(f.rg_x_item(1)->isChecked());
}

void TestBedienung::phase_per_klick_auf_den_kreis() {
  TForm1& f = form();
  test::radio_klicken(f.rg_x_item(1));
  QCOMPARE(f.programm().eingang(), Eingang::kosinus);
  QCOMPARE(f.programm().zustand().kurve_nr, 1);
  MIT_REFERENZ(f, [](TProgramm& p) { p.x_click(1); });
  test::radio_klicken(f.rg_x_item(0));
  QCOMPARE(f.programm().eingang(), Eingang::sinus);
  QCOMPARE(f.bild(), TReferenz().bild());
}

// The results serve as a marker: a redraw would wipe them from the picture, so an unchanged
// picture shows that none took place.
void TestBedienung::klick_auf_gewaehlte_phase_zeichnet_nicht_neu() {
  TForm1& f = form();
  QTest::mouseClick(f.B_kenn, Qt::LeftButton);
  const QImage mit_kennwerten = f.bild();
  test::radio_klicken(f.rg_x_item(0));  // already selected: no change, no redraw
  QCOMPARE(f.bild(), mit_kennwerten);
}

void TestBedienung::kurve_aus_der_liste() {
  TForm1& f = form();
  f.CB_kenn->showPopup();
  QAbstractItemView* liste = f.CB_kenn->view();
  QTRY_VERIFY(liste->isVisible());
  // This only moves the highlight in the open list; Return makes the choice. List rows count from
  // 0 and kurve_nr from 1, so row 5 gives curve 6.
  liste->setCurrentIndex(f.CB_kenn->model()->index(5, 0));
  QTest::keyClick(liste, Qt::Key_Return);
  QCOMPARE(f.programm().zustand().kurve_nr, 6);
  QCOMPARE(f.CB_kenn->currentIndex(), 5);
  MIT_REFERENZ(f, [](TProgramm& p) { p.kenn_click(5); });

  f.CB_kenn->showPopup();
  QTRY_VERIFY(liste->isVisible());
  liste->setCurrentIndex(f.CB_kenn->model()->index(0, 0));
  QTest::keyClick(liste, Qt::Key_Return);
  QCOMPARE(f.programm().zustand().kurve_nr, 1);
  QCOMPARE(f.bild(), TReferenz().bild());
}

void TestBedienung::kurve_mit_der_tastatur() {
  TForm1& f = form();
  f.CB_kenn->setFocus();
  // Each Down selects the next item at once, without opening the list: row 0 to 1 to 2, which is
  // curve 3.
  QTest::keyClick(f.CB_kenn, Qt::Key_Down);
  QTest::keyClick(f.CB_kenn, Qt::Key_Down);
  QCOMPARE(f.programm().zustand().kurve_nr, 3);
  MIT_REFERENZ(f, [](TProgramm& p) { p.kenn_click(2); });
  // Typed text that names no item is not a choice.
  f.CB_kenn->lineEdit()->selectAll();
  QTest::keyClicks(f.CB_kenn, "keine Kurve");
  QTest::keyClick(f.CB_kenn, Qt::Key_Return);
  QCOMPARE(f.programm().zustand().kurve_nr, 3);
  // An editable combo box can add typed text as a new item on Return, so an unchanged count shows
  // that it was not added.
  QCOMPARE(f.CB_kenn->count(), 16);  // the fifteen curves and the own characteristic
}

void TestBedienung::kennwerte_bleiben_bis_zum_naechsten_bild() {
  TForm1& f = form();
  QTest::mouseClick(f.B_kenn, Qt::LeftButton);
  MIT_REFERENZ(f, [](TProgramm& p) { p.koeff(); });
  QVERIFY(f.bild() != TReferenz().bild());
  // Going to cosine and back restores the start state, yet each change redraws, so the results are
  // gone.
  test::radio_klicken(f.rg_x_item(1));
  test::radio_klicken(f.rg_x_item(0));
  QCOMPARE(f.bild(), TReferenz().bild());
  QTest::mouseClick(f.B_kenn, Qt::LeftButton);
  QTest::mouseClick(f.B_y, Qt::LeftButton);
  // The reference leaves out koeff(): showing results must leave no trace in the next redraw.
  MIT_REFERENZ(f, [](TProgramm& p) { p.B_yClick(); });
}

void TestBedienung::verdecktes_fenster_zeigt_dasselbe_bild() {
  TForm1& f = form();
  QTest::mouseClick(f.B_kenn, Qt::LeftButton);
  const QImage bild = f.bild();
  f.hide();
  f.show();
  QVERIFY(QTest::qWaitForWindowExposed(&f));
  // Paints immediately instead of queueing an update. The picture must come back with its results,
  // though no handler runs again.
  f.repaint();
  QCOMPARE(f.bild(), bild);
  QVERIFY(test::zeigt_bild(f));
}

void TestBedienung::beenden_schliesst_sofort() {
  TForm1& f = form();
  QTest::mouseClick(f.Bende, Qt::LeftButton);
  // Checked straight after the click, without waiting, so the window must close within the handler
  // and ask nothing first. The form object itself lives on until cleanup().
  QVERIFY(!f.isVisible());
}

QTEST_MAIN(TestBedienung)
#include "tst_bedienung.moc"
