/*
 * Turns the command line's arguments into a set of export options or into one error text, and
 * builds the usage text. A table made on first use pairs each option's name with a setter;
 * optionen_lesen walks the arguments from left to right, finds each option there and lets its
 * setter write into the result. Rules that span several options are checked once the last argument
 * has been read, so they hold in whatever order the options were typed. The first problem found
 * ends the reading. Requests for help or the version are looked for beforehand and skip these
 * checks.
 */
#include "export/export_optionen.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <iterator>
#include <span>
#include <utility>
#include <vector>

#include "app/startzustand.h"
#include "app/zustandsoptionen.h"
#include "basis/sichtbar.h"
#include "datei/datei.h"

namespace fk {

namespace {

// Sets an option from its value; returns an error text, empty on success.
using Setzer = std::function<std::string(TExportOptionen&, std::string_view)>;

struct TOption {
  std::string_view name;  // with the leading "--"
  // Decides whether the following argument is consumed, in als_optionen as well as in
  // optionen_lesen. Where it is false, the setter gets an empty value.
  bool mit_wert;
  Setzer setzen;
};

// Only the value comes from the user, so it alone passes through sichtbar; the name and the
// expected values are the program's own text.
std::string ungueltiger_wert(std::string_view name, std::string_view wert,
                             std::string_view erlaubt) {
  return "invalid value '" + sichtbar(wert) + "' for " + std::string(name) + " (expected " +
         std::string(erlaubt) + ")";
}

// The match is exact, so "JSON" is refused; on an error o.analyse keeps what it had.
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
  // Copies the views, not their characters: name and erlaubt must outlive the setter, which the
  // string literals passed in the table do.
  return [=](TExportOptionen& o, std::string_view wert) {
    long double x = 0;
    const auto r = std::from_chars(wert.data(), wert.data() + wert.size(), x);
    // from_chars stops at the first character it can't use, so "440Hz" would read as 440; the test
    // on ptr refuses such a rest. The range is written as a negated "inside" because a NaN fails
    // both comparisons and is refused that way, while "x < kleinste || x > groesste" would let it
    // pass.
    if (wert.empty() || r.ec != std::errc{} || r.ptr != wert.data() + wert.size() ||
        !(x >= kleinste && x <= groesste)) {
      return ungueltiger_wert(name, wert, erlaubt);
    }
    o.*feld = x;
    return std::string{};
  };
}

// An option of the state's table, set as the window and the page set it.
Setzer zustand(const TZustandsOption& z) {
  // Holds the table's entry by reference, so that entry has to live as long as the setter, which
  // optionen_tafel keeps until the program ends.
  return [&z](TExportOptionen& o, std::string_view wert) {
    return zustandsoption_setzen(o.zustand, z, wert);
  };
}

Setzer ueberlagerung(Ueberlagerung u) {
  return [u](TExportOptionen& o, std::string_view) {
    // --results is recorded twice: the flag is what zusammen_pruefen looks at for --db, the list
    // entry keeps its place relative to --construction.
    if (u == Ueberlagerung::ergebnisse) o.zustand.ergebnisse = true;
    o.ueberlagerungen.push_back(u);
    return std::string{};
  };
}

// The path is used as given; only an empty one is refused.
Setzer datei(std::string_view name, std::optional<std::string> TExportOptionen::*feld) {
  // The pointer to member lets one setter serve --png, --svg, --ops and --wav, each with its own
  // field.
  return [name, feld](TExportOptionen& o, std::string_view wert) {
    if (wert.empty()) {
      return "empty file name for " + std::string(name);
    }
    o.*feld = std::string(wert);
    return std::string{};
  };
}

// The state's options from its table (--results as an overlay of its own, in its order with
// --construction), then the outputs.
const std::vector<TOption>& optionen_tafel() {
  // Built once and not changed afterwards: option_suchen hands out pointers into this vector,
  // which a later insertion could leave dangling.
  static const std::vector<TOption> tafel = [] {
    std::vector<TOption> t;
    for (const TZustandsOption& z : zustandsoptionen()) {
      // Left in, it would stand in front of the entry below, and option_suchen, which takes the
      // first match, would never reach the setter that records the overlay.
      if (z.option == "--results") continue;
      // Everything but a plain switch takes a value.
      t.push_back({z.option, z.art != TOptionsArt::schalter, zustand(z)});
    }
    const TOption ausgaben[] = {
        {"--results", false, ueberlagerung(Ueberlagerung::ergebnisse)},
        {"--construction", false, ueberlagerung(Ueberlagerung::konstruktion)},
        {"--analysis", true, analyse_setzen},
        {"--png", true, datei("--png", &TExportOptionen::png)},
        {"--svg", true, datei("--svg", &TExportOptionen::svg)},
        {"--ops", true, datei("--ops", &TExportOptionen::ops)},
        {"--wav", true, datei("--wav", &TExportOptionen::wav)},
        {"--frequency", true,
         zahl("--frequency", &TExportOptionen::frequenz, 20, 2000,
              "a frequency from 20 to 2000 Hz")},
        {"--seconds", true,
         zahl("--seconds", &TExportOptionen::sekunden, 0.1L, 60, "a duration from 0.1 to 60 s")},
    };
    t.insert(t.end(), std::begin(ausgaben), std::end(ausgaben));
    return t;
  }();
  return tafel;
}

using Dateiliste = std::span<const std::pair<std::string_view, const std::optional<std::string>*>>;

// "-" is the standard output: one picture output may go there, and none beside the analysis,
// which goes there itself. Returns an error text, empty when valid.
std::string standardausgabe_pruefen(const TExportOptionen& o, Dateiliste dateien) {
  std::vector<std::string_view> dort;
  for (const auto& [name, pfad] : dateien) {
    // One star asks whether the option was given, two read its path.
    if (*pfad && **pfad == standardausgabe) {
      dort.push_back(name);
    }
  }
  // The names come in the order of the caller's list, not as typed: "--svg - --png -" is reported
  // as --png and --svg.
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
  // With both given but no --wav, the message names --frequency only. "--analysis text --seconds
  // 3" gets past the test above and is refused here.
  if ((o.frequenz || o.sekunden) && !o.wav) {
    return std::string(o.frequenz ? "--frequency" : "--seconds") + " needs --wav";
  }
  // The flag is set by the setter of --results, and since this runs after all arguments, "--db
  // --results" is as good as the other order.
  if (o.zustand.db && !o.zustand.ergebnisse) {
    return "--db needs --results: it switches the results' bar charts to dB";
  }
  const std::pair<std::string_view, const std::optional<std::string>*> dateien[] = {
      {"--png", &o.png}, {"--svg", &o.svg}, {"--ops", &o.ops}, {"--wav", &o.wav}};
  // Comes before the comparison of paths, so that two outputs to '-' get the message about the
  // standard output. Past this point at most one path is '-'.
  std::string problem = standardausgabe_pruefen(o, dateien);
  if (!problem.empty()) {
    return problem;
  }
  // Starting j behind i compares each pair once and no output with itself: six pairs for the four
  // outputs.
  for (std::size_t i = 0; i < std::size(dateien); ++i) {
    for (std::size_t j = i + 1; j < std::size(dateien); ++j) {
      const auto& [name_i, pfad_i] = dateien[i];
      const auto& [name_j, pfad_j] = dateien[j];
      // The same file however it is spelt: "./a", an absolute path, a link, a hard link.
      if (*pfad_i && *pfad_j && dieselbe_datei(**pfad_i, **pfad_j)) {
        // Paths spelt alike are quoted once; "a.png" and "./a.png" are both quoted, so the user
        // sees which two spellings met.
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

// Takes the name without "=value" and matches it whole, so an abbreviation finds nothing. Returns
// null for an unknown name.
const TOption* option_suchen(std::string_view name) {
  const auto& tafel = optionen_tafel();
  const auto it =
      std::find_if(tafel.begin(), tafel.end(), [&](const TOption& o) { return o.name == name; });
  return it == tafel.end() ? nullptr : &*it;
}

// The options in the returned result are the defaults, so nothing that was set before the error
// reaches the caller.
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
    // Without "=", find gives npos and substr returns the whole argument.
    const TOption* option = option_suchen(a.substr(0, a.find('=')));
    // Skips the value, so the -h in "--png -h" is not taken for a request for help. If the value
    // is missing, i merely runs past the end and the loop stops; optionen_lesen reports it. An
    // unknown option skips nothing.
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
  // Found anywhere among the options, even behind one that would be refused: "--curve=x --help"
  // still gives the help. It is asked before --version and so wins over it. The comparison is with
  // the whole argument, so "--help=1" doesn't count here.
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
    // Values never arrive here, as the step that reads one moves i past it. What is left without
    // "--" is a stray word, an empty argument or a single-dash option.
    if (!argument.starts_with("--")) {
      return fehler("unexpected argument '" + sichtbar(argument) + "'");
    }
    const std::size_t gleich = argument.find('=');
    const std::string_view name = argument.substr(0, gleich);
    const TOption* option = option_suchen(name);
    if (option == nullptr) {
      return fehler("unknown option '" + sichtbar(name) + "'");
    }
    // Compares the bare names, so "--png=a --png b" counts as a repetition. The views in gesehen
    // point into the caller's arguments, which outlive this call.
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
      // Only the first "=" separates: "--formula=a=b" passes on "a=b". "--png=" passes on an empty
      // value, which its setter refuses, and does not fall back to the next argument.
      wert = argument.substr(gleich + 1);
    } else if (option->mit_wert) {
      if (i + 1 >= argumente.size()) {
        return fehler("option " + std::string(name) + " needs a value");
      }
      // Must consume exactly what als_optionen skips; if the two differed, a value could be taken
      // for --help, or a real --help be overlooked.
      wert = argumente[++i];
    }
    // The setter writes straight into the result, so a later error must return through fehler,
    // which drops what was written.
    std::string problem = option->setzen(ergebnis.optionen, wert);
    if (!problem.empty()) {
      return fehler(std::move(problem));
    }
  }
  std::string problem = zusammen_pruefen(ergebnis.optionen);
  // The start state is checked only when the combination is valid, so a single message is
  // reported.
  if (problem.empty()) problem = startzustand_pruefen(ergebnis.optionen.zustand);
  if (!problem.empty()) {
    return fehler(std::move(problem));
  }
  return ergebnis;
}

std::string verwendung() {
  std::string text =
      "Usage: formkurve-export [--curve N] [--input sin|cos] [--amplitude A] [--offset B]\n"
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
      "\n";
  // The state's options as the table has them, in the order this text has always had.
  for (const std::string_view name :
       {"--curve", "--formula", "--table", "--input", "--amplitude", "--offset", "--xy", "--invert",
        "--mono", "--hide-output", "--results", "--db"}) {
    // The pointer is used without a test, so each name in this list must exist in the state's
    // table. An option added to that table shows up here only once its name is added to the list
    // too.
    text += zustandsoption(name)->hilfe_export;
  }
  // The limits of --frequency and --seconds stand here as plain text and again in optionen_tafel,
  // as numbers and in the error messages; a change to one has to be made in all of them.
  return text +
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
