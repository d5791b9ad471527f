/*
 * Adds the window's menu entries for copying the picture, saving it and saving the values, and
 * carries them out. Both save paths run alike: ask for a file, settle its name and type, produce
 * the content, write it and report a failure. A cancelled dialog ends the action silently.
 */
#include "app/fenster/ausgabe_aktionen.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeySequence>
#include <QString>
#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/fenster/fenster.h"
#include "app/fenster/menue.h"
#include "ausgabe/analyse_ausgabe.h"
#include "datei/datei.h"
#include "surface/abspielen.h"
#include "surface/png.h"
#include "surface/svg.h"

namespace fk {

namespace {

// Compares from the back, lowering only the path's characters, so endung itself must be given in
// lower case. The path must be strictly longer, which keeps the comparison within it and means a
// bare ".png" does not count as having the ending. The cast is needed because std::tolower is
// undefined for negative char values.
bool endet_mit(std::string_view pfad, std::string_view endung) {
  return pfad.size() > endung.size() &&
         std::equal(endung.rbegin(), endung.rend(), pfad.rbegin(), [](char e, char p) {
           return e == std::tolower(static_cast<unsigned char>(p));
         });
}

constexpr const char* bild_nicht_gespeichert = "Das Bild wurde nicht gespeichert.";
constexpr const char* werte_nicht_gespeichert = "Die Werte wurden nicht gespeichert.";

// A failed write: one notice saying what was not saved, then the file and the reason.
void melden(TForm1& form, const char* was, const std::optional<std::string>& fehler) {
  if (fehler) form.hinweis_zeigen(std::string(was) + "\r" + *fehler);
}

// The file name with the type it is written as: a name ending in one of `endungen` (".png",
// any case) keeps it and that type; any other gets the chosen filter's ending appended.
struct TZielDatei {
  std::string pfad;
  int typ = 0;  // index into endungen
};

// A recognised ending outranks the filter: "bild.PNG" chosen under the SVG filter stays as it is
// with type 0, while "bild.v2" under that filter becomes "bild.v2.svg" with type 1. The clamp
// keeps an index outside the list from reading past it.
TZielDatei ziel_datei(const std::string& pfad, int filter,
                      std::initializer_list<const char*> endungen) {
  int i = 0;
  for (const char* e : endungen) {
    if (endet_mit(pfad, e)) return {pfad, i};
    ++i;
  }
  const int typ = std::clamp(filter, 0, static_cast<int>(endungen.size()) - 1);
  return {pfad + endungen.begin()[typ], typ};
}

}  // namespace

// The separator appears only if other actions were added before, so the order of the calls that
// fill the menu decides its layout.
void ausgabe_aktionen_anlegen(TForm1& form) {
  // Set apart from entries already on the menu.
  if (!form.actions().isEmpty()) {
    auto* trenner = new QAction(&form);
    trenner->setSeparator(true);
    form.addAction(trenner);
  }
  QObject::connect(
      menue_eintrag(form, "Bild kopieren", "A_bild_kopieren", QKeySequence(Qt::CTRL | Qt::Key_C)),
      &QAction::triggered, &form, [&form] { bild_kopieren(form); });
  QObject::connect(menue_eintrag(form, "Bild speichern …", "A_bild_speichern",
                                 QKeySequence(Qt::CTRL | Qt::Key_S)),
                   &QAction::triggered, &form, [&form] { bild_speichern(form); });
  QObject::connect(menue_eintrag(form, "Werte speichern …", "A_werte_speichern",
                                 QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)),
                   &QAction::triggered, &form, [&form] { werte_speichern(form); });
}

void bild_kopieren(TForm1& form) { QGuiApplication::clipboard()->setImage(form.bild()); }

void bild_speichern(TForm1& form) {
  const std::optional<TDateiWahl> wahl =
      form.speichern_unter("Bild speichern", {"PNG-Bild (*.png)", "SVG-Bild (*.svg)"});
  if (!wahl) return;
  // The endings must stand in the same order as the dialog's filters, since one index serves both.
  // From here on ziel.typ decides the format, not the filter.
  const TZielDatei ziel = ziel_datei(wahl->pfad, wahl->filter, {".png", ".svg"});
  if (ziel.typ == 0) {
    melden(form, bild_nicht_gespeichert, speichern_png(form.raster(), ziel.pfad));
    return;
  }
  // The SVG is made by replaying the window's recorded drawing operations onto a vector surface,
  // whereas the PNG takes the finished pixels.
  SvgFlaeche svg(client_breite, client_hoehe);
  abspielen(form.bild_operationen(), svg);
  melden(form, bild_nicht_gespeichert, datei_atomar_schreiben(ziel.pfad, svg.svg_text()));
}

void werte_speichern(TForm1& form) {
  const std::optional<TDateiWahl> wahl =
      form.speichern_unter("Werte speichern", {"JSON-Datei (*.json)", "CSV-Datei (*.csv)"});
  if (!wahl) return;
  const TZielDatei ziel = ziel_datei(wahl->pfad, wahl->filter, {".json", ".csv"});
  TProgramm& p = form.programm();
  // The analysis is run at the moment of saving, from the curve, input and mode then set.
  const TAnalyseErgebnis e =
      analyse_ausfuehren(p.zustand().kurve_nr, p.eingang(), p.zustand().xy_modus);
  const std::string text = ziel.typ == 0 ? analyse_als_json(e) : analyse_als_csv(e);
  melden(form, werte_nicht_gespeichert, datei_atomar_schreiben(ziel.pfad, text));
}

}  // namespace fk
