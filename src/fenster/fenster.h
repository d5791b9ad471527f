#pragma once

#include <QImage>
#include <QWidget>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/lauf.h"
#include "app/programm.h"
#include "app/startzustand.h"
#include "fenster/eigene_dialog.h"
#include "fenster/erzeugung.h"
#include "fenster/mitschnitt.h"
#include "surface/raster.h"

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTimer;

namespace fk {

class TAussteuerungsTafel;
class TEigeneDialog;
class THilfeTafel;
class TKlangSpieler;
struct TSteuerelement;

// The file chosen in a save dialog, and which of the dialog's filters was chosen (0, 1, …).
struct TDateiWahl {
  std::string pfad;
  int filter = 0;
};

// What the window asks of its surroundings. Empty functions mean the real thing: the primary
// screen's metrics, a modal information box and the save dialog. Tests supply their own.
struct TFensterUmgebung {
  std::function<TBildschirm()> bildschirm;
  std::function<void(std::string_view text)> hinweis;  // lines separated by '\r'
  // Plays 16-bit mono PCM at 44.1 kHz; false when there is no audio output.
  std::function<bool(std::span<const std::int16_t> pcm)> klang;
  // A save dialog with a title, filters such as "PNG-Bild (*.png)" and a suggested file name
  // (without the ending); nothing when cancelled.
  std::function<std::optional<TDateiWahl>(
      std::string_view titel, const std::vector<std::string>& filter, std::string_view vorschlag)>
      speichern_unter;
  bool pausen = true;  // false: the construction plays without its pauses
  // The open dialog for a table file of the own characteristic: its path, nothing when
  // cancelled.
  std::function<std::optional<std::string>()> tabelle_waehlen;
  // An INI file for the user's settings (the last own characteristic accepted) in place of
  // the user's own settings.
  std::string einstellungen;
};

inline constexpr std::string_view hinweis_einstellungen =
    "Die eigene Kennlinie lässt sich nicht in den Einstellungen ablegen; sie wird beim nächsten "
    "Start nicht angeboten.";
inline constexpr std::string_view hinweis_einstellungen_ersetzt =
    "Die Einstellungsdatei war beschädigt und ist neu geschrieben worden; die eigene Kennlinie ist "
    "darin abgelegt.";

// The main window: ten controls over the program's back buffer. Every click goes to the
// handler of the TProgramm it owns; afterwards the controls are set from the program's
// bedienelemente() and the picture is blitted again.
class TForm1 : public QWidget {
  Q_OBJECT

 public:
  explicit TForm1(TFensterUmgebung umgebung = {});
  ~TForm1() override;

  // Screen tests and their notices, title, size and position, show, start state, first
  // picture. Runs once, before the event loop.
  void create_form();
  // The state create_form brings the program to after its start, as the user's clicks would
  // (the command line's --curve, --input, --amplitude, …). Call before create_form.
  void startzustand_setzen(const TStartZustand& z) { startzustand_ = z; }
  // The drive panel ("Aussteuerung …"), made with the window, shown by the button.
  TAussteuerungsTafel* aussteuerungs_tafel() const { return tafel_; }
  // The dialog "Eigene Kennlinie", opened by the curve selector's sixteenth item.
  TEigeneDialog* eigene_dialog() const { return eigene_dialog_; }
  // The help panel, opened by F1 with the state shown.
  THilfeTafel* hilfe_tafel() const { return hilfe_; }
  void hilfe_zeigen();
  bool ist_96_dpi() const;

  TProgramm& programm() { return programm_; }
  // The picture of the back buffer, a copy.
  QImage bild() const;
  const RasterFlaeche& raster() const { return raster_; }
  // The picture as drawing operations: the last redraw cycle and everything drawn after it.
  const std::vector<TOperation>& bild_operationen() const { return mitschnitt_.operationen(); }

  // A notice: the surroundings' seam, else an information box.
  void hinweis_zeigen(std::string_view text);
  // The surroundings' save dialog, else Qt's; it suggests `vorschlag` with the first
  // filter's ending.
  std::optional<TDateiWahl> speichern_unter(std::string_view titel,
                                            const std::vector<std::string>& filter,
                                            std::string_view vorschlag = {});
  // The name of a file saved now, without the ending (fk::dateiname of the state shown).
  std::string dateiname() const;
  bool konstruktion_laeuft() const { return lauf_.konstruktion_laeuft(); }
  const TLauf& lauf() const { return lauf_; }
  // Steps of the running construction played so far.
  std::size_t konstruktion_stand() const { return lauf_.konstruktion_stand(); }
  bool konstruktion_pausiert() const { return lauf_.konstruktion_pausiert(); }

  // The controls, in declared order.
  QPushButton* Bende = nullptr;
  QPushButton* B_invertieren = nullptr;
  QComboBox* CB_kenn = nullptr;
  QLabel* Label1 = nullptr;
  QGroupBox* rg_x = nullptr;
  QPushButton* B_kenn = nullptr;
  QPushButton* B_xy = nullptr;
  QPushButton* B_linien = nullptr;
  QPushButton* B_sw = nullptr;
  QPushButton* B_y = nullptr;
  // The keys of a running construction, over the picture beside the diagrams; hidden
  // otherwise.
  QLabel* konstruktion_hinweis = nullptr;
  QPushButton* B_aussteuerung = nullptr;
  QPushButton* hilfe_knopf = nullptr;  // "?": the help panel, as F1 and the context menu
  QPushButton* B_db = nullptr;         // the results' dB view

  // Plays a sound, replacing one still playing; without an audio output, one notice.
  void klang_abspielen(std::span<const std::int16_t> pcm);

  // The two items of rg_x.
  QRadioButton* rg_x_item(int i) const { return rg_x_items_[i == 0 ? 0 : 1]; }

 signals:
  void konstruktion_beendet();
  void erstes_bild_gezeigt();

 protected:
  void paintEvent(QPaintEvent* ereignis) override;
  void closeEvent(QCloseEvent* ereignis) override;
  // While the construction runs, Space, the arrow keys and Escape step it, whichever
  // control has the focus.
  bool eventFilter(QObject* objekt, QEvent* ereignis) override;

 private:
  void controls_anlegen();
  QWidget* widget_anlegen(const TSteuerelement& e);
  QWidget* knopf_anlegen(const TSteuerelement& e);
  QWidget* auswahl_anlegen(const TSteuerelement& e);
  QWidget* gruppe_anlegen(const TSteuerelement& e, const QString& id);
  void widgets_finden();
  void tab_reihenfolge(std::span<QWidget* const> reihe);
  TBildschirm bildschirm() const;

  void nach_klick(TNachKlick n);
  void spiegeln();
  void konstruktion_anhalten();
  void konstruktion_weiter();
  void konstruktion_taste(TKonstruktionsTaste t);
  void konstruktion_hinweis_anlegen();
  void hinweis_setzen();
  void eigene_oeffnen();
  void eigene_annehmen();
  std::optional<std::string> tabelle_waehlen();

  TFensterUmgebung umgebung_;
  RasterFlaeche raster_;
  TMitschnittFlaeche mitschnitt_{raster_};
  TProgramm programm_;
  QRadioButton* rg_x_items_[2] = {nullptr, nullptr};
  QButtonGroup* rg_x_gruppe_ = nullptr;
  QTimer* takt_ = nullptr;
  TKlangSpieler* spieler_ = nullptr;  // made at the first sound
  TAussteuerungsTafel* tafel_ = nullptr;
  THilfeTafel* hilfe_ = nullptr;
  TEigeneDialog* eigene_dialog_ = nullptr;
  // The own characteristic last accepted in the dialog, and as it is kept in the settings.
  std::shared_ptr<const TEigeneKennlinie> angenommen_;
  TEigeneVorlage angenommen_vorlage_;
  std::optional<TStartZustand> startzustand_;
  TLauf lauf_{programm_};
  bool erstes_bild_ = false;
};

}  // namespace fk
