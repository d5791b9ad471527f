#include "app/programm.h"

#include "analysis/kennlinie.h"
#include "analysis/koeffizienten.h"
#include "app/kurventitel.h"
#include "diagrams/kurvenbild.h"
#include "diagrams/zeitverlauf.h"
#include "model/kurven.h"
#include "results/eingangstext.h"
#include "results/ergebnis_tafel.h"
#include "results/ergebnis_tafel_db.h"
#include "results/spektrum.h"
#include "results/spektrum_db.h"
#include "surface/schriftmass.h"
#include "zeichnen/zeichenkontext.h"

namespace fk {

namespace {

constexpr int anzahl_phasen = 2;  // items of the phase selector: sine, cosine

// A new window colour becomes the surface's brush colour too, which turns the brush solid.
void fenster_farbe_setzen(TBedienelemente& b, Zeichenflaeche& f, TColor farbe) {
  if (farbe == b.fenster_farbe) {
    return;
  }
  b.fenster_farbe = farbe;
  f.pinsel_farbe(farbe);
  f.pinsel_stil(PinselStil::solid);
}

}  // namespace

TProgramm::TProgramm(Zeichenflaeche& flaeche) : flaeche_(flaeche) {}

void TProgramm::starten() {
  zustand_.kurve_nr = 1;
  bedienelemente_.cb_kenn_index = zustand_.kurve_nr - 1;
  bedienelemente_.rg_x_index = 0;
  bezeichnungen_setzen();
  bedienelemente_.b_sw_sichtbar = true;
  neu_zeichnen();
}

void TProgramm::neu_zeichnen() {
  bild_loeschen();
  layout_setzen();
  tabellen_zuruecksetzen(tabellen_, layout_.n_abtast);
  const TZeichenKontext k{flaeche_, zustand_, palette_, layout_};
  if (eigene_gezeigt()) {
    eigener_titel_zeichnen(flaeche_, *eigene_);
    zeichne_kurvenbild(k, zustand_.kurve_nr, aussteuerung_, &*eigene_linie_, eigene_skala_);
    zeichne_zeitverlauf(k, eingang(), tabellen_, aussteuerung_, &*eigene_linie_, eigene_skala_);
    if (eigene_->tabelle && tabelle_verlassen(*eigene_->tabelle, aussteuerung_)) {
      // On the output diagram's heading line, flush with its right end: the band reaches
      // beyond the table, where the end values hold.
      static constexpr std::string_view hinweis = "Tabelle verlassen: Endwerte gehalten";
      const int rechts = layout_.kurve_x0 + 144 + layout_.abstand + 290;
      flaeche_.text_out(rechts - text_breite(hinweis), layout_.kurve_y0 - 161, hinweis);
    }
    return;
  }
  zeichne_kurvenbild(k, zustand_.kurve_nr, aussteuerung_);
  zeichne_zeitverlauf(k, eingang(), tabellen_, aussteuerung_);
}

bool TProgramm::eigene_kennlinie_setzen(std::shared_ptr<const TEigeneKennlinie> eigene) {
  if (!eigene) {
    return false;
  }
  std::optional<TKennlinie> linie = eigene_im_band(*eigene, aussteuerung_, nullptr, &gauss_);
  if (!linie) {
    return false;
  }
  eigene_kennlinie_nehmen(std::move(eigene), std::move(*linie));
  return true;
}

void TProgramm::eigene_kennlinie_nehmen(std::shared_ptr<const TEigeneKennlinie> eigene,
                                        TKennlinie linie) {
  eigene_ = std::move(eigene);
  eigene_linie_ = std::move(linie);
  eigene_skala_ = fk::eigene_skala(*eigene_linie_, aussteuerung_);
  bedienelemente_.cb_kenn_index = eigene_kurve_nr - 1;
  zustand_.kurve_nr = static_cast<std::uint8_t>(eigene_kurve_nr);
  neu_zeichnen();
}

// The rectangle covers the client area and more; it is filled without its right and bottom
// edge. Pen width and style stay as they are.
void TProgramm::bild_loeschen() {
  const TColor fenster = bedienelemente_.fenster_farbe;
  flaeche_.stift_farbe(fenster);
  flaeche_.pinsel_farbe(fenster);
  flaeche_.pinsel_stil(PinselStil::solid);
  flaeche_.rectangle(0, 0, 1024, 768);
  flaeche_.pinsel_stil(PinselStil::klar);
}

void TProgramm::layout_setzen() {
  layout_ = layout_fest();
  farben_setzen();
  // The window repaints itself at once: its whole client area in the window colour, and the
  // label, which is part of the surface, on top.
  flaeche_.fuellen(bedienelemente_.fenster_farbe);
  flaeche_.text_out(12, 12, "Formkurve");
}

void TProgramm::farben_setzen() {
  if (!zustand_.farbig) {
    palette_ = palette_mono;
    fenster_farbe_setzen(bedienelemente_, flaeche_, fenster_farbe_weiss);
  } else if (zustand_.invertiert) {
    bedienelemente_.b_sw_sichtbar = true;
    palette_ = palette_weiss;
    fenster_farbe_setzen(bedienelemente_, flaeche_, fenster_farbe_weiss);
  } else {
    bedienelemente_.b_sw_sichtbar = false;
    palette_ = palette_schwarz;
    fenster_farbe_setzen(bedienelemente_, flaeche_, fenster_farbe_schwarz);
  }
  // In every case, last: the combo box in the window colour, its text and the window's font in
  // the text colour.
  bedienelemente_.cb_farbe = bedienelemente_.fenster_farbe;
  bedienelemente_.cb_schrift_farbe = palette_.farbe_text;
  bedienelemente_.fenster_schrift_farbe = palette_.farbe_text;
  // The surface's font follows the window's font.
  flaeche_.schrift_farbe(palette_.farbe_text);
}

void TProgramm::bezeichnungen_setzen() {
  const TBezeichnungen& b = bezeichnungen_fuer(zustand_.xy_modus);
  zustand_.x_name = b.x_name;
  zustand_.y_name = b.y_name;
  bedienelemente_.rg_x_item0 =
      eingang_auswahl_text(zustand_.xy_modus, Eingang::sinus, aussteuerung_);
  bedienelemente_.rg_x_item1 =
      eingang_auswahl_text(zustand_.xy_modus, Eingang::kosinus, aussteuerung_);
}

bool TProgramm::aussteuerung_setzen(const TAussteuerung& aussteuerung) {
  if (!aussteuerung_gueltig(aussteuerung)) {
    return false;
  }
  if (aussteuerung.amplitude == aussteuerung_.amplitude &&
      aussteuerung.offset == aussteuerung_.offset) {
    return false;
  }
  // The own characteristic's curve for the new band, searched once: the check, the drawing,
  // the construction and the analysis all take it.
  std::optional<TKennlinie> linie;
  if (zustand_.kurve_nr == eigene_kurve_nr && eigene_) {
    linie = eigene_im_band(*eigene_, aussteuerung, nullptr, &gauss_);
    if (!linie) {
      return false;
    }
  }
  aussteuerung_nehmen(aussteuerung, std::move(linie));
  return true;
}

void TProgramm::aussteuerung_nehmen(const TAussteuerung& aussteuerung,
                                    std::optional<TKennlinie> linie) {
  eigene_linie_ = std::move(linie);
  aussteuerung_ = aussteuerung;
  eigene_skala_ = eigene_linie_ ? fk::eigene_skala(*eigene_linie_, aussteuerung_) : TSkala{};
  bezeichnungen_setzen();
  neu_zeichnen();
}

// The selectors only offer their own items; anything else is not a choice and changes nothing.
void TProgramm::kenn_click(int item_index) {
  if (item_index < 0 || item_index >= anzahl_kurven) {
    return;
  }
  bedienelemente_.cb_kenn_index = item_index;
  zustand_.kurve_nr = static_cast<std::uint8_t>(item_index + 1);
  neu_zeichnen();
}

void TProgramm::x_click(int item_index) {
  if (item_index < 0 || item_index >= anzahl_phasen) {
    return;
  }
  bedienelemente_.rg_x_index = item_index;
  neu_zeichnen();
}

void TProgramm::invertieren_click() {
  zustand_.invertiert = !zustand_.invertiert;
  farben_setzen();
  neu_zeichnen();
}

void TProgramm::B_swClick() {
  zustand_.farbig = !zustand_.farbig;
  farben_setzen();
  neu_zeichnen();
}

void TProgramm::B_yClick() {
  zustand_.y_zeigen = !zustand_.y_zeigen;
  neu_zeichnen();
}

void TProgramm::B_xyClick() {
  zustand_.xy_modus = !zustand_.xy_modus;
  bezeichnungen_setzen();
  neu_zeichnen();
}

void TProgramm::B_dbClick() {
  db_umschalten();
  neu_zeichnen();
}

void TProgramm::db_umschalten() { zustand_.db_ansicht = !zustand_.db_ansicht; }

// At the default drive the original's analysis (closed forms, the sampled polygon for curves
// 9 and 15); at any other drive the true output's coefficients, RMS, distortion and powers.
void TProgramm::koeff() {
  const TZeichenKontext k{flaeche_, zustand_, palette_, layout_};
  const bool eigen = eigene_gezeigt();
  if (aussteuerung_.ist_standard() && !eigen) {
    wahre_.reset();
    kennwerte_ = koeffizienten_berechnen(tabellen_, zustand_.kurve_nr, eingang(), layout_.n_abtast);
    if (zustand_.db_ansicht) {
      tabelle_db_zeigen(k, tabellen_, db_werte());
    } else {
      tabelle_zeigen(k, tabellen_, kennwerte_, eingang());
    }
  } else {
    // The own characteristic is always analysed from its true output, at any drive.
    wahre_ = eigen ? eigene_analyse(*eigene_, *eigene_linie_, eingang(), aussteuerung_, gauss_)
                   : wahre_analyse(kennlinie_der_kurve(zustand_.kurve_nr), eingang(), aussteuerung_,
                                   gauss_);
    if (!wahre_) {
      return;
    }
    for (int n = 0; n <= n_ordnung_max; ++n) {
      tabellen_.a[n] = wahre_->a[n];
      tabellen_.b[n] = wahre_->b[n];
    }
    kennwerte_ = {wahre_->effektivwert, wahre_->klirrfaktor};
    const TLeistungen l{wahre_->leistungen.S, wahre_->leistungen.P, wahre_->leistungen.Q};
    if (zustand_.db_ansicht) {
      tabelle_db_zeigen(k, tabellen_, db_werte());
    } else {
      tabelle_zeigen(k, tabellen_, kennwerte_, l, !wahre_->thd.has_value());
    }
  }
  if (zustand_.db_ansicht) {
    spektrum_db_zeigen(k, tabellen_);
  } else {
    spektrum_zeigen(k, tabellen_);
  }
}

TDbKennwerte TProgramm::db_werte() const {
  return wahre_ ? db_kennwerte(*wahre_, aussteuerung_)
                : db_kennwerte(tabellen_, kennwerte_, eingang(), zustand_.kurve_nr);
}

std::vector<TKonstruktionsSchritt> TProgramm::konstruktion() const {
  if (eigene_gezeigt()) {
    return konstruktion_schritte(zustand_.kurve_nr, eingang(), layout_, aussteuerung_,
                                 &*eigene_linie_, zustand_.xy_modus, eigene_skala_);
  }
  return konstruktion_schritte(zustand_.kurve_nr, eingang(), layout_, aussteuerung_, nullptr,
                               zustand_.xy_modus);
}

void TProgramm::schritt_zeichnen(const TKonstruktionsSchritt& s) {
  fk::schritt_zeichnen(flaeche_, s, palette_);
}

void TProgramm::konstruktion_zeichnen() {
  for (const TKonstruktionsSchritt& s : konstruktion()) {
    schritt_zeichnen(s);
  }
}

}  // namespace fk
