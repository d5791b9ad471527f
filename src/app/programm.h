#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "analysis/aussteuerung.h"
#include "analysis/eigene_kennlinie.h"
#include "analysis/wahre_analyse.h"
#include "app/bedienelemente.h"
#include "diagrams/konstruktion.h"
#include "diagrams/skala.h"
#include "model/anzeige.h"
#include "model/tabellen.h"
#include "results/ergebnis_tafel_db.h"
#include "surface/zeichenflaeche.h"

namespace fk {

// The running program without its window: it owns the one instance of each record (display
// state, palette, layout, analysis tables, the controls' state) and draws on the surface it
// is given. The window forwards clicks to the handlers and mirrors `bedienelemente()` onto its
// widgets afterwards. Tests and the exporter build as many programs as they need.
class TProgramm {
 public:
  explicit TProgramm(Zeichenflaeche& flaeche);

  // The part of window creation that is not about the screen: curve 1 and the sine item
  // selected, labelling applied, B_sw made visible, then the first redraw cycle.
  void starten();

  // Redraw cycle: bild_loeschen, layout_setzen, tabellen_zuruecksetzen, characteristic
  // diagram, time diagrams (which store the 289 output samples).
  void neu_zeichnen();
  void bild_loeschen();
  void layout_setzen();  // includes farben_setzen and the window's repaint (fill + label)
  void farben_setzen();
  void bezeichnungen_setzen();

  // Handlers. kenn_click and x_click take the item the user selected; kenn_click of the
  // sixteenth item (index 15) changes nothing: the front end opens the panel "Eigene
  // Kennlinie" and hands an accepted curve to eigene_kennlinie_setzen.
  void kenn_click(int item_index);
  void x_click(int item_index);
  void invertieren_click();
  void B_swClick();
  void B_yClick();
  void B_xyClick();
  void B_dbClick();      // the results' dB view on or off, then a redraw cycle
  void db_umschalten();  // the same without a redraw, for a picture without results
  void koeff();          // analysis, results panel, bar charts over the current picture

  // Takes the user's own characteristic and selects it as curve 16, then a redraw cycle; true
  // when taken. One that cannot be driven with the current drive changes nothing. It stays
  // kept when another curve is chosen.
  bool eigene_kennlinie_setzen(std::shared_ptr<const TEigeneKennlinie> eigene);
  // The same for a curve whose band was searched already: `linie` is what eigene_im_band gave
  // for it at the current drive.
  void eigene_kennlinie_nehmen(std::shared_ptr<const TEigeneKennlinie> eigene, TKennlinie linie);
  const std::shared_ptr<const TEigeneKennlinie>& eigene_kennlinie() const { return eigene_; }
  // The y scale of the own characteristic's diagrams while it is shown (1 otherwise).
  TSkala eigene_skala() const { return eigene_gezeigt() ? eigene_skala_ : TSkala{}; }

  // The drive of the input, u = B + A·sin or cos. A valid drive different from the current
  // one is taken: the phase selector's texts follow, then a redraw cycle; true when taken.
  // An invalid drive changes nothing, and so does one the own characteristic, when selected,
  // cannot be driven with.
  bool aussteuerung_setzen(const TAussteuerung& aussteuerung);
  // The same for a drive already checked: valid, and with `linie` what eigene_im_band gave
  // for it when the own characteristic is selected (empty otherwise).
  void aussteuerung_nehmen(const TAussteuerung& aussteuerung, std::optional<TKennlinie> linie);
  const TAussteuerung& aussteuerung() const { return aussteuerung_; }
  // The Gauss rules the true analysis made so far, for checks of drafts against the drive.
  TGaussVorrat& gauss_vorrat() { return gauss_; }

  // The construction of B_linien for the current curve and phase; the window plays it with
  // pauses, the exporter and tests at once.
  std::vector<TKonstruktionsSchritt> konstruktion() const;
  void schritt_zeichnen(const TKonstruktionsSchritt& s);
  void konstruktion_zeichnen();  // every step, no pauses

  Eingang eingang() const { return eingang_aus_index(bedienelemente_.rg_x_index); }
  const TAnzeigeZustand& zustand() const { return zustand_; }
  const TFarbPalette& palette() const { return palette_; }
  const TLayout& layout() const { return layout_; }
  const TAnalyseTabellen& tabellen() const { return tabellen_; }
  const TKennwerte& kennwerte() const { return kennwerte_; }  // of the last koeff
  // The true output's analysis of the last koeff at a non-default drive or of the own
  // characteristic; empty after a koeff of the fifteen curves at the default drive (or before
  // any).
  const std::optional<TWahreAnalyse>& wahre() const { return wahre_; }
  // What the dB view's panel shows for the last koeff: from the tables and RMS value above,
  // or from the true output's analysis where there is one.
  TDbKennwerte db_werte() const;
  const TBedienelemente& bedienelemente() const { return bedienelemente_; }
  Zeichenflaeche& flaeche() { return flaeche_; }

 private:
  Zeichenflaeche& flaeche_;
  TAnzeigeZustand zustand_;
  TFarbPalette palette_;
  TLayout layout_;
  TAnalyseTabellen tabellen_;
  TKennwerte kennwerte_;
  TBedienelemente bedienelemente_;
  TAussteuerung aussteuerung_;
  TGaussVorrat gauss_;  // quadrature rules of the true analysis, made once
  std::optional<TWahreAnalyse> wahre_;
  std::shared_ptr<const TEigeneKennlinie> eigene_;
  // Its curve for the current drive, while curve 16 is shown (searched when the curve or the
  // drive is taken).
  std::optional<TKennlinie> eigene_linie_;
  // The y scale of its diagrams for that drive, worked out with eigene_linie_.
  TSkala eigene_skala_;

  bool eigene_gezeigt() const {
    return zustand_.kurve_nr == eigene_kurve_nr && eigene_ && eigene_linie_;
  }
};

}  // namespace fk
