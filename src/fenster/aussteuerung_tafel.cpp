#include "fenster/aussteuerung_tafel.h"

#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace fk {

namespace {

constexpr int a_min = 5, a_max = 100, b_max = 95;

int hundertstel(long double x) { return static_cast<int>(llroundl(x * 100)); }

QDoubleSpinBox* feld(QWidget* eltern, double von, double bis, const char* name) {
  auto* f = new QDoubleSpinBox(eltern);
  f->setObjectName(QString::fromLatin1(name));
  // A point as the separator, whatever the user's locale.
  f->setLocale(QLocale::c());
  f->setDecimals(2);
  f->setSingleStep(0.01);
  f->setRange(von, bis);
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

TAussteuerungsTafel::TAussteuerungsTafel(QWidget* eltern,
                                         std::function<void(const TAussteuerung&)> geaendert)
    : QDialog(eltern), geaendert_(std::move(geaendert)) {
  setObjectName(QStringLiteral("Aussteuerung"));
  setWindowTitle(QString::fromUtf8("Aussteuerung"));
  setModal(false);
  amplitude_regler = regler(this, a_min, a_max, "amplitude_regler");
  offset_regler = regler(this, -b_max, b_max, "offset_regler");
  amplitude_feld = feld(this, 0.05, 1.0, "amplitude");
  offset_feld = feld(this, -0.95, 0.95, "offset");
  standard_knopf = new QPushButton(QString::fromUtf8("Standard: A = 1, B = 0"), this);
  standard_knopf->setObjectName(QStringLiteral("B_standard"));
  auto* a_text = new QLabel(QString::fromUtf8("Amplitude A"), this);
  auto* b_text = new QLabel(QString::fromUtf8("Arbeitspunkt B"), this);
  a_text->setBuddy(amplitude_feld);
  b_text->setBuddy(offset_feld);
  amplitude_regler->setAccessibleName(QStringLiteral("Amplitude A"));
  offset_regler->setAccessibleName(QStringLiteral("Arbeitspunkt B"));
  amplitude_feld->setAccessibleName(QStringLiteral("Amplitude A"));
  offset_feld->setAccessibleName(QStringLiteral("Arbeitspunkt B"));

  auto* gitter = new QGridLayout(this);
  gitter->addWidget(a_text, 0, 0);
  gitter->addWidget(amplitude_regler, 0, 1);
  gitter->addWidget(amplitude_feld, 0, 2);
  gitter->addWidget(b_text, 1, 0);
  gitter->addWidget(offset_regler, 1, 1);
  gitter->addWidget(offset_feld, 1, 2);
  gitter->addWidget(standard_knopf, 2, 0, 1, 3);
  grund = new QLabel(this);
  grund->setObjectName(QStringLiteral("aussteuerung_grund"));
  grund->setWordWrap(true);
  grund->setTextFormat(Qt::PlainText);
  grund->setAccessibleName(QStringLiteral("Hinweis zur Aussteuerung"));
  grund->hide();
  gitter->addWidget(grund, 3, 0, 1, 3);

  connect(amplitude_regler, &QSlider::valueChanged, this, [this](int k) { amplitude_setzen(k); });
  connect(offset_regler, &QSlider::valueChanged, this, [this](int k) { offset_setzen(k); });
  connect(amplitude_feld, &QDoubleSpinBox::valueChanged, this,
          [this](double x) { amplitude_setzen(static_cast<int>(std::lround(x * 100))); });
  connect(offset_feld, &QDoubleSpinBox::valueChanged, this,
          [this](double x) { offset_setzen(static_cast<int>(std::lround(x * 100))); });
  connect(standard_knopf, &QPushButton::clicked, this, [this] {
    if (pruefung_) {
      const std::string warum = pruefung_(drive(a_max, 0));
      if (!warum.empty()) {
        grund->setText(QString::fromUtf8("Nicht aussteuerbar: ") + QString::fromStdString(warum));
        grund->show();
        return;
      }
    }
    a_ = a_max;
    b_ = 0;
    anzeigen();
    melden();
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

TAussteuerung TAussteuerungsTafel::drive(int a, int b) const {
  TAussteuerung s;
  s.amplitude = static_cast<long double>(a) / 100;
  s.offset = static_cast<long double>(b) / 100;
  return s;
}

// The band at the target holds the bands on the way when the amplitude grows, and when the
// offset moves by less than the band's width; then the target alone tells. Otherwise, and
// when the target is refused, the steps are tried one by one.
int TAussteuerungsTafel::letzter_guter(int von, int nach, bool amplitude) {
  if (!pruefung_ || von == nach) return nach;
  const auto warum_bei = [&](int k) {
    return amplitude ? pruefung_(drive(k, b_)) : pruefung_(drive(a_, k));
  };
  std::string warum = warum_bei(nach);
  if (warum.empty() && (amplitude || std::abs(nach - von) <= 2 * a_)) {
    grund->clear();
    grund->hide();
    return nach;
  }
  const int schritt = nach > von ? 1 : -1;
  int gut = von;
  for (int k = von + schritt; k != nach + schritt; k += schritt) {
    warum = k == nach ? warum : warum_bei(k);
    if (!warum.empty()) break;
    gut = k;
  }
  if (warum.empty()) {
    grund->clear();
    grund->hide();
  } else {
    grund->setText(QString::fromUtf8("Nicht aussteuerbar: ") + QString::fromStdString(warum));
    grund->show();
  }
  return gut;
}

// A stops at 1 − |B|; B stops at ±(1 − A), and at ±0.95.
void TAussteuerungsTafel::amplitude_setzen(int k) {
  const int neu = letzter_guter(a_, std::clamp(k, a_min, a_max - std::abs(b_)), true);
  const bool anders = neu != a_;
  a_ = neu;
  anzeigen();
  if (anders) melden();
}

void TAussteuerungsTafel::offset_setzen(int k) {
  const int grenze = std::min(b_max, a_max - a_);
  const int neu = letzter_guter(b_, std::clamp(k, -grenze, grenze), false);
  const bool anders = neu != b_;
  b_ = neu;
  anzeigen();
  if (anders) melden();
}

void TAussteuerungsTafel::anzeigen() {
  const QSignalBlocker s1(amplitude_regler), s2(offset_regler), s3(amplitude_feld), s4(offset_feld);
  amplitude_regler->setValue(a_);
  offset_regler->setValue(b_);
  amplitude_feld->setValue(a_ / 100.0);
  offset_feld->setValue(b_ / 100.0);
}

// Hundredths divided in long double: 80 / 100 is the same number as the text "0.8" read by
// the exporter.
void TAussteuerungsTafel::melden() {
  if (geaendert_) geaendert_(drive(a_, b_));
}

}  // namespace fk
