/*
 * Adds two entries to the window's context menu that play the input and the output of the current
 * curve. Each sound is generated when its entry is chosen and then handed to the window for
 * playing.
 */
#include "app/fenster/klang_aktionen.h"

#include <QAction>
#include <QString>
#include <functional>

#include "app/fenster/fenster.h"
#include "klang/klang.h"
#include "tools/klang_ausgabe.h"

namespace fk {

namespace {

void aktion_anlegen(TForm1& form, std::string_view text, const QKeySequence& taste,
                    const char* name, std::function<void()> ausloesen) {
  auto* a = new QAction(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())), &form);
  a->setObjectName(QString::fromLatin1(name));
  a->setShortcut(taste);
  // With the form as context, the connection ends when the form is destroyed, so the captured
  // reference is not used afterwards.
  QObject::connect(a, &QAction::triggered, &form, std::move(ausloesen));
  form.addAction(a);
}

}  // namespace

void klang_aktionen_anlegen(TForm1& form) {
  form.setContextMenuPolicy(Qt::ActionsContextMenu);
  TKlangParameter p;
  p.sekunden = klang_sekunden_fenster;
  // The parameters are captured by value because p is gone once this function returns.
  aktion_anlegen(form, text_eingang_anhoeren, taste_eingang_anhoeren, "A_eingang_anhoeren",
                 [&form, p] { form.klang_abspielen(eingang_klang(form.programm().eingang(), p)); });
  aktion_anlegen(form, text_ausgang_anhoeren, taste_ausgang_anhoeren, "A_ausgang_anhoeren",
                 [&form, p] {
                   const TProgramm& prog = form.programm();
                   form.klang_abspielen(ausgang_klang(prog.zustand().kurve_nr, prog.eingang(), p));
                 });
}

}  // namespace fk
