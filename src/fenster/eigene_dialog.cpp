/*
 * Lets the user enter a characteristic as a formula or load it from a table file, and stores the
 * choice in the settings. Input from the field, a file or an earlier session ends in pruefen,
 * which alone sets the valid curve, the error position, the message, the OK button and the
 * preview. The field's text takes precedence over a loaded table, which is held separately. A
 * caller opens the dialog with oeffnen and can read vorlage to get what vorlage_schreiben stores;
 * vorlage_lesen brings it back for a later oeffnen.
 */
#include "fenster/eigene_dialog.h"

#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QSettings>
#include <QSignalBlocker>
#include <QString>
#include <QVBoxLayout>
#include <utility>

#include "analysis/formel.h"
#include "analysis/tabelle.h"
#include "app/eigene_quelle.h"
#include "datei/lesen.h"

namespace fk {

namespace {

// The length is passed explicitly, so a zero byte inside the text does not cut it short.
QString qtext(const std::string& utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string utf8(const QString& text) { return text.toUtf8().toStdString(); }

// Both settings functions work inside this group, which lets vorlage_schreiben clear it without
// touching other settings.
const QString gruppe = QStringLiteral("EigeneKennlinie");

// The index in `text` (UTF-16 code units) of character `zeichen` (code points, from 0); the
// text's end for a position at or beyond it.
qsizetype zeichen_index(const QString& text, std::size_t zeichen) {
  // A surrogate pair takes two code units but counts as one character. With "x", one such pair and
  // "y", character 2 is at index 1 + 2 = 3. A high surrogate at the very end counts as one unit,
  // so the index never passes the end of the text.
  qsizetype i = 0;
  for (std::size_t z = 0; z < zeichen && i < text.size(); ++z) {
    i += text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
  }
  return i;
}

// "/a/b.csv" gives "b.csv"; a path without a slash is returned whole.
std::string datei_name(const std::string& pfad) {
  const std::size_t schraeg = pfad.find_last_of('/');
  return schraeg == std::string::npos ? pfad : pfad.substr(schraeg + 1);
}

}  // namespace

// Missing keys read as empty strings, so fresh settings give an empty template.
TEigeneVorlage vorlage_lesen(QSettings& einstellungen) {
  einstellungen.beginGroup(gruppe);
  TEigeneVorlage v;
  v.formel = utf8(einstellungen.value(QStringLiteral("formel")).toString());
  v.tabellen_text = utf8(einstellungen.value(QStringLiteral("tabelle")).toString());
  v.tabellen_name = utf8(einstellungen.value(QStringLiteral("tabellen_name")).toString());
  einstellungen.endGroup();
  // A formula rules out a table: if the settings hold both, the table is dropped, so at most one
  // of them is returned.
  if (!v.formel.empty()) {
    v.tabellen_text.clear();
    v.tabellen_name.clear();
  }
  return v;
}

// `v` should hold either a formula or a table, as vorlage() fills it. With both set, only the
// formula would be written, and the comparison after a format error would not match.
TAblage vorlage_schreiben(QSettings& einstellungen, const TEigeneVorlage& v) {
  einstellungen.beginGroup(gruppe);
  // An empty key removes everything in the current group, so an old table does not survive beside
  // a new formula, or the other way round.
  einstellungen.remove(QString());
  if (!v.formel.empty()) {
    einstellungen.setValue(QStringLiteral("formel"), qtext(v.formel));
  } else {
    einstellungen.setValue(QStringLiteral("tabelle"), qtext(v.tabellen_text));
    einstellungen.setValue(QStringLiteral("tabellen_name"), qtext(v.tabellen_name));
  }
  einstellungen.endGroup();
  // Forces the write now; without it status() could not yet tell of a failure to write.
  einstellungen.sync();
  if (einstellungen.status() == QSettings::NoError) return TAblage::gut;
  // A damaged file keeps its read error for good, and it hides whether the writing failed too:
  // what a fresh reading of the file finds tells.
  if (einstellungen.status() == QSettings::FormatError) {
    // Only a second object that reads without error and finds exactly the values of `v` counts as
    // success. Any other outcome falls through to the failure below.
    QSettings neu(einstellungen.fileName(), einstellungen.format());
    const TEigeneVorlage gelesen = vorlage_lesen(neu);
    if (neu.status() == QSettings::NoError && gelesen.formel == v.formel &&
        gelesen.tabellen_text == v.tabellen_text && gelesen.tabellen_name == v.tabellen_name) {
      return TAblage::datei_ersetzt;
    }
  }
  return TAblage::fehlgeschlagen;
}

TEigeneDialog::TEigeneDialog(QWidget* eltern,
                             std::function<std::optional<std::string>()> datei_waehlen)
    : QDialog(eltern), datei_waehlen_(std::move(datei_waehlen)) {
  setObjectName(QStringLiteral("EigeneKennlinie"));
  setWindowTitle(QStringLiteral("Eigene Kennlinie"));
  setWindowModality(Qt::WindowModal);

  auto* formel_text = new QLabel(QStringLiteral("Formel y = f(x):"), this);
  formel_feld = new QLineEdit(this);
  formel_feld->setObjectName(QStringLiteral("formel"));
  // No length limit on the field: it would cut a longer text (stored or pasted) to a shorter
  // formula without a word; the reader refuses more than 500 characters with its reason.
  formel_feld->setPlaceholderText(QStringLiteral("z. B. tanh(3*x) oder max(x; 0)"));
  formel_feld->setAccessibleName(QStringLiteral("Formel y = f(x)"));
  formel_feld->setMinimumWidth(420);
  formel_text->setBuddy(formel_feld);

  tabelle_knopf = new QPushButton(QString::fromUtf8("Tabelle laden …"), this);
  tabelle_knopf->setObjectName(QStringLiteral("tabelle_laden"));
  tabelle_knopf->setAccessibleName(QStringLiteral("Tabelle laden"));
  // Without auto-default the button does not take over Enter when it has the focus; Enter stays
  // with OK.
  tabelle_knopf->setAutoDefault(false);

  meldung = new QLabel(this);
  meldung->setObjectName(QStringLiteral("meldung"));
  meldung->setWordWrap(true);
  // Messages can contain file names, which must not be read as markup.
  meldung->setTextFormat(Qt::PlainText);
  meldung->setAccessibleName(QStringLiteral("Meldung"));
  // Room for two lines from the start, so the layout stays put when a message wraps once.
  meldung->setMinimumHeight(2 * meldung->fontMetrics().lineSpacing());
  meldung->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  vorschau = new QLabel(this);
  vorschau->setObjectName(QStringLiteral("tabelle_vorschau"));
  vorschau->setAccessibleName(QStringLiteral("Vorschau der Tabelle"));
  vorschau->hide();
  ok_knopf = new QPushButton(QStringLiteral("OK"), this);
  ok_knopf->setObjectName(QStringLiteral("kennlinie_ok"));
  ok_knopf->setAccessibleName(QStringLiteral("OK"));
  ok_knopf->setDefault(true);
  abbrechen_knopf = new QPushButton(QStringLiteral("Abbrechen"), this);
  abbrechen_knopf->setObjectName(QStringLiteral("abbrechen"));
  abbrechen_knopf->setAccessibleName(QStringLiteral("Abbrechen"));
  abbrechen_knopf->setAutoDefault(false);

  auto* spalte = new QVBoxLayout(this);
  spalte->addWidget(formel_text);
  spalte->addWidget(formel_feld);
  auto* tabelle_reihe = new QHBoxLayout;
  tabelle_reihe->addWidget(tabelle_knopf);
  tabelle_reihe->addStretch(1);
  spalte->addLayout(tabelle_reihe);
  spalte->addWidget(meldung);
  spalte->addWidget(vorschau);
  auto* knopf_reihe = new QHBoxLayout;
  knopf_reihe->addStretch(1);
  knopf_reihe->addWidget(ok_knopf);
  knopf_reihe->addWidget(abbrechen_knopf);
  spalte->addLayout(knopf_reihe);

  setTabOrder(formel_feld, tabelle_knopf);
  setTabOrder(tabelle_knopf, ok_knopf);
  setTabOrder(ok_knopf, abbrechen_knopf);

  // Typing discards the error of an earlier table but keeps a table that was loaded: emptying the
  // field brings that table back.
  connect(formel_feld, &QLineEdit::textChanged, this, [this] {
    tabellen_fehler_.clear();
    pruefen();
  });
  // Enter on an invalid formula: OK is disabled, the caret goes to the error instead.
  connect(formel_feld, &QLineEdit::returnPressed, this, [this] {
    if (!kennlinie_) fehler_markieren();
  });
  connect(tabelle_knopf, &QPushButton::clicked, this, [this] {
    // Without a chooser function, or when it returns nothing, the dialog stays as it is.
    const std::optional<std::string> pfad = datei_waehlen_ ? datei_waehlen_() : std::nullopt;
    if (pfad) tabelle_laden(*pfad);
  });
  connect(ok_knopf, &QPushButton::clicked, this, [this] {
    if (kennlinie_) {
      accept();
    } else {
      fehler_markieren();
    }
  });
  connect(abbrechen_knopf, &QPushButton::clicked, this, &QDialog::reject);
}

// Fills the dialog from the first source that applies: the current formula, the current table, the
// remembered formula, the remembered table. The check uses the drive `s`, which is held until the
// next call. open() does not block, so the outcome reaches the caller through the dialog's
// signals.
void TEigeneDialog::oeffnen(const TAussteuerung& s, std::shared_ptr<const TEigeneKennlinie> aktuell,
                            const TEigeneVorlage& gemerkt) {
  aussteuerung_ = s;
  tabelle_.reset();
  tabellen_text_.clear();
  tabellen_fehler_.clear();
  std::string formel;
  if (aktuell && aktuell->formel) {
    formel = aktuell->formel->text();
  } else if (aktuell && aktuell->tabelle) {
    tabelle_ = std::move(aktuell);
    // `aktuell` has been moved from, so the name is read through tabelle_. The remembered text is
    // taken only under the same name, so that another table's text is not stored with this one.
    if (gemerkt.tabellen_name == tabelle_->tabellen_name) tabellen_text_ = gemerkt.tabellen_text;
  } else if (!gemerkt.formel.empty()) {
    formel = gemerkt.formel;
  } else if (!gemerkt.tabellen_text.empty()) {
    TTabellenFehler f;
    std::optional<TTabelle> t = tabelle_lesen(gemerkt.tabellen_text, f);
    // A remembered table that cannot be read is passed over, and the dialog opens with the prompt
    // for input.
    if (t) {
      auto k = std::make_shared<TEigeneKennlinie>();
      k->tabelle = std::make_shared<const TTabelle>(std::move(*t));
      k->tabellen_name = gemerkt.tabellen_name;
      tabelle_ = std::move(k);
      tabellen_text_ = gemerkt.tabellen_text;
    }
  }
  {
    // Blocked because pruefen is called below in any case; setText would not signal an unchanged
    // text.
    const QSignalBlocker still(formel_feld);
    formel_feld->setText(qtext(formel));
  }
  pruefen();
  formel_feld->setFocus(Qt::OtherFocusReason);
  if (!kennlinie_) fehler_markieren();
  open();
  raise();
  activateWindow();
}

TEigeneVorlage TEigeneDialog::vorlage() const {
  TEigeneVorlage v;
  // Without a valid curve the template is empty.
  if (!kennlinie_) return v;
  if (kennlinie_->formel) {
    v.formel = kennlinie_->formel->text();
  } else {
    v.tabellen_text = tabellen_text_;
    v.tabellen_name = kennlinie_->tabellen_name;
  }
  return v;
}

// The table takes the place of the formula; a table that cannot be read leaves none.
void TEigeneDialog::tabelle_laden(const std::string& pfad) {
  const std::string name = datei_name(pfad);
  std::string inhalt;
  std::string warum;
  std::string fehler;
  if (!datei_lesen(pfad, tabelle_bytes_max + 1, inhalt, warum)) {
    fehler = "„" + name + "“ lässt sich nicht lesen: " + warum;
  } else {
    TEigenerEntwurf e = eigener_entwurf(true, name, inhalt, aussteuerung_);
    if (!e.kennlinie) fehler = "„" + name + "“: " + e.meldung;
    tabelle_ = std::move(e.kennlinie);
  }
  {
    // Blocked because the handler would run pruefen while the table, its text and its error do not
    // yet belong together.
    const QSignalBlocker still(formel_feld);
    formel_feld->clear();
  }
  // After a failed read tabelle_ still holds the previous table, which must not show up in place
  // of the error.
  if (!fehler.empty()) tabelle_.reset();
  // The text is moved only now, after eigener_entwurf has used it, and is kept only together with
  // a table.
  tabellen_text_ = tabelle_ ? std::move(inhalt) : std::string();
  tabellen_fehler_ = std::move(fehler);
  pruefen();
}

// Order of precedence: text in the field, loaded table, table error, prompt. Both results are
// reset first, so a branch that sets no curve leaves OK disabled.
void TEigeneDialog::pruefen() {
  kennlinie_.reset();
  fehler_zeichen_.reset();
  const QString text = formel_feld->text();
  if (!text.trimmed().isEmpty()) {
    // The text is passed untrimmed, so that the error position counts the field's own characters.
    // Two leading blanks cut off here would move the mark two places to the left.
    TEigenerEntwurf e = eigener_entwurf(false, {}, utf8(text), aussteuerung_);
    if (!e.kennlinie) {
      fehler_zeichen_ = e.position;
      meldung_setzen(e.meldung, true);
    } else {
      kennlinie_ = std::move(e.kennlinie);
      meldung_setzen("Die Formel ist gültig.", false);
    }
  } else if (tabelle_) {
    // Shared, not moved: tabelle_ has to survive the reset at the next check.
    kennlinie_ = tabelle_;
    meldung_setzen(tabellen_befund(*tabelle_, aussteuerung_), false);
  } else if (!tabellen_fehler_.empty()) {
    meldung_setzen(tabellen_fehler_, true);
  } else {
    meldung_setzen("Eine Formel eingeben oder eine Tabelle laden.", false);
  }
  ok_knopf->setEnabled(kennlinie_ != nullptr);
  vorschau_zeigen(kennlinie_ && kennlinie_->tabelle ? kennlinie_.get() : nullptr);
}

// The table's curve as the program draws it, pixel for pixel; hidden without a table.
void TEigeneDialog::vorschau_zeigen(const TEigeneKennlinie* k) {
  if (k == nullptr) {
    vorschau->clear();
    vorschau->hide();
    return;
  }
  const TVorschauBild b = tabellen_vorschau_bild(*k);
  // The image only refers to the pixels in `b`, at four bytes each, so a row of 100 pixels takes
  // 400 bytes. The copy below gives the pixmap data that does not depend on `b`, which ends with
  // this function.
  const QImage bild(reinterpret_cast<const uchar*>(b.pixel.data()), b.breite, b.hoehe, b.breite * 4,
                    QImage::Format_RGB32);
  vorschau->setFixedSize(b.breite, b.hoehe);
  vorschau->setPixmap(QPixmap::fromImage(bild.copy()));
  vorschau->show();
}

// The caret before the character where the error is, that character selected.
void TEigeneDialog::fehler_markieren() {
  // No position is set for an empty field or a table error, and then focus and caret stay where
  // they are.
  if (!fehler_zeichen_) return;
  const QString text = formel_feld->text();
  const qsizetype von = zeichen_index(text, *fehler_zeichen_);
  const qsizetype bis = zeichen_index(text, *fehler_zeichen_ + 1);
  formel_feld->setFocus(Qt::OtherFocusReason);
  if (bis > von) {
    // The negative length selects backwards and leaves the caret in front. For an error at
    // character 2 of "x+*2", `von` is 2 and `bis` 3: setSelection(3, -1) selects "*" with the
    // caret at 2. An error at the end of the text has nothing to select and only places the caret.
    formel_feld->setSelection(static_cast<int>(bis), static_cast<int>(von - bis));
  } else {
    formel_feld->setCursorPosition(static_cast<int>(von));
  }
}

void TEigeneDialog::meldung_setzen(const std::string& text, bool fehler) {
  meldung->setText(qtext(text));
  // Starts from the dialog's palette each time, so the red of an earlier error does not stay on.
  QPalette p = palette();
  if (fehler) p.setColor(QPalette::WindowText, QColor(0xb0, 0x00, 0x00));
  meldung->setPalette(p);
}

}  // namespace fk
