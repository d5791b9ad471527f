/*
 * Wires two menu actions to the window, whose handlers compute the samples from its TLauf at each
 * trigger, so they follow the current state.
 */
#include "fenster/klang_aktionen.h"

#include "fenster/fenster.h"
#include "fenster/menue.h"
#include "klang/klang.h"

namespace fk {

void klang_aktionen_anlegen(TForm1& form) {
  TKlangParameter p;
  p.sekunden = klang_sekunden_fenster;
  for (const bool ausgang : {false, true}) {
    // p and ausgang are captured by copy because they end before any trigger; form, held by
    // reference, is also the context object, so its destruction drops the connection.
    QObject::connect(ausgang ? menue_eintrag(form, text_ausgang_anhoeren, "A_ausgang_anhoeren",
                                             taste_ausgang_anhoeren)
                             : menue_eintrag(form, text_eingang_anhoeren, "A_eingang_anhoeren",
                                             taste_eingang_anhoeren),
                     &QAction::triggered, &form,
                     [&form, p, ausgang] { form.klang_abspielen(form.lauf().klang(ausgang, p)); });
  }
}

}  // namespace fk
