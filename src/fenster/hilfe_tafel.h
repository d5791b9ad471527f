#pragma once

#include <QDialog>
#include <vector>

#include "app/hilfe.h"

class QTextBrowser;

namespace fk {

// The help panel of F1: what each number means, with its formula, for the state shown when it
// was opened. Modeless; Escape or "Schließen" closes it, the keys scroll its text.
class THilfeTafel : public QDialog {
  Q_OBJECT

 public:
  explicit THilfeTafel(QWidget* eltern);

  void zeigen(const std::vector<THilfeEintrag>& eintraege);

  QTextBrowser* text = nullptr;
};

}  // namespace fk
