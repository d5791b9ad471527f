#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/lauf.h"
#include "app/programm.h"
#include "app/startzustand.h"
#include "ausgabe/analyse_ausgabe.h"
#include "surface/raster.h"

namespace fk {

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
  // A step of the drive panel: A and B in hundredths.
  TNachKlick aussteuerung(int a_hundertstel, int b_hundertstel);

  // The state of an address's fragment, as the exporter's options: zustand_option for each
  // (name "--curve", value "7"; the reason a value is refused, empty when taken), then
  // zustand_herstellen, which makes the clicks (and the coefficient button's when
  // `ergebnisse`) or returns why the whole does not go together.
  std::string zustand_option(std::string_view name, std::string_view wert);
  std::string zustand_herstellen(bool ergebnisse);
  // The state as the fragment keeps it: kurve, eingang, A, B (shortest decimals, up to six),
  // their hundredths, xy, invertiert, sw, ausgang, ergebnisse; a JSON object.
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
  TAnalyseErgebnis analyse() const;

  RasterFlaeche raster_;
  TProgramm programm_;
  TLauf lauf_{programm_};
  std::vector<std::uint8_t> rgba_;
  std::vector<std::int16_t> klang_;
  TStartZustand start_;
};

}  // namespace fk
