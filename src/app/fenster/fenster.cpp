#include "app/fenster/fenster.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFont>
#include <QFontMetrics>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QString>
#include <QTimer>
#include <algorithm>
#include <clocale>
#include <cmath>
#include <utility>

#include "app/fenster/anwendung.h"
#include "app/fenster/ausgabe_aktionen.h"
#include "app/fenster/klang_aktionen.h"
#include "app/fenster/klang_spieler.h"
#include "app/fenster/rasterbild.h"
#include "model/anzeige.h"
#include "model/kurven.h"

namespace fk {

namespace {

// The label's caption is part of the picture (the program draws it at (12, 12)); the widget
// only keeps its place and name and paints nothing, so the caption is not drawn twice.
class TBildLabel : public QLabel {
 public:
  using QLabel::QLabel;

 protected:
  void paintEvent(QPaintEvent*) override {}
};

QString qtext(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

QColor qfarbe(TColor c) { return QColor::fromRgb(static_cast<QRgb>(c)); }

void farben(QWidget* w, QPalette::ColorRole grund, TColor grund_farbe, QPalette::ColorRole text,
            TColor text_farbe) {
  QPalette p = w->palette();
  p.setColor(grund, qfarbe(grund_farbe));
  p.setColor(text, qfarbe(text_farbe));
  w->setPalette(p);
}

QPushButton* knopf(QWidget* eltern, const char* name, const char* text, int l, int t, int w,
                   int h) {
  auto* b = new QPushButton(QString::fromUtf8(text), eltern);
  b->setObjectName(QString::fromLatin1(name));
  b->setGeometry(l, t, w, h);
  return b;
}

}  // namespace

TForm1::TForm1(TFensterUmgebung umgebung)
    : QWidget(nullptr, Qt::Window | Qt::MSWindowsFixedSizeDialogHint),
      umgebung_(std::move(umgebung)),
      raster_(client_breite, client_hoehe),
      programm_(mitschnitt_) {
  setObjectName(QStringLiteral("Form1"));
  // The back buffer covers the whole client area; Qt need not clear it first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFixedSize(client_breite, client_hoehe);
  setFont(fenster_schrift());
  controls_anlegen();
  handler_verbinden();
  takt_ = new QTimer(this);
  takt_->setSingleShot(true);
  connect(takt_, &QTimer::timeout, this, &TForm1::konstruktion_weiter);
  // The context menu is the window's actions: the sounds, then the ways out.
  setContextMenuPolicy(Qt::ActionsContextMenu);
  klang_aktionen_anlegen(*this);
  ausgabe_aktionen_anlegen(*this);
}

TForm1::~TForm1() = default;

void TForm1::controls_anlegen() {
  Label1 = new TBildLabel(QStringLiteral("Formkurve"), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setGeometry(12, 12, QFontMetrics(font()).horizontalAdvance(Label1->text()), 14);
  Label1->setAttribute(Qt::WA_TransparentForMouseEvents);

  Bende = knopf(this, "Bende", "Programm   beenden", 670, 328, 160, 18);
  B_invertieren = knopf(this, "B_invertieren", "Bild  invertieren", 670, 305, 133, 20);

  CB_kenn = new QComboBox(this);
  CB_kenn->setObjectName(QStringLiteral("CB_kenn"));
  CB_kenn->setGeometry(60, 8, 600, 22);
  CB_kenn->setEditable(true);  // drop-down with an edit field
  CB_kenn->setInsertPolicy(QComboBox::NoInsert);
  for (std::string_view t : kurven_texte) CB_kenn->addItem(qtext(t));
  CB_kenn->setMaxVisibleItems(anzahl_kurven);

  rg_x = new QGroupBox(this);
  rg_x->setObjectName(QStringLiteral("rg_x"));
  rg_x->setGeometry(672, 0, 160, 50);
  rg_x->setAutoFillBackground(true);  // the group takes the window colour
  rg_x_gruppe_ = new QButtonGroup(rg_x);
  for (int i = 0; i < 2; ++i) {
    auto* item = new QRadioButton(rg_x);
    item->setObjectName(QStringLiteral("rg_x_item%1").arg(i));
    item->setGeometry(8, 8 + 18 * i, 150, 17);
    rg_x_gruppe_->addButton(item, i);
    rg_x_items_[i] = item;
  }
  rg_x_items_[0]->setChecked(true);

  B_kenn = knopf(this, "B_kenn", "a[n], b[n] und Kennwerte", 670, 259, 160, 20);
  B_xy = knopf(this, "B_xy", "x(t) , y(t)  oder  u(t) , i(t)", 670, 282, 160, 20);
  B_linien = knopf(this, "B_linien", "Punktweise Konstruktion", 670, 236, 160, 20);
  B_sw = knopf(this, "B_sw", "", 807, 304, 10, 20);
  B_y = knopf(this, "B_y", "", 820, 304, 10, 20);

  // Tab order: B_kenn, CB_kenn, rg_x, Bende, B_invertieren, B_xy, B_linien, B_sw, B_y.
  QWidget* reihe[] = {B_kenn,        CB_kenn, rg_x_items_[0], rg_x_items_[1], Bende,
                      B_invertieren, B_xy,    B_linien,       B_sw,           B_y};
  for (std::size_t i = 0; i + 1 < std::size(reihe); ++i) setTabOrder(reihe[i], reihe[i + 1]);
}

void TForm1::handler_verbinden() {
  connect(Bende, &QPushButton::clicked, this, &TForm1::BendeClick);
  connect(B_invertieren, &QPushButton::clicked, this, &TForm1::invertieren_click);
  // activated: chosen by the user, from the list or with the keys, not set by the program.
  connect(CB_kenn, &QComboBox::activated, this, &TForm1::kenn_click);
  // rg_x reports a change of item; a click on the item already selected changes nothing.
  connect(rg_x_gruppe_, &QButtonGroup::idToggled, this, [this](int id, bool an) {
    if (an) x_click(id);
  });
  connect(B_kenn, &QPushButton::clicked, this, &TForm1::koeff);
  connect(B_xy, &QPushButton::clicked, this, &TForm1::B_xyClick);
  connect(B_linien, &QPushButton::clicked, this, &TForm1::B_linienClick);
  connect(B_sw, &QPushButton::clicked, this, &TForm1::B_swClick);
  connect(B_y, &QPushButton::clicked, this, &TForm1::B_yClick);
}

TBildschirm TForm1::bildschirm() const {
  if (umgebung_.bildschirm) return umgebung_.bildschirm();
  const QScreen* s = QGuiApplication::primaryScreen();
  if (s == nullptr) return {};
  const QRect g = s->geometry();
  return {g.width(), g.height(), static_cast<int>(std::lround(s->logicalDotsPerInchX()))};
}

bool TForm1::ist_96_dpi() const { return fk::ist_96_dpi(bildschirm()); }

void TForm1::hinweis_zeigen(std::string_view text) {
  if (umgebung_.hinweis) {
    umgebung_.hinweis(text);
    return;
  }
  // Qt breaks lines at '\n' only.
  QString zeilen = qtext(text);
  zeilen.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  QMessageBox box(QMessageBox::Information, QStringLiteral("Information"), zeilen, QMessageBox::Ok,
                  this);
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

void TForm1::klang_abspielen(std::span<const std::int16_t> pcm) {
  if (umgebung_.klang) {
    if (!umgebung_.klang(pcm)) hinweis_zeigen(hinweis_kein_klang);
    return;
  }
  // The sound plug-in (Qt Multimedia) is loaded at the first sound, not at start.
  if (spieler_ == nullptr) spieler_ = new TKlangSpieler(this);
  if (!spieler_->abspielen(pcm)) hinweis_zeigen(spieler_->hinweis());
}

std::optional<TDateiWahl> TForm1::speichern_unter(std::string_view titel,
                                                  const std::vector<std::string>& filter) {
  if (umgebung_.speichern_unter) return umgebung_.speichern_unter(titel, filter);
  QStringList filter_texte;
  for (const std::string& f : filter) filter_texte << qtext(f);
  QFileDialog dialog(this, qtext(titel));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setNameFilters(filter_texte);
  // The dialog adds the chosen type's ending itself, so its question before overwriting a
  // file asks about the file that is really written.
  const auto endung_setzen = [&dialog](const QString& f) {
    const qsizetype stern = f.indexOf(QStringLiteral("*."));
    dialog.setDefaultSuffix(stern < 0 ? QString() : f.mid(stern + 2).chopped(1));
  };
  endung_setzen(filter_texte.value(0));
  connect(&dialog, &QFileDialog::filterSelected, &dialog, endung_setzen);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  const auto index = std::max<qsizetype>(0, filter_texte.indexOf(dialog.selectedNameFilter()));
  return TDateiWahl{QFile::encodeName(dialog.selectedFiles().front()).toStdString(),
                    static_cast<int>(index)};
}

void TForm1::create_form() {
  const TBildschirm schirm = bildschirm();
  for (std::string_view h : start_hinweise(schirm)) hinweis_zeigen(h);

  setWindowTitle(qtext(titel_text));
  // The client area is fixed; the frame around it is the window manager's. The position
  // is worked out for the designed outer size of 1024 × 740.
  const TFensterPosition pos = fenster_position(schirm, aussen_breite, aussen_hoehe);
  move(pos.links, pos.oben);

  // Number texts are locale-free already; the C library's numeric locale, which the
  // application object took from the environment, gets the point back as well.
  std::setlocale(LC_NUMERIC, "C");

  show();
  raise();
  activateWindow();

  mitschnitt_.leeren();
  programm_.starten();
  spiegeln();
  B_kenn->setFocus(Qt::OtherFocusReason);
}

QImage TForm1::bild() const { return rasterbild(raster_); }

void TForm1::paintEvent(QPaintEvent* ereignis) {
  QPainter maler(this);
  const QRect r = ereignis->rect();
  maler.drawImage(r.topLeft(), rasterbild_geliehen(raster_), r);
  if (!erstes_bild_) {
    erstes_bild_ = true;
    // Signalled once the painted picture has been handed to the window system.
    QTimer::singleShot(0, this, &TForm1::erstes_bild_gezeigt);
  }
}

void TForm1::closeEvent(QCloseEvent* ereignis) {
  konstruktion_anhalten();
  ereignis->accept();
}

void TForm1::spiegeln() {
  const TBedienelemente& b = programm_.bedienelemente();
  {
    const QSignalBlocker still(CB_kenn);
    CB_kenn->setCurrentIndex(b.cb_kenn_index);
  }
  rg_x_items_[0]->setText(qtext(b.rg_x_item0));
  rg_x_items_[1]->setText(qtext(b.rg_x_item1));
  {
    const QSignalBlocker still(rg_x_gruppe_);
    rg_x_item(b.rg_x_index)->setChecked(true);
  }
  farben(rg_x, QPalette::Window, b.fenster_farbe, QPalette::WindowText, b.fenster_schrift_farbe);
  farben(Label1, QPalette::Window, b.fenster_farbe, QPalette::WindowText, b.fenster_schrift_farbe);
  farben(CB_kenn, QPalette::Base, b.cb_farbe, QPalette::Text, b.cb_schrift_farbe);
  B_sw->setVisible(b.b_sw_sichtbar);
  B_y->setVisible(b.b_y_sichtbar);
  update();
}

void TForm1::BendeClick() { close(); }

void TForm1::neu_mit(const std::function<void()>& handler) {
  konstruktion_anhalten();
  // The handler's redraw cycle starts the picture afresh.
  mitschnitt_.leeren();
  handler();
  spiegeln();
}

void TForm1::kenn_click(int item_index) {
  if (item_index < 0 || item_index >= anzahl_kurven) return;
  neu_mit([&] { programm_.kenn_click(item_index); });
}

void TForm1::x_click(int item_index) {
  neu_mit([&] { programm_.x_click(item_index); });
}

void TForm1::invertieren_click() {
  neu_mit([&] { programm_.invertieren_click(); });
}

void TForm1::B_swClick() {
  neu_mit([&] { programm_.B_swClick(); });
}

void TForm1::B_yClick() {
  neu_mit([&] { programm_.B_yClick(); });
}

void TForm1::B_xyClick() {
  neu_mit([&] { programm_.B_xyClick(); });
}

// Draws over the current picture and leaves a running construction going.
void TForm1::koeff() {
  programm_.koeff();
  spiegeln();
}

// Plays the construction step by step from the event loop, so the window stays responsive;
// a second click while it runs does nothing.
void TForm1::B_linienClick() {
  if (konstruktion_.starten(programm_)) konstruktion_weiter();
}

void TForm1::konstruktion_weiter() {
  const std::optional<int> pause = konstruktion_.weiter(programm_);
  update();
  if (pause) {
    takt_->start(umgebung_.pausen ? *pause : 0);
    return;
  }
  emit konstruktion_beendet();
}

void TForm1::konstruktion_anhalten() {
  takt_->stop();
  konstruktion_.anhalten();
}

}  // namespace fk
