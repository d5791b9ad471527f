#pragma once

#include <QDialog>
#include <functional>
#include <string>

#include <utility>

#include "analysis/aussteuerung.h"

class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QSlider;

namespace fk {

// The drive panel of "Aussteuerung …": a slider and a number field each for the amplitude A
// (0.05 … 1) and the offset B (−0.95 … 0.95) in steps of 0.01, and a button back to A = 1,
// B = 0. |B| + A <= 1 holds by stopping the value being moved at the limit the other value
// sets; the other value never moves. A drive the curve shown cannot take (an own formula not
// finite in the band) stops the value being moved at the last one it can, and a line below
// says why. Modeless: the picture follows each step.
class TAussteuerungsTafel : public QDialog {
  Q_OBJECT

 public:
  // `geaendert` gets every new drive the user sets.
  TAussteuerungsTafel(QWidget* eltern, std::function<void(const TAussteuerung&)> geaendert);

  // Shows the drive without reporting it back (after a change from elsewhere).
  void zeigen(const TAussteuerung& s);
  // Why the curve shown cannot be driven with a drive; empty when it can. Without one every
  // drive within the limits is taken.
  void pruefung_setzen(std::function<std::string(const TAussteuerung&)> pruefung) {
    pruefung_ = std::move(pruefung);
  }

  QSlider* amplitude_regler = nullptr;
  QSlider* offset_regler = nullptr;
  QDoubleSpinBox* amplitude_feld = nullptr;
  QDoubleSpinBox* offset_feld = nullptr;
  QPushButton* standard_knopf = nullptr;
  QLabel* grund = nullptr;  // why the last step was refused; empty otherwise

 private:
  void amplitude_setzen(int hundertstel);
  void offset_setzen(int hundertstel);
  void anzeigen();
  void melden();
  // The last of the values from `von` towards `nach` (hundredths, one step at a time) that
  // the curve can take with the other value fixed; `von` itself is taken as good.
  int letzter_guter(int von, int nach, bool amplitude);
  TAussteuerung drive(int a, int b) const;

  std::function<void(const TAussteuerung&)> geaendert_;
  std::function<std::string(const TAussteuerung&)> pruefung_;
  int a_ = 100;  // the drive in hundredths
  int b_ = 0;
};

}  // namespace fk
