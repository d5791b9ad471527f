#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/lauf.h"
#include "app/programm.h"
#include "app/startzustand.h"
#include "ausgabe/analyse_ausgabe.h"
#include "surface/raster.h"

namespace fk {

// Pixels 0xFFRRGGBB as the canvas takes them: R, G, B, 255 each, into `rgba` (resized).
void argb_nach_rgba(const std::uint32_t* argb, std::size_t n, std::vector<std::uint8_t>& rgba);

// The program as the page runs it: a TProgramm drawing into a RasterFlaeche, the construction
// played step by step (the page's timers wait out its pauses), and what the page's elements
// and canvas need of it. The page holds one TSeite and starts a new one after "Programm
// beenden".
class TSeite {
 public:
  TSeite();  // the start: curve 1, sine input, first picture

  // The click of row `zeile` of the controls' table, or the choice of item `item_index` of
  // its selector, run by the program's runner.
  TNachKlick klick(int zeile);
  TNachKlick auswahl(int zeile, int item_index);
  // Draws the steps up to the next pause and returns that pause in milliseconds, or -1 when
  // the construction has ended (or was stopped).
  int konstruktion_weiter();
  // The drive panel's steps, run by the program's runner (TLauf::aussteuerung_schritt): value
  // `wert` (0 the amplitude A, 1 the offset B) moved to `hundertstel` by its slider, or to the
  // number typed into its field, and the button "Standard: A = 1, B = 0". The panel then shows
  // the program's drive (zustand_json's a_hundertstel and b_hundertstel) and, below,
  // aussteuerung_grund: why the last step stopped short (German, one line; empty when it did
  // not).
  TNachKlick aussteuerung_schritt(int wert, int hundertstel);
  TNachKlick aussteuerung_text(int wert, std::string_view text);
  TNachKlick aussteuerung_standard();
  const std::string& aussteuerung_grund() const { return aussteuerung_grund_; }

  // The panel "Eigene Kennlinie". eigene_pruefen checks a formula (tabelle false) or a table's
  // text named `name` as the user types or loads it, against the current drive; eigene_annehmen
  // checks it the same way and, when valid, shows it as curve 16. Both answer a JSON object:
  // {"ok":true} or {"ok":false,"position":P,"zeile":Z,"meldung":"Zeichen 5: …"} with P the
  // formula's character (from 0) and Z the table's line (from 1; 0 for the whole file).
  // eigene_pruefen keeps the small picture of a table it accepts (tabellen_vorschau).
  std::string eigene_pruefen(bool tabelle, std::string_view name, std::string_view text);
  std::string eigene_annehmen(bool tabelle, std::string_view name, std::string_view text);
  // The curve selector's sixteenth item for the own characteristic kept (fk::eigener_eintrag).
  std::string eigener_eintrag() const;
  // The small picture of the table the last eigene_pruefen accepted, as the panel shows it
  // before OK (fk::tabellen_vorschau_bild): JSON {"breite":B,"hoehe":H}, its RGBA pixels at
  // vorschau_rgba(); {"breite":0,"hoehe":0} after a formula or a refused text.
  std::string tabellen_vorschau() const;
  const std::uint8_t* vorschau_rgba() const { return vorschau_rgba_.data(); }
  // A table for an address's fragment, named `name`: its points as "x1,y1;x2,y2;…" (decimal
  // points; `punkte` true) or a table file's text; taken into the start state as --table
  // would. The reason a value is refused, empty when taken.
  std::string zustand_tabelle(std::string_view name, std::string_view text, bool punkte);

  // The state of an address's fragment: zustand_option for each part (key "kurve", value
  // "7"; the reason it is refused, empty when taken), then zustand_herstellen, which makes the
  // clicks (and the coefficient button's for ergebnisse=1) or returns why the whole does not go
  // together.
  std::string zustand_option(std::string_view schluessel, std::string_view wert);
  std::string zustand_herstellen();
  // The fragment of the state shown (without "#"): each option that differs from its start,
  // percent-encoded as a link keeps it; a table's points after its name.
  std::string fragment() const;
  // The state the page's panels show: kurve, eingang, A, B (shortest decimals, up to six),
  // their hundredths, xy, invertiert, sw, ausgang, ergebnisse, db; a JSON object. (The link is
  // written by fragment().)
  std::string zustand_json() const;
  bool konstruktion_laeuft() const { return lauf_.konstruktion_laeuft(); }
  // Key `taste` of the construction (TKonstruktionsTaste as a number); false when none runs
  // or there is no such key. Afterwards konstruktion_spielt says whether it plays on.
  bool konstruktion_taste(int taste);
  bool konstruktion_spielt() const { return lauf_.konstruktion_spielt(); }

  // The picture as the canvas wants it: bytes R, G, B, A row by row, 1010 × 713.
  const std::uint8_t* rgba();
  // The controls' state for the page's elements, as a JSON object.
  std::string bedienelemente_json() const;
  // The analysis of the current curve, input and labelling, as formkurve-export --analysis
  // json or csv writes it. Computed afresh; nothing is drawn.
  std::string werte_json() const;
  std::string werte_csv() const;
  // The dB view's panel beside the coefficient table as the picture shows it, line by line: a
  // JSON array of [heading] or [label, value, dB figure] (texts as drawn, "" where the line has
  // none). Empty ([]) unless the results are shown in the dB view.
  std::string db_tafel_json() const;
  // The dB view's spectrum as numbers, for a screen reader: [[n, magnitude, phase], …] for
  // n = 0 … 20, the magnitude as "-12.3 dB" (20·lg c[n], c[n] in A or plain), the phase as
  // "90.0°" (φ[n], from n = 1); "—" where the chart draws no bar. "[]" when the dB view's
  // results are not shown.
  std::string db_spektrum_json() const;
  // A short announcement of the results shown: curve, drive, k and THD; empty without results.
  std::string ergebnis_ansage() const;
  // The name the downloads take, without the ending: "formkurve_kurve3_sinus" at the start
  // (fk::dateiname).
  std::string dateiname() const;
  // The help panel's entries for the state shown (fk::hilfe_eintraege), as a JSON array of
  // {"titel", "formel", "text"}.
  std::string hilfe_json() const;

  // The input, or the output of the current curve and input, as sound: 2 s at 220 Hz,
  // 16-bit mono PCM at 44.1 kHz, as the window plays it. Valid until the next call.
  const std::vector<std::int16_t>& klang(bool ausgang);
  std::size_t klang_laenge() const { return klang_.size(); }

  const TProgramm& programm() const { return programm_; }

 private:
  // The analysis of the state shown, kept for the next call in the same state (the results'
  // table for a screen reader and the downloads ask for it after the coefficient button).
  const TAnalyseErgebnis& analyse() const;
  bool eigene_gezeigt() const;
  TNachKlick aussteuerung_antwort(TAussteuerungsAntwort a);
  std::shared_ptr<const TEigeneKennlinie> eigene_lesen(bool tabelle, std::string_view name,
                                                       std::string_view text,
                                                       std::string& antwort) const;

  RasterFlaeche raster_;
  TProgramm programm_;
  TLauf lauf_{programm_};
  std::vector<std::uint8_t> rgba_;
  std::vector<std::uint8_t> vorschau_rgba_;
  int vorschau_breite_ = 0;
  int vorschau_hoehe_ = 0;
  std::vector<std::int16_t> klang_;
  TStartZustand start_;
  std::string aussteuerung_grund_;
  struct TAnalyseSchluessel {
    int kurve;
    std::shared_ptr<const TEigeneKennlinie> eigene;  // held: no other curve takes its address
    Eingang eingang;
    bool xy;
    long double amplitude;
    long double offset;
    bool operator==(const TAnalyseSchluessel&) const = default;
  };
  mutable std::optional<std::pair<TAnalyseSchluessel, TAnalyseErgebnis>> analyse_;
};

}  // namespace fk
