#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/eigene_quelle.h"
#include "app/konstruktionslauf.h"
#include "app/programm.h"
#include "klang/klang.h"

namespace fk {

// What a front end does after a control's click has run.
enum class TNachKlick {
  nichts,                  // nothing changed (an unknown id, a second start of the construction)
  gezeichnet,              // the picture changed: mirror the controls, show the picture
  konstruktion_gestartet,  // play the construction: konstruktion_weiter(), then wait its pause
  beenden,                 // "Programm beenden": the front end ends the program
  aussteuerung_zeigen,     // "Aussteuerung …": the front end shows its drive panel
};

// The keys of a running construction: Space, right arrow, left arrow, Escape.
enum class TKonstruktionsTaste {
  pause_weiter,  // pauses, or goes on after a pause
  vor,           // pauses and draws the next point at once
  zurueck,       // pauses and takes the last point back
  ende,          // stops it; what is drawn stays
};

// The value a step of the drive panel moves.
enum class TAussteuerungsWert { amplitude, offset };

// The answer to a step of the drive panel: what the front end does next, the drive its
// controls show afterwards (in hundredths, the program's drive), and why the step stopped
// short of the value asked for (German, one line; empty when it got there).
struct TAussteuerungsAntwort {
  TNachKlick nach = TNachKlick::nichts;
  int a_hundertstel = 100;
  int b_hundertstel = 0;
  std::string grund;
};

// The program as an interactive front end runs it: the clicks of the controls' table by id,
// the construction stepped through its pauses, and a running construction stopped before
// any handler that redraws the picture. The window and the page each hold one; the front
// end only waits out the pauses and shows the picture.
class TLauf {
 public:
  explicit TLauf(TProgramm& programm) : programm_(programm) {}

  // Runs before every handler that starts a redraw cycle, after the construction has
  // stopped, and before a step back draws afresh (the construction then is paused). The
  // window stops its timer and empties its recording there.
  std::function<void()> vor_neuzeichnen;

  // The click of control `id` (B_kenn, B_invertieren, B_xy, B_linien, B_sw, B_y, Bende,
  // B_aussteuerung, B_db). B_db switches the results' dB view; with the results on the picture
  // it redraws and shows them again in the other view, else the picture stays as it is.
  TNachKlick klick(std::string_view id);
  // The choice of an item of the curve selector (CB_kenn) or the phase selector (rg_x).
  TNachKlick auswahl(std::string_view id, int item_index);

  // A new drive (a step of the drive panel's sliders or fields): a valid drive different from
  // the current one stops the construction, redraws and, if the results were shown over the
  // picture, shows them again for the new drive. Anything else changes nothing.
  TNachKlick aussteuerung(const TAussteuerung& aussteuerung);
  // A step of the drive panel: value `wert` asked to go to `hundertstel` (a slider's position,
  // a field's number), the other value staying as it is. The moved value stops at its own
  // limits and at |B| + A <= 1; with the own characteristic shown, also at the last drive on
  // the way that the curve can take. The drive it stops at is taken as aussteuerung() takes
  // it; the answer says why it stopped short.
  TAussteuerungsAntwort aussteuerung_schritt(TAussteuerungsWert wert, int hundertstel);
  // The same with the text typed into the value's field (hundertstel_lesen); a text that is no
  // number changes nothing and says so.
  TAussteuerungsAntwort aussteuerung_text(TAussteuerungsWert wert, std::string_view text);
  // The button "Standard: A = 1, B = 0"; refused, and said why, where the own characteristic
  // shown cannot be driven so.
  TAussteuerungsAntwort aussteuerung_standard();

  // A draft of the panel "Eigene Kennlinie" (a formula's text, or a table's text and name)
  // checked against the current drive (eigener_entwurf).
  TEigenerEntwurf eigene_entwurf(bool tabelle, std::string_view name, std::string_view text) const {
    return eigener_entwurf(tabelle, name, text, programm_.aussteuerung(),
                           &programm_.gauss_vorrat());
  }
  // The own characteristic the user accepted: one the current drive can take stops the
  // construction and is selected as curve 16 (TProgramm::eigene_kennlinie_setzen); anything
  // else changes nothing.
  TNachKlick eigene_kennlinie(std::shared_ptr<const TEigeneKennlinie> eigene);
  // "Eingang anhören" (ausgang false) and "Ausgang anhören": the driven input, or the output of
  // the curve shown (the own characteristic's true output where it is shown), as sound.
  std::vector<std::int16_t> klang(bool ausgang, const TKlangParameter& p) const;
  // Whether the results are over the current picture: the coefficient button was clicked
  // after the last redraw.
  bool ergebnisse_gezeigt() const { return ergebnisse_; }

  // Draws the construction's steps up to its next pause and returns the pause in
  // milliseconds; nothing once it has ended (or was stopped).
  std::optional<int> konstruktion_weiter() { return konstruktion_.weiter(programm_); }
  void konstruktion_anhalten() { konstruktion_.anhalten(); }
  bool konstruktion_laeuft() const { return konstruktion_.laeuft(); }
  std::size_t konstruktion_stand() const { return konstruktion_.stand(); }

  // A key of the construction; false (and nothing happens) when none is running. Afterwards
  // the front end stops its timer and, if the construction plays on (konstruktion_spielt),
  // calls konstruktion_weiter() and waits its pause; else it shows the picture.
  bool konstruktion_taste(TKonstruktionsTaste t);
  bool konstruktion_pausiert() const { return konstruktion_.pausiert(); }
  bool konstruktion_spielt() const { return konstruktion_.laeuft() && !konstruktion_.pausiert(); }

  // Whether the results panel is on the picture ("a[n], b[n] und Kennwerte" since the last
  // redraw, and not taken back by a step of the construction).
  bool ergebnisse_im_bild() const { return ergebnisse_; }

 private:
  TNachKlick neu_mit(const std::function<void()>& handler);
  // A drive known to be valid, with the own characteristic's curve for its band when that is
  // shown: redraws, and shows the results again if they were shown.
  TNachKlick aussteuerung_nehmen(const TAussteuerung& s, std::optional<TKennlinie> linie);
  // Why the own characteristic shown cannot be driven with `s` (empty when it can, or when
  // another curve is shown); its curve for the band in `linie` when it can.
  std::string nicht_aussteuerbar(const TAussteuerung& s, std::optional<TKennlinie>& linie) const;
  TAussteuerungsAntwort antwort(TNachKlick nach, std::string grund) const;

  TProgramm& programm_;
  TKonstruktionsLauf konstruktion_;
  bool ergebnisse_ = false;
};

}  // namespace fk
