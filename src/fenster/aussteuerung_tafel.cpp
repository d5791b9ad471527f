#include "fenster/aussteuerung_tafel.h"

#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QSlider>
#include <algorithm>
#include <cmath>
#include <utility>

#include "app/aussteuerungs_eingabe.h"
#include "app/tafel_platz.h"

namespace fk {

namespace {

int hundertstel(long double x) { return static_cast<int>(llroundl(x * 100)); }

// A number field that reads what the user types by the program's one rule: a point or a
// comma, whatever the locale (the spin box's own reading follows its locale and drops the
// other separator). It shows two decimals with a point. Its range reaches beyond the drive's
// limits, so that a number typed beyond them reaches the runner, which stops it at the limit
// and says why.
class TZahlenFeld : public QDoubleSpinBox {
 public:
  using QDoubleSpinBox::QDoubleSpinBox;

  QValidator::State validate(QString& text, int& /*pos*/) const override {
    const std::string t = text.toStdString();
    if (hundertstel_lesen(t)) return QValidator::Acceptable;
    return zahl_im_werden(t) ? QValidator::Intermediate : QValidator::Invalid;
  }
  double valueFromText(const QString& text) const override {
    return hundertstel_lesen(text.toStdString()).value_or(0) / 100.0;
  }
};

QDoubleSpinBox* feld(QWidget* eltern, const char* name) {
  auto* f = new TZahlenFeld(eltern);
  f->setObjectName(QString::fromLatin1(name));
  // Shown with a point, whatever the user's locale.
  f->setLocale(QLocale::c());
  f->setDecimals(2);
  f->setSingleStep(0.01);
  f->setRange(-99.99, 99.99);
  f->setKeyboardTracking(false);
  return f;
}

QSlider* regler(QWidget* eltern, int von, int bis, const char* name) {
  auto* r = new QSlider(Qt::Horizontal, eltern);
  r->setObjectName(QString::fromLatin1(name));
  r->setRange(von, bis);
  r->setSingleStep(1);
  r->setPageStep(10);
  r->setMinimumWidth(240);
  return r;
}

}  // namespace

TAussteuerungsTafel::TAussteuerungsTafel(
    QWidget* eltern, std::function<TAussteuerungsAntwort(TAussteuerungsWert, int)> schritt,
    std::function<TAussteuerungsAntwort()> standard)
    : QDialog(eltern), schritt_(std::move(schritt)), standard_(std::move(standard)) {
  setObjectName(QStringLiteral("Aussteuerung"));
  setWindowTitle(QString::fromUtf8("Aussteuerung"));
  setModal(false);
  amplitude_regler =
      regler(this, amplitude_min_hundertstel, amplitude_max_hundertstel, "amplitude_regler");
  offset_regler = regler(this, -offset_max_hundertstel, offset_max_hundertstel, "offset_regler");
  amplitude_feld = feld(this, "amplitude");
  offset_feld = feld(this, "offset");
  standard_knopf = new QPushButton(QString::fromUtf8("Standard: A = 1, B = 0"), this);
  standard_knopf->setObjectName(QStringLiteral("B_standard"));
  // Not the dialog's default button: Enter in a number field applies that number.
  standard_knopf->setAutoDefault(false);
  standard_knopf->setDefault(false);
  auto* a_text = new QLabel(QString::fromUtf8("Amplitude A"), this);
  auto* b_text = new QLabel(QString::fromUtf8("Arbeitspunkt B"), this);
  a_text->setBuddy(amplitude_feld);
  b_text->setBuddy(offset_feld);
  amplitude_regler->setAccessibleName(QStringLiteral("Amplitude A"));
  offset_regler->setAccessibleName(QStringLiteral("Arbeitspunkt B"));
  amplitude_feld->setAccessibleName(QStringLiteral("Amplitude A"));
  offset_feld->setAccessibleName(QStringLiteral("Arbeitspunkt B"));

  // Narrow, so that it finds room beside the window: each value's name and field on a line,
  // its slider below them.
  auto* gitter = new QGridLayout(this);
  gitter->addWidget(a_text, 0, 0);
  gitter->addWidget(amplitude_feld, 0, 1);
  gitter->addWidget(amplitude_regler, 1, 0, 1, 2);
  gitter->addWidget(b_text, 2, 0);
  gitter->addWidget(offset_feld, 2, 1);
  gitter->addWidget(offset_regler, 3, 0, 1, 2);
  gitter->addWidget(standard_knopf, 4, 0, 1, 2);
  grund = new QLabel(this);
  grund->setObjectName(QStringLiteral("aussteuerung_grund"));
  grund->setWordWrap(true);
  grund->setTextFormat(Qt::PlainText);
  grund->setAccessibleName(QStringLiteral("Hinweis zur Aussteuerung"));
  grund->hide();
  gitter->addWidget(grund, 5, 0, 1, 2);

  const auto schritt_von = [this](TAussteuerungsWert w, int k) {
    if (schritt_) antwort_zeigen(schritt_(w, k));
  };
  connect(amplitude_regler, &QSlider::valueChanged, this,
          [schritt_von](int k) { schritt_von(TAussteuerungsWert::amplitude, k); });
  connect(offset_regler, &QSlider::valueChanged, this,
          [schritt_von](int k) { schritt_von(TAussteuerungsWert::offset, k); });
  connect(amplitude_feld, &QDoubleSpinBox::valueChanged, this, [schritt_von](double x) {
    schritt_von(TAussteuerungsWert::amplitude, static_cast<int>(std::lround(x * 100)));
  });
  connect(offset_feld, &QDoubleSpinBox::valueChanged, this, [schritt_von](double x) {
    schritt_von(TAussteuerungsWert::offset, static_cast<int>(std::lround(x * 100)));
  });
  connect(standard_knopf, &QPushButton::clicked, this, [this] {
    if (standard_) antwort_zeigen(standard_());
  });
  anzeigen();
}

void TAussteuerungsTafel::zeigen(const TAussteuerung& s) {
  a_ = hundertstel(s.amplitude);
  b_ = hundertstel(s.offset);
  grund->clear();
  grund->hide();
  anzeigen();
}

void TAussteuerungsTafel::oeffnen(const QRect& fenster, const QRect& bild) {
  if (!bewegt_) {
    const QScreen* s = screen();
    const QRect schirm = s != nullptr ? s->availableGeometry() : fenster;
    // Before it was first shown the panel's frame is not known: the window's own frame stands
    // for it.
    const QSize rand = isVisible() ? frameGeometry().size() - size() : fenster.size() - bild.size();
    adjustSize();
    const QSize gross = size() + rand;
    const auto ort = [](const QRect& r) { return TOrt{r.x(), r.y(), r.width(), r.height()}; };
    const TTafelPlatz p =
        tafel_platz(ort(schirm), ort(fenster), ort(bild), gross.width(), gross.height(), false, 8);
    move(p.links, p.oben);
  }
  show();
  raise();
  activateWindow();
}

// A drag on the panel's ground (or a label) moves it, kept on the screen.
void TAussteuerungsTafel::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) {
    QDialog::mousePressEvent(e);
    return;
  }
  ziehen_ = true;
  griff_ = e->globalPosition().toPoint() - frameGeometry().topLeft();
  e->accept();
}

void TAussteuerungsTafel::mouseMoveEvent(QMouseEvent* e) {
  if (!ziehen_ || !(e->buttons() & Qt::LeftButton)) {
    QDialog::mouseMoveEvent(e);
    return;
  }
  QPoint ziel = e->globalPosition().toPoint() - griff_;
  if (const QScreen* s = screen()) {
    const QRect schirm = s->availableGeometry();
    const QSize g = frameGeometry().size();
    ziel.setX(std::clamp(ziel.x(), schirm.left(),
                         std::max(schirm.left(), schirm.right() + 1 - g.width())));
    ziel.setY(std::clamp(ziel.y(), schirm.top(),
                         std::max(schirm.top(), schirm.bottom() + 1 - g.height())));
  }
  move(ziel);
  bewegt_ = true;
  e->accept();
}

void TAussteuerungsTafel::mouseReleaseEvent(QMouseEvent* e) {
  ziehen_ = false;
  QDialog::mouseReleaseEvent(e);
}

void TAussteuerungsTafel::antwort_zeigen(const TAussteuerungsAntwort& a) {
  a_ = a.a_hundertstel;
  b_ = a.b_hundertstel;
  grund->setText(QString::fromStdString(a.grund));
  grund->setVisible(!a.grund.empty());
  anzeigen();
}

// Enter and Return have done their work in the number field (the spin box reads its text
// before the key reaches the dialog); the dialog itself does nothing with them. Escape still
// closes the panel.
void TAussteuerungsTafel::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
    e->accept();
    return;
  }
  QDialog::keyPressEvent(e);
}

void TAussteuerungsTafel::anzeigen() {
  const QSignalBlocker s1(amplitude_regler), s2(offset_regler), s3(amplitude_feld), s4(offset_feld);
  amplitude_regler->setValue(a_);
  offset_regler->setValue(b_);
  amplitude_feld->setValue(a_ / 100.0);
  offset_feld->setValue(b_ / 100.0);
}

}  // namespace fk
