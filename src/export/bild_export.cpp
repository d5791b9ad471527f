#include "export/bild_export.h"

#include "app/programm.h"
#include "app/startzustand.h"

namespace fk {

std::vector<TOperation> bild_operationen(const TExportOptionen& o) {
  AufzeichnungsFlaeche flaeche;
  TProgramm programm(flaeche);
  programm.starten();
  // Each click's redraw cycle wipes out everything before it; the redraw starts with the pen
  // the previous picture left, as it does at the window.
  startzustand_herstellen(programm, o.zustand, [&] { flaeche.leeren(); });
  for (const Ueberlagerung u : o.ueberlagerungen) {
    if (u == Ueberlagerung::ergebnisse) {
      programm.koeff();
    } else {
      programm.konstruktion_zeichnen();
    }
  }
  return flaeche.operationen();
}

}  // namespace fk
