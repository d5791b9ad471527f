#pragma once

#include <QDialog>
#include <QPoint>
#include <QRect>
#include <functional>

#include "analysis/aussteuerung.h"
#include "app/lauf.h"

class QDoubleSpinBox;
class QKeyEvent;
class QLabel;
class QMouseEvent;
class QPushButton;
class QSlider;

namespace fk {

// The drive panel of "Aussteuerung …": a slider and a number field each for the amplitude A
// (0.05 … 1) and the offset B (−0.95 … 0.95) in steps of 0.01, and a button back to A = 1,
// B = 0. Each move goes to the program's runner as a step (TLauf::aussteuerung_schritt); the
// panel shows the drive it answers and, below, why a step stopped short. The fields take a
// decimal point or comma whatever the locale, and Enter in them applies the number typed
// (it never presses a button). Modeless: the picture follows each step. It opens beside the
// window where the screen has room, else over the picture where it hides the least of what
// the drive changes (tafel_platz); it is moved by its title bar or by a drag anywhere on its
// ground, and stays where the user put it.
class TAussteuerungsTafel : public QDialog {
  Q_OBJECT

 public:
  // `schritt` runs a step of value `wert` to `hundertstel`, `standard` the button; both answer
  // what the panel shows.
  TAussteuerungsTafel(QWidget* eltern,
                      std::function<TAussteuerungsAntwort(TAussteuerungsWert, int)> schritt,
                      std::function<TAussteuerungsAntwort()> standard);

  // Shows the drive without reporting it back (after a change from elsewhere); no reason.
  void zeigen(const TAussteuerung& s);

  // Opens the panel for the window `fenster`, whose picture (client_breite wide) is at `bild`
  // on the screen: at the place the rule gives, unless the user has moved it.
  void oeffnen(const QRect& fenster, const QRect& bild);
  // Whether the user has moved the panel since it was first placed.
  bool vom_nutzer_bewegt() const { return bewegt_; }

  QSlider* amplitude_regler = nullptr;
  QSlider* offset_regler = nullptr;
  QDoubleSpinBox* amplitude_feld = nullptr;
  QDoubleSpinBox* offset_feld = nullptr;
  QPushButton* standard_knopf = nullptr;
  QLabel* grund = nullptr;  // why the last step stopped short; empty otherwise

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  void antwort_zeigen(const TAussteuerungsAntwort& a);
  void anzeigen();

  std::function<TAussteuerungsAntwort(TAussteuerungsWert, int)> schritt_;
  std::function<TAussteuerungsAntwort()> standard_;
  int a_ = 100;  // the drive shown, in hundredths
  int b_ = 0;
  bool bewegt_ = false;
  bool ziehen_ = false;
  QPoint griff_;  // where the drag took the panel, from its corner
};

}  // namespace fk
