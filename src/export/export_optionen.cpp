#include "export/export_optionen.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <iterator>
#include <span>
#include <utility>
#include <vector>

#include "app/eigene_quelle.h"
#include "app/startzustand.h"
#include "basis/sichtbar.h"
#include "datei/datei.h"

namespace fk {

namespace {

// Sets an option from its value; returns an error text, empty on success.
using Setzer = std::function<std::string(TExportOptionen&, std::string_view)>;

struct TOption {
  std::string_view name;  // with the leading "--"
  bool mit_wert;
  Setzer setzen;
};

std::string ungueltiger_wert(std::string_view name, std::string_view wert,
                             std::string_view erlaubt) {
  return "invalid value '" + sichtbar(wert) + "' for " + std::string(name) + " (expected " +
         std::string(erlaubt) + ")";
}

std::string kurve_setzen(TExportOptionen& o, std::string_view wert) {
  int nr = 0;
  const auto r = std::from_chars(wert.data(), wert.data() + wert.size(), nr);
  if (wert.empty() || r.ec != std::errc{} || r.ptr != wert.data() + wert.size() || nr < 1 ||
      nr > eigene_kurve_nr) {
    return ungueltiger_wert("--curve", wert, "a curve number from 1 to 16");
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
  } else if (wert == "csv") {
    o.analyse = AnalyseFormat::csv;
  } else {
    return ungueltiger_wert("--analysis", wert, "text, json or csv");
  }
  return {};
}

// A decimal number within [kleinste, groesste], as from_chars reads it (no sign, no locale).
Setzer zahl(std::string_view name, std::optional<long double> TExportOptionen::*feld,
            long double kleinste, long double groesste, std::string_view erlaubt) {
  return [=](TExportOptionen& o, std::string_view wert) {
    long double x = 0;
    const auto r = std::from_chars(wert.data(), wert.data() + wert.size(), x);
    if (wert.empty() || r.ec != std::errc{} || r.ptr != wert.data() + wert.size() ||
        !(x >= kleinste && x <= groesste)) {
      return ungueltiger_wert(name, wert, erlaubt);
    }
    o.*feld = x;
    return std::string{};
  };
}

// One value of the drive, a decimal number as from_chars reads it (a point as separator in any
// locale, an optional minus sign), within its own limits.
Setzer aussteuerungs_wert(std::string_view name, std::optional<long double> TExportOptionen::*feld,
                          TAussteuerungsFehler fehler_art, std::string_view erlaubt) {
  return [=](TExportOptionen& o, std::string_view wert) {
    long double x = 0;
    const auto r = std::from_chars(wert.data(), wert.data() + wert.size(), x);
    TAussteuerung probe;
    probe.amplitude = fehler_art == TAussteuerungsFehler::amplitude ? x : amplitude_min;
    probe.offset = fehler_art == TAussteuerungsFehler::offset ? x : 0.0L;
    if (wert.empty() || r.ec != std::errc{} || r.ptr != wert.data() + wert.size() ||
        aussteuerung_pruefen(probe) == fehler_art) {
      return ungueltiger_wert(name, wert, erlaubt);
    }
    o.*feld = x;
    return std::string{};
  };
}

// An option without a value that turns one field on.
Setzer schalter(bool TExportOptionen::*feld) {
  return [feld](TExportOptionen& o, std::string_view) {
    o.*feld = true;
    return std::string{};
  };
}

Setzer ueberlagerung(Ueberlagerung u) {
  return [u](TExportOptionen& o, std::string_view) {
    o.ueberlagerungen.push_back(u);
    return std::string{};
  };
}

// The path is used as given; only an empty one is refused.
Setzer datei(std::string_view name, std::optional<std::string> TExportOptionen::*feld) {
  return [name, feld](TExportOptionen& o, std::string_view wert) {
    if (wert.empty()) {
      return "empty file name for " + std::string(name);
    }
    o.*feld = std::string(wert);
    return std::string{};
  };
}

const std::vector<TOption>& optionen_tafel() {
  static const std::vector<TOption> tafel = {
      {"--curve", true, kurve_setzen},
      {"--input", true, eingang_setzen},
      {"--formula", true,
       [](TExportOptionen& o, std::string_view wert) {
         o.formel = std::string(wert);
         return std::string{};
       }},
      {"--table", true, datei("--table", &TExportOptionen::tabelle)},
      {"--amplitude", true,
       aussteuerungs_wert("--amplitude", &TExportOptionen::amplitude,
                          TAussteuerungsFehler::amplitude, "an amplitude from 0.05 to 1")},
      {"--offset", true,
       aussteuerungs_wert("--offset", &TExportOptionen::offset, TAussteuerungsFehler::offset,
                          "an offset from -0.95 to 0.95")},
      {"--xy", false, schalter(&TExportOptionen::xy)},
      {"--invert", false, schalter(&TExportOptionen::invertieren)},
      {"--mono", false, schalter(&TExportOptionen::mono)},
      {"--hide-output", false, schalter(&TExportOptionen::ausgang_verbergen)},
      {"--results", false, ueberlagerung(Ueberlagerung::ergebnisse)},
      {"--construction", false, ueberlagerung(Ueberlagerung::konstruktion)},
      {"--db", false, schalter(&TExportOptionen::db)},
      {"--analysis", true, analyse_setzen},
      {"--png", true, datei("--png", &TExportOptionen::png)},
      {"--svg", true, datei("--svg", &TExportOptionen::svg)},
      {"--ops", true, datei("--ops", &TExportOptionen::ops)},
      {"--wav", true, datei("--wav", &TExportOptionen::wav)},
      {"--frequency", true,
       zahl("--frequency", &TExportOptionen::frequenz, 20, 2000, "a frequency from 20 to 2000 Hz")},
      {"--seconds", true,
       zahl("--seconds", &TExportOptionen::sekunden, 0.1L, 60, "a duration from 0.1 to 60 s")},
  };
  return tafel;
}

using Dateiliste = std::span<const std::pair<std::string_view, const std::optional<std::string>*>>;

// "-" is the standard output: one picture output may go there, and none beside the analysis,
// which goes there itself. Returns an error text, empty when valid.
std::string standardausgabe_pruefen(const TExportOptionen& o, Dateiliste dateien) {
  std::vector<std::string_view> dort;
  for (const auto& [name, pfad] : dateien) {
    if (*pfad && **pfad == standardausgabe) {
      dort.push_back(name);
    }
  }
  if (dort.size() > 1) {
    return std::string(dort[0]) + " and " + std::string(dort[1]) +
           " both name the standard output '-'; only one output can go there";
  }
  if (!dort.empty() && o.analyse) {
    return "--analysis writes to the standard output, so " + std::string(dort[0]) +
           " cannot be '-' beside it";
  }
  return {};
}

// What no single option can see: the combination. Returns an error text, empty when valid.
std::string zusammen_pruefen(const TExportOptionen& o) {
  if (!o.analyse && !o.zeichnen() && !o.wav) {
    return "nothing to export: give --analysis, --png, --svg, --ops or --wav";
  }
  if (aussteuerung_pruefen(o.aussteuerung()) == TAussteuerungsFehler::summe) {
    return summe_zu_gross(o.aussteuerung());
  }
  if ((o.frequenz || o.sekunden) && !o.wav) {
    return std::string(o.frequenz ? "--frequency" : "--seconds") + " needs --wav";
  }
  if (o.db && std::find(o.ueberlagerungen.begin(), o.ueberlagerungen.end(),
                        Ueberlagerung::ergebnisse) == o.ueberlagerungen.end()) {
    return "--db needs --results: it switches the results' bar charts to dB";
  }
  if (o.mono && !o.invertieren) {
    return "--mono needs --invert: the monochrome button is only reachable on the white "
           "background";
  }
  if (o.formel && o.tabelle) {
    return "--formula and --table both give the own characteristic; give one of them";
  }
  if (o.kurve && *o.kurve != eigene_kurve_nr && (o.formel || o.tabelle)) {
    return std::string(o.formel ? "--formula" : "--table") +
           " gives the own characteristic, curve 16, not --curve " + std::to_string(*o.kurve);
  }
  if (o.kurve == eigene_kurve_nr && !o.formel && !o.tabelle) {
    return "invalid value '16' for --curve: curve 16, the own characteristic, needs --formula or "
           "--table";
  }
  const std::pair<std::string_view, const std::optional<std::string>*> dateien[] = {
      {"--png", &o.png}, {"--svg", &o.svg}, {"--ops", &o.ops}, {"--wav", &o.wav}};
  std::string problem = standardausgabe_pruefen(o, dateien);
  if (!problem.empty()) {
    return problem;
  }
  for (std::size_t i = 0; i < std::size(dateien); ++i) {
    for (std::size_t j = i + 1; j < std::size(dateien); ++j) {
      const auto& [name_i, pfad_i] = dateien[i];
      const auto& [name_j, pfad_j] = dateien[j];
      // The same file however it is spelt: "./a", an absolute path, a link, a hard link.
      if (*pfad_i && *pfad_j && dieselbe_datei(**pfad_i, **pfad_j)) {
        const std::string genannt =
            **pfad_i == **pfad_j ? "'" + sichtbar(**pfad_i) + "'"
                                 : "'" + sichtbar(**pfad_i) + "' and '" + sichtbar(**pfad_j) + "'";
        return std::string(name_i) + " and " + std::string(name_j) + " name the same file " +
               genannt;
      }
    }
  }
  return {};
}

// Reads --formula or --table into o.eigene and checks it against the drive: a formula must be
// finite on the driven band. Returns the error (the reader's German message), empty when valid.
std::string eigene_lesen(TExportOptionen& o) {
  std::string grund;
  std::shared_ptr<const TEigeneKennlinie> eigene;
  if (o.formel) {
    eigene = eigene_aus_formel(*o.formel, grund);
  } else if (o.tabelle) {
    eigene = eigene_aus_tabellen_datei(*o.tabelle, grund);
  } else {
    return {};
  }
  if (!eigene) {
    return grund;
  }
  grund = eigene_aussteuerung_pruefen(*eigene, o.aussteuerung());
  if (grund.empty()) {
    o.eigene = std::move(eigene);
  }
  return grund;
}

const TOption* option_suchen(std::string_view name) {
  const auto& tafel = optionen_tafel();
  const auto it =
      std::find_if(tafel.begin(), tafel.end(), [&](const TOption& o) { return o.name == name; });
  return it == tafel.end() ? nullptr : &*it;
}

TOptionenErgebnis fehler(std::string text) {
  TOptionenErgebnis e;
  e.fehler = std::move(text);
  return e;
}

// The arguments that stand as options, not as an option's value: an option that takes a
// value and has no "=" takes the next argument, whatever it looks like.
std::vector<std::string_view> als_optionen(std::span<const std::string_view> argumente) {
  std::vector<std::string_view> optionen;
  for (std::size_t i = 0; i < argumente.size(); ++i) {
    const std::string_view a = argumente[i];
    optionen.push_back(a);
    const TOption* option = option_suchen(a.substr(0, a.find('=')));
    if (option != nullptr && option->mit_wert && a.find('=') == std::string_view::npos) ++i;
  }
  return optionen;
}

}  // namespace

TOptionenErgebnis optionen_lesen(std::span<const std::string_view> argumente) {
  TOptionenErgebnis ergebnis;
  const std::vector<std::string_view> optionen = als_optionen(argumente);
  const auto gegeben = [&](std::string_view name) {
    return std::find(optionen.begin(), optionen.end(), name) != optionen.end();
  };
  if (gegeben("--help") || gegeben("-h")) {
    ergebnis.optionen.hilfe = true;
    return ergebnis;
  }
  if (gegeben("--version")) {
    ergebnis.optionen.version = true;
    return ergebnis;
  }
  std::vector<std::string_view> gesehen;
  for (std::size_t i = 0; i < argumente.size(); ++i) {
    const std::string_view argument = argumente[i];
    if (!argument.starts_with("--")) {
      return fehler("unexpected argument '" + sichtbar(argument) + "'");
    }
    const std::size_t gleich = argument.find('=');
    const std::string_view name = argument.substr(0, gleich);
    const TOption* option = option_suchen(name);
    if (option == nullptr) {
      return fehler("unknown option '" + sichtbar(name) + "'");
    }
    if (std::find(gesehen.begin(), gesehen.end(), name) != gesehen.end()) {
      return fehler("option " + std::string(name) + " given more than once");
    }
    gesehen.push_back(name);
    std::string_view wert;
    if (gleich != std::string_view::npos) {
      if (!option->mit_wert) {
        return fehler("option " + std::string(name) + " takes no value (got '" +
                      sichtbar(argument) + "')");
      }
      wert = argument.substr(gleich + 1);
    } else if (option->mit_wert) {
      if (i + 1 >= argumente.size()) {
        return fehler("option " + std::string(name) + " needs a value");
      }
      wert = argumente[++i];
    }
    std::string problem = option->setzen(ergebnis.optionen, wert);
    if (!problem.empty()) {
      return fehler(std::move(problem));
    }
  }
  std::string problem = zusammen_pruefen(ergebnis.optionen);
  if (problem.empty()) problem = eigene_lesen(ergebnis.optionen);
  if (!problem.empty()) {
    return fehler(std::move(problem));
  }
  return ergebnis;
}

std::string verwendung() {
  return "Usage: formkurve-export [--curve N] [--input sin|cos] [--amplitude A] [--offset B]\n"
         "                        [--formula EXPR | --table FILE]\n"
         "                        [--xy] [--invert [--mono]]\n"
         "                        [--hide-output] [--results [--db]] [--construction]\n"
         "                        [--analysis text|json|csv] [--png FILE] [--svg FILE]\n"
         "                        [--ops FILE]\n"
         "                        [--wav FILE [--frequency HZ] [--seconds S]]\n"
         "\n"
         "Analyses the output of characteristic curve N driven by a sine or cosine input of\n"
         "amplitude 1, exactly as the program's coefficient button does (289 samples, closed\n"
         "form where one exists, otherwise exact integration of the sampled output), and draws\n"
         "the program's picture as a user at the window would see it.\n"
         "\n"
         "  --curve N          characteristic curve 1..15 (default 1), or 16, the own one\n"
         "  --formula EXPR     the own characteristic y = f(x) as a formula (curve 16), e.g.\n"
         "                     \"tanh(3*x)\" or \"max(x;0)\": decimal point or comma, ';'\n"
         "                     between arguments; it must be finite on the driven band\n"
         "  --table FILE       the own characteristic from a table: two columns x and y,\n"
         "                     2 to 10 000 points, x increasing, linear between the points\n"
         "                     and the end values beyond. Own characteristics are analysed\n"
         "                     (also at A = 1, B = 0 the true output), drawn and heard\n"
         "  --input sin|cos    input x(t) = sin(w1 t) or cos(w1 t) (default sin)\n"
         "  --amplitude A      amplitude of the input, 0.05 to 1 (default 1)\n"
         "  --offset B         operating point: the input is B + A sin(w1 t), -0.95 to 0.95\n"
         "                     (default 0); |B| + A must be at most 1. Any drive other than\n"
         "                     A = 1, B = 0 analyses the true output f(B + A x(t)): exact\n"
         "                     coefficients, RMS and DC from exact integrals, the powers with\n"
         "                     u the driven input (its DC included). A point is the decimal\n"
         "                     separator in every locale.\n"
         "  --xy               x/y labelling: no units, no powers (default: u in V, i in A)\n"
         "  --invert           the picture after one click of \"Bild  invertieren\" (white\n"
         "                     background)\n"
         "  --mono             the monochrome button clicked once: black on white; needs\n"
         "                     --invert, since the button is only shown on the white background\n"
         "  --hide-output      the output trace button clicked once: no output trace\n"
         "  --results          what \"a[n], b[n] und Kennwerte\" draws: the coefficient table,\n"
         "                     the characteristic values, the powers and the two bar charts\n"
         "  --db               the results in the dB view (the \"dB\" button clicked once):\n"
         "                     magnitude c[n] in dB (+20 to -240 dB) and phase, k and THD\n"
         "                     in % and dB, the powers with Q1, D and lambda; needs --results\n"
         "  --construction     the whole point-wise construction, without its pauses\n"
         "  --analysis text    coefficients n = 0..20 and characteristic values as a table\n"
         "  --analysis json    every coefficient a[0..200], b[1..200], the characteristic\n"
         "                     values and the texts of the results panel, as one JSON object\n"
         "  --analysis csv     a header line, the rows n,a,b for n = 0..200, then the\n"
         "                     characteristic values as name,value rows\n"
         "  --png FILE         the picture (1010 x 713 pixels) as PNG\n"
         "  --svg FILE         the same picture as SVG\n"
         "  --ops FILE         the picture's drawing operations, one per line\n"
         "  --wav FILE         the output y(t) as sound: a WAV file, 44.1 kHz, 16-bit, mono,\n"
         "                     summed from a[n], b[n] for every n*f0 below 20 kHz (n <= 200),\n"
         "                     without the DC component; y = 1 is half of full scale (-6 dBFS),\n"
         "                     with a 10 ms raised-cosine fade at both ends\n"
         "  --frequency HZ     the fundamental f0 of the sound, 20 to 2000 (default 220)\n"
         "  --seconds S        the length of the sound, 0.1 to 60 (default 2)\n"
         "  --help             this text\n"
         "  --version          the program's version\n"
         "\n"
         "At least one of --analysis, --png, --svg, --ops and --wav is needed; the analysis\n"
         "goes to the standard output. The picture is made like this: the program starts\n"
         "(curve 1, sine input), then the options act as clicks in this order, each when\n"
         "given, even with the start value (--curve 1, --input sin): curve, input, the drive\n"
         "(--amplitude, --offset, when it differs from the start), --xy,\n"
         "--invert, --mono, --hide-output, --db. Each of these clicks redraws the whole\n"
         "picture.\n"
         "Then --results and --construction draw over it, in the order they are given. The\n"
         "picture and the operation log hold the last redraw and everything drawn after it;\n"
         "the --analysis output does not depend on the options that only change the\n"
         "picture, the sound only on the curve, the input, the drive, --frequency and\n"
         "--seconds.\n"
         "\n"
         "Options may also be written --name=value; each may be given once, and an option's\n"
         "value is the next argument, whatever it looks like (--png -h writes the file -h).\n"
         "FILE '-' is the standard output, for one of --png, --svg, --ops and --wav, not\n"
         "beside --analysis (a file named '-' is ./-). Two outputs naming one file, however\n"
         "spelt (./a, a link, a hard link), are refused.\n"
         "\n"
         "Files are written as the shell's '>' would allow: a file you may not write is\n"
         "refused, and a symbolic link is followed only where the system lets it be (its\n"
         "link protection in shared folders included); the link stays a link. A regular file\n"
         "is written whole or not at all: a temporary file '.fk' and digits in the file's\n"
         "own folder, then one rename, so that folder must allow new files. The new file\n"
         "keeps the old one's permissions, extended attributes and ACLs, and its owner and\n"
         "group where the user may set them (root, or a group the user belongs to); other\n"
         "hard links of the old file keep the old content. A new file gets 0666 less the\n"
         "umask. A device, a FIFO or /dev/stdout is written as a stream. If the program is\n"
         "stopped by a signal (Ctrl+C, TERM, HUP), the temporary file is removed first. A\n"
         "file that cannot be written gets one message on stderr naming it and the reason,\n"
         "and the other requested outputs are still written.\n"
         "\n"
         "Exit status: 0 on success, 2 for an invalid command line (nothing is written), 1\n"
         "when an output cannot be written.\n";
}

}  // namespace fk
