#pragma once

#include <QDialog>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "analysis/aussteuerung.h"
#include "analysis/eigene_kennlinie.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QSettings;

namespace fk {

// An own characteristic as the user gave it, kept between runs: a formula's text, or a
// table's text and file name (exactly one of formel and tabellen_text is not empty).
struct TEigeneVorlage {
  std::string formel;
  std::string tabellen_text;
  std::string tabellen_name;
  bool leer() const { return formel.empty() && tabellen_text.empty(); }
};

// How keeping the curve went: stored; stored in a settings file that was damaged (unreadable in
// part) and is now written anew; or not stored.
enum class TAblage { gut, datei_ersetzt, fehlgeschlagen };

// The kept curve in the user's settings (group "EigeneKennlinie"); empty when none is kept.
TEigeneVorlage vorlage_lesen(QSettings& einstellungen);
TAblage vorlage_schreiben(QSettings& einstellungen, const TEigeneVorlage& v);

// The dialog "Eigene Kennlinie": a formula y = f(x) or a table file, checked as the user types
// against the current drive. OK is enabled only while the curve is valid; the window takes the
// accepted curve (kennlinie()) and keeps it (vorlage()). Window-modal, opened without a nested
// event loop.
class TEigeneDialog : public QDialog {
  Q_OBJECT

 public:
  // `datei_waehlen` asks for the table's file (the path, nothing when cancelled).
  TEigeneDialog(QWidget* eltern, std::function<std::optional<std::string>()> datei_waehlen);

  // Opens for the drive `s`, with the curve shown now (`aktuell`, may be empty) or else the
  // kept one (`gemerkt`) filled in.
  void oeffnen(const TAussteuerung& s, std::shared_ptr<const TEigeneKennlinie> aktuell,
               const TEigeneVorlage& gemerkt);

  // The valid curve the fields give now; empty while they give none.
  const std::shared_ptr<const TEigeneKennlinie>& kennlinie() const { return kennlinie_; }
  // The same as it is kept: the formula's text, or the table's text (empty when the table's
  // text is not known, as for a table from the command line) and file name.
  TEigeneVorlage vorlage() const;
  // Reads the table file at `pfad` as the button does.
  void tabelle_laden(const std::string& pfad);

  QLineEdit* formel_feld = nullptr;
  QPushButton* tabelle_knopf = nullptr;
  QLabel* meldung = nullptr;
  // The small picture of a table read, shown while the dialog holds one.
  QLabel* vorschau = nullptr;
  QPushButton* ok_knopf = nullptr;
  QPushButton* abbrechen_knopf = nullptr;

 private:
  void pruefen();
  void fehler_markieren();
  void tabelle_setzen(std::shared_ptr<const TEigeneKennlinie> t, std::string text);
  void meldung_setzen(const std::string& text, bool fehler);
  void vorschau_zeigen(const TEigeneKennlinie* k);

  std::function<std::optional<std::string>()> datei_waehlen_;
  TAussteuerung aussteuerung_;
  std::shared_ptr<const TEigeneKennlinie> tabelle_;  // the table loaded, until a formula is typed
  std::string tabellen_text_;
  std::string tabellen_fehler_;  // why the last table could not be taken
  std::shared_ptr<const TEigeneKennlinie> kennlinie_;
  std::optional<std::size_t> fehler_zeichen_;  // where the formula's error is, in characters
};

}  // namespace fk
