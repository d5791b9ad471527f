#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/aussteuerung.h"
#include "analysis/eigene_kennlinie.h"
#include "app/startzustand.h"
#include "klang/klang.h"
#include "model/tabellen.h"

namespace fk {

enum class AnalyseFormat { text, json, csv };

// What is drawn over the picture after the last redraw: the coefficient button's results, or
// the point-wise construction.
enum class Ueberlagerung { ergebnisse, konstruktion };

// What the command line asks for: the state to start (the options of the state's table in
// app/zustandsoptionen.h) and what to export; each output option has its entry in the option
// table in export_optionen.cpp.
struct TExportOptionen {
  TStartZustand zustand;  // read and checked as the window and the page read theirs
  std::vector<Ueberlagerung> ueberlagerungen;  // --results, --construction, in the given order
  std::optional<AnalyseFormat> analyse;        // --analysis text|json|csv
  std::optional<std::string> png;              // --png FILE
  std::optional<std::string> svg;              // --svg FILE
  std::optional<std::string> ops;              // --ops FILE: the operation log
  std::optional<std::string> wav;              // --wav FILE: the output as sound
  std::optional<long double> frequenz;         // --frequency HZ: f0 of the sound (needs --wav)
  std::optional<long double> sekunden;         // --seconds S: its length (needs --wav)
  bool hilfe = false;                          // --help
  bool version = false;                        // --version

  bool zeichnen() const { return png || svg || ops; }
  TKlangParameter klang() const {
    TKlangParameter p;
    p.grundfrequenz = frequenz.value_or(p.grundfrequenz);
    p.sekunden = sekunden.value_or(p.sekunden);
    return p;
  }
  int kurve_nr() const { return zustand.eigene ? eigene_kurve_nr : zustand.kurve.value_or(1); }
  Eingang eingangs_signal() const { return zustand.eingang.value_or(Eingang::sinus); }
  TAussteuerung aussteuerung() const { return zustand.aussteuerung(); }
};

// The parsed options, or the one-line reason why the command line is not valid.
struct TOptionenErgebnis {
  TExportOptionen optionen;
  std::string fehler;  // empty when valid
  bool gueltig() const { return fehler.empty(); }
};

// Reads the arguments after the program name. "--name value" and "--name=value" are both
// accepted; an option may be given once. --help anywhere wins over everything else, then
// --version.
TOptionenErgebnis optionen_lesen(std::span<const std::string_view> argumente);

// The usage text for --help, and the hint that follows an error message.
std::string verwendung();
inline constexpr std::string_view verwendung_hinweis =
    "Try 'formkurve-export --help' for more information.";

}  // namespace fk
