#include "app/lauf.h"

#include <utility>

#include "model/kurven.h"

namespace fk {

TNachKlick TLauf::neu_mit(const std::function<void()>& handler) {
  konstruktion_.anhalten();
  if (vor_neuzeichnen) vor_neuzeichnen();
  handler();
  ergebnisse_ = false;
  return TNachKlick::gezeichnet;
}

TNachKlick TLauf::aussteuerung(const TAussteuerung& aussteuerung) {
  if (!aussteuerung_gueltig(aussteuerung) ||
      (aussteuerung.amplitude == programm_.aussteuerung().amplitude &&
       aussteuerung.offset == programm_.aussteuerung().offset)) {
    return TNachKlick::nichts;
  }
  const bool mit_ergebnissen = ergebnisse_;
  neu_mit([&] { programm_.aussteuerung_setzen(aussteuerung); });
  if (mit_ergebnissen) {
    programm_.koeff();
    ergebnisse_ = true;
  }
  return TNachKlick::gezeichnet;
}

TNachKlick TLauf::eigene_kennlinie(std::shared_ptr<const TEigeneKennlinie> eigene) {
  if (!eigene || (!eigene->formel && !eigene->tabelle) ||
      eigene_pruefen(*eigene, programm_.aussteuerung())) {
    return TNachKlick::nichts;
  }
  return neu_mit([&] { programm_.eigene_kennlinie_setzen(std::move(eigene)); });
}

TNachKlick TLauf::klick(std::string_view id) {
  if (id == "B_kenn") {
    // Draws over the current picture; a running construction goes on.
    programm_.koeff();
    ergebnisse_ = true;
    if (konstruktion_.laeuft()) konstruktion_.ergebnisse_gezeichnet();
    return TNachKlick::gezeichnet;
  }
  if (id == "B_linien") {
    return konstruktion_.starten(programm_, ergebnisse_) ? TNachKlick::konstruktion_gestartet
                                                         : TNachKlick::nichts;
  }
  if (id == "B_aussteuerung") return TNachKlick::aussteuerung_zeigen;
  if (id == "Bende") {
    konstruktion_.anhalten();
    return TNachKlick::beenden;
  }
  if (id == "B_invertieren") return neu_mit([this] { programm_.invertieren_click(); });
  if (id == "B_xy") return neu_mit([this] { programm_.B_xyClick(); });
  if (id == "B_sw") return neu_mit([this] { programm_.B_swClick(); });
  if (id == "B_y") return neu_mit([this] { programm_.B_yClick(); });
  if (id == "B_db") {
    if (!ergebnisse_) {
      programm_.db_umschalten();
      return TNachKlick::gezeichnet;
    }
    neu_mit([this] { programm_.B_dbClick(); });
    programm_.koeff();
    ergebnisse_ = true;
    return TNachKlick::gezeichnet;
  }
  return TNachKlick::nichts;
}

TNachKlick TLauf::auswahl(std::string_view id, int item_index) {
  if (id == "CB_kenn") {
    if (item_index < 0 || item_index >= anzahl_kurven) return TNachKlick::nichts;
    return neu_mit([&] { programm_.kenn_click(item_index); });
  }
  if (id == "rg_x") return neu_mit([&] { programm_.x_click(item_index); });
  return TNachKlick::nichts;
}

bool TLauf::konstruktion_taste(TKonstruktionsTaste t) {
  if (!konstruktion_.laeuft()) return false;
  switch (t) {
    case TKonstruktionsTaste::pause_weiter:
      konstruktion_.pausieren(!konstruktion_.pausiert());
      break;
    case TKonstruktionsTaste::vor:
      konstruktion_.pausieren(true);
      konstruktion_.punkt_weiter(programm_);
      break;
    case TKonstruktionsTaste::zurueck:
      konstruktion_.pausieren(true);
      konstruktion_.punkt_zurueck(programm_, [this] {
        if (vor_neuzeichnen) vor_neuzeichnen();
        programm_.neu_zeichnen();
      });
      ergebnisse_ = konstruktion_.ergebnisse_im_bild();
      break;
    case TKonstruktionsTaste::ende:
      konstruktion_.anhalten();
      break;
  }
  return true;
}

}  // namespace fk
