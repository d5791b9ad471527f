/*
 * Puts entries for copying the picture, saving it and saving the analysis values on the window's
 * menu, and does the work behind them. Both save commands take the same path: they ask the window
 * for a path and a filter, settle the final name and type in ziel_datei, build the whole content
 * in memory, write it and hand the result to melden. The filters offered and the endings given to
 * ziel_datei must stand in the same order, because only their index picks the format. A cancelled
 * choice ends the command without a notice. No state is kept here between calls; what is saved
 * comes from the form.
 */
#include "fenster/ausgabe_aktionen.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeySequence>
#include <QString>
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "ausgabe/analyse_ausgabe.h"
#include "basis/sichtbar.h"
#include "datei/datei.h"
#include "fenster/fenster.h"
#include "fenster/menue.h"
#include "surface/abspielen.h"
#include "surface/png.h"
#include "surface/svg.h"

namespace fk {

namespace {

// Compares backwards from the last character and lowers only the path's side, so `endung` has to
// be given in lower case. The size test comes first because std::equal would otherwise read past
// the start of a shorter path. It asks for strictly more characters than the ending, so the bare
// name ".png" does not count as having one.
bool endet_mit(std::string_view pfad, std::string_view endung) {
  return pfad.size() > endung.size() &&
         std::equal(endung.rbegin(), endung.rend(), pfad.rbegin(), [](char e, char p) {
           // The cast is needed because std::tolower is undefined for negative values, which the
           // bytes of a UTF-8 name can be where char is signed.
           return e == std::tolower(static_cast<unsigned char>(p));
         });
}

// First part of a notice; the "\r" and the detail are added where it is shown.
constexpr const char* bild_nicht_gespeichert = "Das Bild wurde nicht gespeichert.";
constexpr const char* werte_nicht_gespeichert = "Die Werte wurden nicht gespeichert.";

// The usual reasons in German; any other as the system says it, with its number.
std::string grund(int fehler_nr) {
  // The texts carry no full stop, since fehler_deutsch places each before its own.
  switch (fehler_nr) {
    case EACCES:
      return "Zugriff verweigert";
    case EPERM:
      return "Der Vorgang ist nicht erlaubt";
    case ENOENT:
      return "Datei oder Ordner nicht gefunden";
    case ENOTDIR:
      return "Ein Teil des Pfades ist kein Ordner";
    case EISDIR:
      return "Das ist ein Ordner";
    case ENOSPC:
      return "Auf dem Datenträger ist kein Platz mehr";
    case EDQUOT:
      return "Das Speicherkontingent ist erschöpft";
    case EROFS:
      return "Das Dateisystem ist schreibgeschützt";
    case ENAMETOOLONG:
      return "Der Dateiname ist zu lang";
    case ELOOP:
      return "Zu viele symbolische Links hintereinander";
    case EIO:
      return "Ein- oder Ausgabefehler";
    case ETXTBSY:
    case EBUSY:
      return "Die Datei wird gerade benutzt";
    case EFBIG:
      return "Die Datei wäre zu groß";
    case ENOMEM:
      return "Nicht genug Arbeitsspeicher";
    case ENXIO:
      return "Kein solches Gerät";
    case EPIPE:
      return "Der Empfänger hat die Verbindung beendet";
    case ENOTSUP:
      return "Vom Dateisystem nicht unterstützt";
    default:
      return "Systemfehler " + std::to_string(fehler_nr) + " (" +
             std::system_category().message(fehler_nr) + ")";
  }
}

// The failure in German: the file, the step that failed and the reason.
std::string fehler_deutsch(const TDateiFehler& f) {
  const std::string datei = "„" + sichtbar(f.pfad) + "“";
  switch (f.schritt) {
    case TDateiFehler::Schritt::ordner:
      return "Im Ordner der Datei " + datei +
             " kann keine neue Datei angelegt werden: " + grund(f.fehler_nr) + ".";
    case TDateiFehler::Schritt::attribut:
      // The attribute's name is put in brackets only when the failure carries one.
      return "Ein erweitertes Attribut der Datei " + datei +
             (f.attribut.empty() ? std::string() : " („" + sichtbar(f.attribut) + "“)") +
             " kann nicht übernommen werden: " + grund(f.fehler_nr) + ".";
    // Leaves the switch for the general sentence below it.
    case TDateiFehler::Schritt::schreiben:
      break;
  }
  return "Die Datei " + datei + " kann nicht geschrieben werden: " + grund(f.fehler_nr) + ".";
}

// A failed write: one notice saying what was not saved, then the file and the reason.
void melden(TForm1& form, const char* was, const std::optional<TDateiFehler>& fehler) {
  // An empty optional means the write succeeded, and then nothing is shown.
  if (fehler) form.hinweis_zeigen(std::string(was) + "\r" + fehler_deutsch(*fehler));
}

// The file name with the type it is written as: a name ending in one of `endungen` (".png",
// any case) keeps it and that type; any other gets the chosen filter's ending appended.
struct TZielDatei {
  std::string pfad;
  int typ = 0;  // index into endungen
};

// The name wins over the filter: with {".png", ".svg"}, "a.PNG" under filter 1 stays "a.PNG" with
// type 0, while "a.txt" under filter 1 becomes "a.txt.svg" with type 1. `endungen` must not be
// empty.
TZielDatei ziel_datei(const std::string& pfad, int filter,
                      std::initializer_list<const char*> endungen) {
  int i = 0;
  for (const char* e : endungen) {
    if (endet_mit(pfad, e)) return {pfad, i};
    ++i;
  }
  // A filter index outside the list is pulled to its nearest end, so -1 gives the first ending and
  // the access below stays in range.
  const int typ = std::clamp(filter, 0, static_cast<int>(endungen.size()) - 1);
  return {pfad + endungen.begin()[typ], typ};
}

}  // namespace

void ausgabe_aktionen_anlegen(TForm1& form) {
  // Set apart from entries already on the menu.
  if (!form.actions().isEmpty()) {
    auto* trenner = new QAction(&form);
    trenner->setSeparator(true);
    form.addAction(trenner);
  }
  // The form is the context object of these connections, so Qt drops them when it is destroyed and
  // the captured reference is not used afterwards.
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
  const std::optional<TDateiWahl> wahl = form.speichern_unter(
      "Bild speichern", {"PNG-Bild (*.png)", "SVG-Bild (*.svg)"}, form.dateiname());
  if (!wahl) return;
  const TZielDatei ziel = ziel_datei(wahl->pfad, wahl->filter, {".png", ".svg"});
  if (ziel.typ == 0) {
    const std::string png = png_kodieren(form.raster());
    // An empty string stands for a failed encoding. Returning here keeps an empty file from being
    // written to the chosen path.
    if (png.empty()) {
      form.hinweis_zeigen(std::string(bild_nicht_gespeichert) + "\rDas Bild für „" +
                          sichtbar(ziel.pfad) + "“ konnte nicht als PNG kodiert werden.");
      return;
    }
    melden(form, bild_nicht_gespeichert, datei_schreiben(ziel.pfad, png));
    return;
  }
  // The SVG is built by playing the picture's operations onto a fresh surface of the client size,
  // not from the raster used for PNG.
  SvgFlaeche svg(client_breite, client_hoehe);
  abspielen(form.bild_operationen(), svg);
  melden(form, bild_nicht_gespeichert, datei_schreiben(ziel.pfad, svg.svg_text()));
}

void werte_speichern(TForm1& form) {
  const std::optional<TDateiWahl> wahl = form.speichern_unter(
      "Werte speichern", {"JSON-Datei (*.json)", "CSV-Datei (*.csv)"}, form.dateiname());
  if (!wahl) return;
  const TZielDatei ziel = ziel_datei(wahl->pfad, wahl->filter, {".json", ".csv"});
  TProgramm& p = form.programm();
  const TAnalyseErgebnis e =
      analyse_ausfuehren(p.zustand().kurve_nr, p.eingang(), p.zustand().xy_modus, p.aussteuerung());
  // Type 0 is ".json" and type 1 ".csv", as listed in the ziel_datei call.
  const std::string text = ziel.typ == 0 ? analyse_als_json(e) : analyse_als_csv(e);
  melden(form, werte_nicht_gespeichert, datei_schreiben(ziel.pfad, text));
}

}  // namespace fk
