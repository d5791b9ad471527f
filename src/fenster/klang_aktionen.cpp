#include "fenster/klang_aktionen.h"

#include "ausgabe/klang_ausgabe.h"
#include "fenster/fenster.h"
#include "fenster/menue.h"
#include "klang/klang.h"

namespace fk {

void klang_aktionen_anlegen(TForm1& form) {
  TKlangParameter p;
  p.sekunden = klang_sekunden_fenster;
  QObject::connect(
      menue_eintrag(form, text_eingang_anhoeren, "A_eingang_anhoeren", taste_eingang_anhoeren),
      &QAction::triggered, &form, [&form, p] {
        const TProgramm& prog = form.programm();
        form.klang_abspielen(eingang_klang(prog.eingang(), p, prog.aussteuerung()));
      });
  QObject::connect(
      menue_eintrag(form, text_ausgang_anhoeren, "A_ausgang_anhoeren", taste_ausgang_anhoeren),
      &QAction::triggered, &form, [&form, p] {
        const TProgramm& prog = form.programm();
        if (prog.zustand().kurve_nr == eigene_kurve_nr && prog.eigene_kennlinie()) {
          form.klang_abspielen(
              ausgang_klang(prog.eigene_kennlinie(), prog.eingang(), p, prog.aussteuerung()));
          return;
        }
        form.klang_abspielen(
            ausgang_klang(prog.zustand().kurve_nr, prog.eingang(), p, prog.aussteuerung()));
      });
}

}  // namespace fk
