#pragma once

#include <QDialog>
#include <functional>

#include "analysis/aussteuerung.h"

class QDoubleSpinBox;
class QPushButton;
class QSlider;

namespace fk {

// The drive panel of "Aussteuerung …": a slider and a number field each for the amplitude A
// (0.05 … 1) and the offset B (−0.95 … 0.95) in steps of 0.01, and a button back to A = 1,
// B = 0. |B| + A <= 1 holds by stopping the value being moved at the limit the other value
// sets; the other value never moves. Modeless: the picture follows each step.
class TAussteuerungsTafel : public QDialog {
  Q_OBJECT

 public:
  // `geaendert` gets every new drive the user sets.
  TAussteuerungsTafel(QWidget* eltern, std::function<void(const TAussteuerung&)> geaendert);

  // Shows the drive without reporting it back (after a change from elsewhere).
  void zeigen(const TAussteuerung& s);

  QSlider* amplitude_regler = nullptr;
  QSlider* offset_regler = nullptr;
  QDoubleSpinBox* amplitude_feld = nullptr;
  QDoubleSpinBox* offset_feld = nullptr;
  QPushButton* standard_knopf = nullptr;

 private:
  void amplitude_setzen(int hundertstel);
  void offset_setzen(int hundertstel);
  void anzeigen();
  void melden();

  std::function<void(const TAussteuerung&)> geaendert_;
  int a_ = 100;  // the drive in hundredths
  int b_ = 0;
};

}  // namespace fk
