/*
 * Parses the command line of the export tool into TExportOptionen. optionen_lesen looks each
 * argument up in a table that pairs a name with a setter; the setter checks the value and stores
 * it, or returns an error text. The first error ends the parsing. A request for help is looked for
 * beforehand, and the demand for an output format is checked last.
 */
#include "tools/export_optionen.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <vector>

namespace fk {

namespace {

// Sets an option from its value; returns an error text, empty on success.
using Setzer = std::function<std::string(TExportOptionen&, std::string_view)>;

// With mit_wert false the setter is handed an empty value, which it can ignore.
struct TOption {
  std::string_view name;  // with the leading "--"
  bool mit_wert;
  Setzer setzen;
};

// For example: invalid value '16' for --curve (expected a curve number from 1 to 15).
std::string ungueltiger_wert(std::string_view name, std::string_view wert,
                             std::string_view erlaubt) {
  return "invalid value '" + std::string(wert) + "' for " + std::string(name) + " (expected " +
         std::string(erlaubt) + ")";
}

std::string kurve_setzen(TExportOptionen& o, std::string_view wert) {
  int nr = 0;
  const auto r = std::from_chars(wert.data(), wert.data() + wert.size(), nr);
  // from_chars stops at the first character that is not part of the number, so the end pointer
  // must be compared too: 7x would otherwise pass as 7. A number too large for int comes back as
  // an error code.
  if (wert.empty() || r.ec != std::errc{} || r.ptr != wert.data() + wert.size() || nr < 1 ||
      nr > 15) {
    return ungueltiger_wert("--curve", wert, "a curve number from 1 to 15");
  }
  o.kurve = nr;
  return {};
}

std::string eingang_setzen(TExportOptionen& o, std::string_view wert) {
  if (wert == "sin") {
    o.eingang = Eingang::sinus;
  } else if (wert == "cos") {
    o.eingang = Eingang::kosinus;
  } else {
    return ungueltiger_wert("--input", wert, "sin or cos");
  }
  return {};
}

std::string analyse_setzen(TExportOptionen& o, std::string_view wert) {
  if (wert == "text") {
    o.analyse = AnalyseFormat::text;
  } else if (wert == "json") {
    o.analyse = AnalyseFormat::json;
  } else {
    return ungueltiger_wert("--analysis", wert, "text or json");
  }
  return {};
}

// Built on the first call and constant from then on, so the pointers option_suchen gives out stay
// valid. A new option needs its entry here and its lines in verwendung.
const std::vector<TOption>& optionen_tafel() {
  static const std::vector<TOption> tafel = {
      {"--curve", true, kurve_setzen},
      {"--input", true, eingang_setzen},
      {"--xy", false,
       [](TExportOptionen& o, std::string_view) {
         o.xy = true;
         return std::string{};
       }},
      {"--analysis", true, analyse_setzen},
  };
  return tafel;
}

// Matches whole names only, so an abbreviation such as --cur is unknown; null when nothing
// matches.
const TOption* option_suchen(std::string_view name) {
  const auto& tafel = optionen_tafel();
  const auto it =
      std::find_if(tafel.begin(), tafel.end(), [&](const TOption& o) { return o.name == name; });
  return it == tafel.end() ? nullptr : &*it;
}

// Starts from a fresh result, so options set before the error do not reach the caller. The text
// must not be empty, or gueltig() would report success.
TOptionenErgebnis fehler(std::string text) {
  TOptionenErgebnis e;
  e.fehler = std::move(text);
  return e;
}

}  // namespace

TOptionenErgebnis optionen_lesen(std::span<const std::string_view> argumente) {
  TOptionenErgebnis ergebnis;
  // Searched before anything is parsed, so help is given even beside invalid arguments and without
  // --analysis.
  if (std::find(argumente.begin(), argumente.end(), "--help") != argumente.end() ||
      std::find(argumente.begin(), argumente.end(), "-h") != argumente.end()) {
    ergebnis.optionen.hilfe = true;
    return ergebnis;
  }
  std::vector<std::string_view> gesehen;
  for (std::size_t i = 0; i < argumente.size(); ++i) {
    const std::string_view argument = argumente[i];
    if (!argument.starts_with("--")) {
      return fehler("unexpected argument '" + std::string(argument) + "'");
    }
    const std::size_t gleich = argument.find('=');
    // Without an equals sign gleich is npos, and substr then yields the whole argument.
    const std::string_view name = argument.substr(0, gleich);
    const TOption* option = option_suchen(name);
    if (option == nullptr) {
      return fehler("unknown option '" + std::string(name) + "'");
    }
    // Compares names without their values, so --curve 3 --curve=3 is refused although both agree.
    if (std::find(gesehen.begin(), gesehen.end(), name) != gesehen.end()) {
      return fehler("option " + std::string(name) + " given more than once");
    }
    gesehen.push_back(name);
    std::string_view wert;
    if (gleich != std::string_view::npos) {
      // Tests for the sign itself, not for a value after it: --xy= is refused just like --xy=1.
      if (!option->mit_wert) {
        return fehler("option " + std::string(name) + " takes no value (got '" +
                      std::string(argument) + "')");
      }
      wert = argument.substr(gleich + 1);
    } else if (option->mit_wert) {
      // A following argument that begins with -- counts as the next option, so --curve --xy
      // reports a missing value. A single dash does pass: --curve -3 reaches kurve_setzen, which
      // refuses it by its range.
      if (i + 1 >= argumente.size() || argumente[i + 1].starts_with("--")) {
        return fehler("option " + std::string(name) + " needs a value");
      }
      // The increment takes the value out of the loop, which would otherwise report it as an
      // unexpected argument.
      wert = argumente[++i];
    }
    std::string problem = option->setzen(ergebnis.optionen, wert);
    if (!problem.empty()) {
      return fehler(std::move(problem));
    }
  }
  // Can only be checked after the loop, since --analysis may stand anywhere in the line.
  if (!ergebnis.optionen.analyse) {
    return fehler("nothing to export: give --analysis text or --analysis json");
  }
  return ergebnis;
}

// The range, the defaults and the accepted words are written out by hand here, so a change to a
// setter or to a default in TExportOptionen has to be repeated in this text.
std::string verwendung() {
  return "Usage: formkurve-export [--curve N] [--input sin|cos] [--xy] --analysis text|json\n"
         "\n"
         "Analyses the output of characteristic curve N driven by a sine or cosine input of\n"
         "amplitude 1, exactly as the program's coefficient button does (289 samples, closed\n"
         "form where one exists, otherwise exact integration of the sampled output).\n"
         "\n"
         "  --curve N          characteristic curve 1..15 (default 1)\n"
         "  --input sin|cos    input x(t) = sin(w1 t) or cos(w1 t) (default sin)\n"
         "  --xy               x/y labelling: no units, no powers (default: u in V, i in A)\n"
         "  --analysis text    coefficients n = 0..20 and characteristic values as a table\n"
         "  --analysis json    every coefficient a[0..200], b[1..200], the characteristic\n"
         "                     values and the texts of the results panel, as one JSON object\n"
         "  --help             this text\n"
         "\n"
         "Options may also be written --name=value. Exit status: 0 on success, 2 for an\n"
         "invalid command line, 1 when the output cannot be written.\n";
}

}  // namespace fk
