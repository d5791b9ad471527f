#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "model/tabellen.h"

namespace fk {

enum class AnalyseFormat { text, json };

// What the command line asks for. Options that draw add their fields here and their entries
// to the option table in export_optionen.cpp.
struct TExportOptionen {
  int kurve = 1;                         // --curve 1..15
  Eingang eingang = Eingang::sinus;      // --input sin|cos
  bool xy = false;                       // --xy: x/y labels instead of u in V, i in A
  std::optional<AnalyseFormat> analyse;  // --analysis text|json
  bool hilfe = false;                    // --help
};

// The parsed options, or the one-line reason why the command line is not valid.
struct TOptionenErgebnis {
  TExportOptionen optionen;
  std::string fehler;  // empty when valid
  bool gueltig() const { return fehler.empty(); }
};

// Reads the arguments after the program name. "--name value" and "--name=value" are both
// accepted; an option may be given once. --help anywhere wins over everything else.
TOptionenErgebnis optionen_lesen(std::span<const std::string_view> argumente);

// The usage text for --help, and the hint that follows an error message.
std::string verwendung();
inline constexpr std::string_view verwendung_hinweis =
    "Try 'formkurve-export --help' for more information.";

}  // namespace fk
