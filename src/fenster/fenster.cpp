#include "fenster/fenster.h"

#include <sys/stat.h>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFont>
#include <QFontMetrics>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSettings>
#include <QShortcut>
#include <QSignalBlocker>
#include <QStandardPaths>
#include <QString>
#include <QTimer>
#include <algorithm>
#include <clocale>
#include <cmath>
#include <utility>

#include "app/dateiname.h"
#include "app/konstruktion_hinweis.h"
#include "app/kurventitel.h"
#include "app/steuerelemente.h"
#include "fenster/anwendung.h"
#include "fenster/ausgabe_aktionen.h"
#include "fenster/aussteuerung_tafel.h"
#include "fenster/eigene_dialog.h"
#include "fenster/hilfe_tafel.h"
#include "fenster/klang_aktionen.h"
#include "fenster/klang_spieler.h"
#include "fenster/menue.h"
#include "fenster/rasterbild.h"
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

// Whether a settings file may be opened: it is absent or a regular file. Qt reads it at once
// and would block in the open of a FIFO.
bool einstellungen_lesbar(const QString& pfad) {
  struct stat st {};
  return ::stat(QFile::encodeName(pfad).constData(), &st) != 0 || S_ISREG(st.st_mode);
}

// The user's settings, or the INI file the surroundings name; none when that file is there but
// is not a regular file.
std::unique_ptr<QSettings> einstellungen(const std::string& datei) {
  const QString pfad =
      !datei.empty() ? QString::fromStdString(datei)
                     : QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                           QStringLiteral("/Formkurve/Formkurve.conf");
  if (!einstellungen_lesbar(pfad)) return nullptr;
  if (!datei.empty()) {
    return std::make_unique<QSettings>(QString::fromStdString(datei), QSettings::IniFormat);
  }
  return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                     QStringLiteral("Formkurve"), QStringLiteral("Formkurve"));
}

QColor qfarbe(TColor c) { return QColor::fromRgb(static_cast<QRgb>(c)); }

void farben(QWidget* w, QPalette::ColorRole grund, TColor grund_farbe, QPalette::ColorRole text,
            TColor text_farbe) {
  QPalette p = w->palette();
  p.setColor(grund, qfarbe(grund_farbe));
  p.setColor(text, qfarbe(text_farbe));
  w->setPalette(p);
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
  // A redraw cycle stops the construction's timer and starts the recording afresh.
  lauf_.vor_neuzeichnen = [this] {
    takt_->stop();
    mitschnitt_.leeren();
  };
  takt_ = new QTimer(this);
  takt_->setSingleShot(true);
  connect(takt_, &QTimer::timeout, this, &TForm1::konstruktion_weiter);
  // The context menu is the window's actions: the sounds, then the ways out.
  setContextMenuPolicy(Qt::ActionsContextMenu);
  klang_aktionen_anlegen(*this);
  ausgabe_aktionen_anlegen(*this);
  konstruktion_hinweis_anlegen();
  // The drive panel's steps run in the runner; the picture follows, the panel shows the answer.
  tafel_ = new TAussteuerungsTafel(
      this,
      [this](TAussteuerungsWert w, int k) {
        TAussteuerungsAntwort a = lauf_.aussteuerung_schritt(w, k);
        nach_klick(a.nach);
        return a;
      },
      [this] {
        TAussteuerungsAntwort a = lauf_.aussteuerung_standard();
        nach_klick(a.nach);
        return a;
      });
  eigene_dialog_ = new TEigeneDialog(this, [this] { return tabelle_waehlen(); });
  connect(eigene_dialog_, &QDialog::accepted, this, &TForm1::eigene_annehmen);
  // Cancelled: the selector shows the curve shown again.
  connect(eigene_dialog_, &QDialog::rejected, this, &TForm1::spiegeln);
  hilfe_ = new THilfeTafel(this);
  // Help from the context menu and F1, and from a visible "?" in the gap between the input's
  // selector and the coefficient table, where no state of the picture has a text.
  auto* trenner = new QAction(this);
  trenner->setSeparator(true);
  addAction(trenner);
  connect(menue_eintrag(*this, "Hilfe", "A_hilfe", QKeySequence(Qt::Key_F1)), &QAction::triggered,
          this, &TForm1::hilfe_zeigen);
  hilfe_knopf = new QPushButton(QStringLiteral("?"), this);
  hilfe_knopf->setObjectName(QStringLiteral("hilfeknopf"));
  hilfe_knopf->setAccessibleName(QStringLiteral("Hilfe"));
  hilfe_knopf->setToolTip(QStringLiteral("Hilfe (F1)"));
  hilfe_knopf->setFocusPolicy(Qt::NoFocus);
  hilfe_knopf->setGeometry(834, 2, 14, 18);
  connect(hilfe_knopf, &QPushButton::clicked, this, &TForm1::hilfe_zeigen);
}

void TForm1::hilfe_zeigen() { hilfe_->zeigen(hilfe_eintraege(programm_)); }

// The construction's keys: a label over the picture, beside the diagrams, shown while it runs.
// The keys reach the window through an event filter of the application, before the control
// that has the focus (Space would click a button, the arrows move the phase selector).
void TForm1::konstruktion_hinweis_anlegen() {
  konstruktion_hinweis = new QLabel(this);
  konstruktion_hinweis->setObjectName(QStringLiteral("konstruktion_hinweis"));
  const TOrt& o = konstruktion_hinweis_ort;
  konstruktion_hinweis->setGeometry(o.links, o.oben, o.breite, o.hoehe);
  konstruktion_hinweis->setWordWrap(true);
  konstruktion_hinweis->setMargin(3);
  konstruktion_hinweis->setAutoFillBackground(true);
  konstruktion_hinweis->setFrameShape(QFrame::Box);
  QPalette p = konstruktion_hinweis->palette();
  p.setColor(QPalette::Window, QColor(0xff, 0xff, 0xe1));
  p.setColor(QPalette::WindowText, Qt::black);
  konstruktion_hinweis->setPalette(p);
  konstruktion_hinweis->hide();
  QCoreApplication::instance()->installEventFilter(this);
}

TForm1::~TForm1() = default;

// One widget for each row of the controls' table, at its place, in tab order.
void TForm1::controls_anlegen() {
  QWidget* reihe[std::size(steuerelemente)] = {};
  for (std::size_t zeile = 0; zeile < std::size(steuerelemente); ++zeile) {
    reihe[zeile] = widget_anlegen(steuerelemente[zeile]);
  }
  widgets_finden();
  tab_reihenfolge(reihe);
}

// One row's widget, by its kind, connected to the runner; at its place, with its names.
QWidget* TForm1::widget_anlegen(const TSteuerelement& e) {
  const QString id = QString::fromUtf8(e.id.data(), static_cast<qsizetype>(e.id.size()));
  QWidget* w = nullptr;
  switch (e.art) {
    case TArt::knopf:
      w = knopf_anlegen(e);
      break;
    case TArt::auswahl:
      w = auswahl_anlegen(e);
      break;
    case TArt::gruppe:
      w = gruppe_anlegen(e, id);
      break;
    case TArt::beschriftung: {
      auto* l = new TBildLabel(qtext(e.text), this);
      l->setAttribute(Qt::WA_TransparentForMouseEvents);
      w = l;
      break;
    }
  }
  w->setObjectName(id);
  const int breite =
      e.ort.breite > 0 ? e.ort.breite : QFontMetrics(font()).horizontalAdvance(qtext(e.text));
  w->setGeometry(e.ort.links, e.ort.oben, breite, e.ort.hoehe);
  if (!e.name.empty()) w->setAccessibleName(qtext(e.name));
  if (!e.tipp.empty()) w->setToolTip(qtext(e.tipp));
  if (e.gedrueckt != TGedrueckt::nichts) {
    if (auto* b = qobject_cast<QPushButton*>(w)) b->setCheckable(true);
  }
  return w;
}

QWidget* TForm1::knopf_anlegen(const TSteuerelement& e) {
  auto* b = new QPushButton(qtext(e.text), this);
  connect(b, &QPushButton::clicked, this, [this, id = e.id] { nach_klick(lauf_.klick(id)); });
  return b;
}

// The curve selector: the fifteen curves and the own characteristic's item.
QWidget* TForm1::auswahl_anlegen(const TSteuerelement& e) {
  auto* cb = new QComboBox(this);
  cb->setEditable(true);  // drop-down with an edit field
  cb->setInsertPolicy(QComboBox::NoInsert);
  for (std::string_view t : kurven_texte) cb->addItem(qtext(t));
  cb->addItem(qtext(eigener_eintrag(nullptr)));
  cb->setMaxVisibleItems(anzahl_kurven + 1);
  // activated: chosen by the user, from the list or with the keys, not set by the
  // program. The sixteenth item opens the dialog of the own characteristic.
  connect(cb, &QComboBox::activated, this, [this, id = e.id](int i) {
    if (i == eigene_kurve_nr - 1) {
      eigene_oeffnen();
    } else {
      nach_klick(lauf_.auswahl(id, i));
    }
  });
  return cb;
}

// The phase selector: a group of two items, the first chosen.
QWidget* TForm1::gruppe_anlegen(const TSteuerelement& e, const QString& id) {
  auto* g = new QGroupBox(this);
  g->setAutoFillBackground(true);  // the group takes the window colour
  rg_x_gruppe_ = new QButtonGroup(g);
  for (int i = 0; i < 2; ++i) {
    auto* item = new QRadioButton(g);
    item->setObjectName(QStringLiteral("%1_item%2").arg(id).arg(i));
    item->setGeometry(8, 8 + 18 * i, 150, 17);
    rg_x_gruppe_->addButton(item, i);
    rg_x_items_[i] = item;
  }
  rg_x_items_[0]->setChecked(true);
  // A change of item; a click on the item already selected changes nothing.
  connect(rg_x_gruppe_, &QButtonGroup::idToggled, this, [this, id = e.id](int i, bool an) {
    if (an) nach_klick(lauf_.auswahl(id, i));
  });
  return g;
}

// The members that name the table's widgets (the inherited names).
void TForm1::widgets_finden() {
  Label1 = findChild<QLabel*>(QStringLiteral("Label1"));
  CB_kenn = findChild<QComboBox*>(QStringLiteral("CB_kenn"));
  rg_x = findChild<QGroupBox*>(QStringLiteral("rg_x"));
  const std::pair<const char*, QPushButton**> knoepfe[] = {
      {"Bende", &Bende},       {"B_invertieren", &B_invertieren},
      {"B_kenn", &B_kenn},     {"B_xy", &B_xy},
      {"B_linien", &B_linien}, {"B_sw", &B_sw},
      {"B_y", &B_y},           {"B_aussteuerung", &B_aussteuerung},
      {"B_db", &B_db}};
  for (const auto& [name, knopf] : knoepfe) {
    *knopf = findChild<QPushButton*>(QString::fromLatin1(name));
  }
}

// Tab order as the table numbers it; the group's two items stand in for the group. `reihe`
// holds each row's widget.
void TForm1::tab_reihenfolge(std::span<QWidget* const> reihe) {
  std::vector<std::pair<int, QWidget*>> tab;
  for (std::size_t zeile = 0; zeile < std::size(steuerelemente); ++zeile) {
    if (steuerelemente[zeile].tab > 0) tab.emplace_back(steuerelemente[zeile].tab, reihe[zeile]);
  }
  std::sort(tab.begin(), tab.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<QWidget*> kette;
  for (const auto& [platz, w] : tab) {
    if (w == rg_x) {
      kette.insert(kette.end(), std::begin(rg_x_items_), std::end(rg_x_items_));
    } else {
      kette.push_back(w);
    }
  }
  for (std::size_t i = 0; i + 1 < kette.size(); ++i) setTabOrder(kette[i], kette[i + 1]);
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
                                                  const std::vector<std::string>& filter,
                                                  std::string_view vorschlag) {
  if (umgebung_.speichern_unter) return umgebung_.speichern_unter(titel, filter, vorschlag);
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
  if (!vorschlag.empty())
    dialog.selectFile(qtext(vorschlag) + QLatin1Char('.') + dialog.defaultSuffix());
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
  if (startzustand_) {
    startzustand_herstellen(programm_, *startzustand_, [this] { mitschnitt_.leeren(); });
  }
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

// Each widget shows the part of the controls' state its row of the table names.
void TForm1::spiegeln() {
  const TBedienelemente& b = programm_.bedienelemente();
  for (const TSteuerelement& e : steuerelemente) {
    QWidget* w = findChild<QWidget*>(qtext(e.id), Qt::FindDirectChildrenOnly);
    switch (e.folgt) {
      case TFolgt::kurve: {
        auto* cb = static_cast<QComboBox*>(w);
        const QSignalBlocker still(cb);
        cb->setItemText(eigene_kurve_nr - 1,
                        qtext(eigener_eintrag(programm_.eigene_kennlinie().get())));
        cb->setCurrentIndex(b.cb_kenn_index);
        farben(cb, QPalette::Base, b.cb_farbe, QPalette::Text, b.cb_schrift_farbe);
        break;
      }
      case TFolgt::eingang: {
        rg_x_items_[0]->setText(qtext(b.rg_x_item0));
        rg_x_items_[1]->setText(qtext(b.rg_x_item1));
        // Texts with a drive are longer: the items and the group grow to the right as far as
        // they need; the start's texts keep the designed size.
        {
          const bool standard = programm_.aussteuerung().ist_standard();
          const int breite = standard ? 150
                                      : std::max({150, rg_x_items_[0]->sizeHint().width(),
                                                  rg_x_items_[1]->sizeHint().width()});
          for (QRadioButton* item : rg_x_items_) item->resize(breite, item->height());
          w->resize(std::max(e.ort.breite, breite + 10), w->height());
        }
        {
          const QSignalBlocker still(rg_x_gruppe_);
          rg_x_item(b.rg_x_index)->setChecked(true);
        }
        farben(w, QPalette::Window, b.fenster_farbe, QPalette::WindowText, b.fenster_schrift_farbe);
        break;
      }
      case TFolgt::fensterfarbe:
        farben(w, QPalette::Window, b.fenster_farbe, QPalette::WindowText, b.fenster_schrift_farbe);
        break;
      case TFolgt::sw_sichtbar:
        w->setVisible(b.b_sw_sichtbar);
        break;
      case TFolgt::y_sichtbar:
        w->setVisible(b.b_y_sichtbar);
        break;
      case TFolgt::nichts:
        break;
    }
  }
  // The pressed state of the buttons that have one.
  for (const TSteuerelement& e : steuerelemente) {
    if (e.gedrueckt == TGedrueckt::nichts) continue;
    auto* b = findChild<QPushButton*>(qtext(e.id), Qt::FindDirectChildrenOnly);
    const QSignalBlocker still(b);
    b->setChecked(gedrueckt(e.gedrueckt, programm_.zustand()));
  }
  hinweis_setzen();
  update();
}

// What follows a click the runner has handled: the picture shown again, the construction
// played, or the window closed.
void TForm1::nach_klick(TNachKlick n) {
  switch (n) {
    case TNachKlick::gezeichnet:
      spiegeln();
      break;
    case TNachKlick::konstruktion_gestartet:
      konstruktion_weiter();
      break;
    case TNachKlick::beenden:
      close();
      break;
    case TNachKlick::aussteuerung_zeigen:
      tafel_->zeigen(programm_.aussteuerung());
      tafel_->oeffnen(frameGeometry(), QRect(mapToGlobal(QPoint(0, 0)), size()));
      break;
    case TNachKlick::nichts:
      break;
  }
}

// Plays the construction step by step from the event loop, so the window stays responsive.
void TForm1::konstruktion_weiter() {
  const std::optional<int> pause = lauf_.konstruktion_weiter();
  update();
  hinweis_setzen();
  if (pause) {
    takt_->start(umgebung_.pausen ? *pause : 0);
    return;
  }
  emit konstruktion_beendet();
}

void TForm1::konstruktion_anhalten() {
  takt_->stop();
  lauf_.konstruktion_anhalten();
  hinweis_setzen();
}

void TForm1::konstruktion_taste(TKonstruktionsTaste t) {
  if (!lauf_.konstruktion_taste(t)) return;
  takt_->stop();
  if (lauf_.konstruktion_spielt()) {
    konstruktion_weiter();
    return;
  }
  update();
  hinweis_setzen();
  if (!lauf_.konstruktion_laeuft()) emit konstruktion_beendet();
}

void TForm1::hinweis_setzen() {
  if (konstruktion_hinweis == nullptr) return;
  konstruktion_hinweis->setVisible(lauf_.konstruktion_laeuft());
  konstruktion_hinweis->setText(qtext(konstruktion_hinweis_text(lauf_.konstruktion_pausiert())));
}

bool TForm1::eventFilter(QObject* objekt, QEvent* ereignis) {
  if (ereignis->type() != QEvent::KeyPress || !lauf_.konstruktion_laeuft()) return false;
  auto* w = qobject_cast<QWidget*>(objekt);
  if (w == nullptr || w->window() != this) return false;
  const auto* taste = static_cast<QKeyEvent*>(ereignis);
  if (taste->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
  switch (taste->key()) {
    case Qt::Key_Space:
      konstruktion_taste(TKonstruktionsTaste::pause_weiter);
      return true;
    case Qt::Key_Right:
      konstruktion_taste(TKonstruktionsTaste::vor);
      return true;
    case Qt::Key_Left:
      konstruktion_taste(TKonstruktionsTaste::zurueck);
      return true;
    case Qt::Key_Escape:
      konstruktion_taste(TKonstruktionsTaste::ende);
      return true;
    default:
      return false;
  }
}

// The dialog offers the own characteristic kept by the program (shown now or before), else
// the one kept in the user's settings from an earlier run.
void TForm1::eigene_oeffnen() {
  const std::shared_ptr<const TEigeneKennlinie>& aktuell = programm_.eigene_kennlinie();
  TEigeneVorlage gemerkt;
  if (!aktuell) {
    if (const std::unique_ptr<QSettings> e = einstellungen(umgebung_.einstellungen)) {
      gemerkt = vorlage_lesen(*e);
    }
  } else if (aktuell == angenommen_) {
    gemerkt = angenommen_vorlage_;
  }
  eigene_dialog_->oeffnen(programm_.aussteuerung(), aktuell, gemerkt);
}

// OK: the curve as a click takes it, kept in the settings; the selector follows.
void TForm1::eigene_annehmen() {
  const std::shared_ptr<const TEigeneKennlinie> k = eigene_dialog_->kennlinie();
  const TNachKlick n = lauf_.eigene_kennlinie(k);
  if (n == TNachKlick::nichts) {
    spiegeln();
    return;
  }
  angenommen_ = k;
  angenommen_vorlage_ = eigene_dialog_->vorlage();
  if (!angenommen_vorlage_.leer()) {
    const std::unique_ptr<QSettings> e = einstellungen(umgebung_.einstellungen);
    const TAblage a = e ? vorlage_schreiben(*e, angenommen_vorlage_) : TAblage::fehlgeschlagen;
    if (a == TAblage::fehlgeschlagen) hinweis_zeigen(hinweis_einstellungen);
    if (a == TAblage::datei_ersetzt) hinweis_zeigen(hinweis_einstellungen_ersetzt);
  }
  nach_klick(n);
}

std::optional<std::string> TForm1::tabelle_waehlen() {
  if (umgebung_.tabelle_waehlen) return umgebung_.tabelle_waehlen();
  const QString datei = QFileDialog::getOpenFileName(
      eigene_dialog_, QStringLiteral("Tabelle laden"), QString(),
      QStringLiteral("Tabellen (*.csv *.txt *.dat *.tsv);;Alle Dateien (*)"));
  if (datei.isEmpty()) return std::nullopt;
  return QFile::encodeName(datei).toStdString();
}

std::string TForm1::dateiname() const {
  TNamensZusatz zusatz;
  zusatz.ergebnisse = lauf_.ergebnisse_im_bild();
  zusatz.db_ansicht = zusatz.ergebnisse && programm_.zustand().db_ansicht;
  return fk::dateiname(programm_, zusatz);
}

}  // namespace fk
