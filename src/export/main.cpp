// formkurve-export: the program's analysis and pictures from the command line.
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ausgabe/analyse_ausgabe.h"
#include "ausgabe/klang_ausgabe.h"
#include "ausgabe/png_ausgabe.h"
#include "basis/sichtbar.h"
#include "datei/datei.h"
#include "export/bild_export.h"
#include "export/export_optionen.h"
#include "klang/wav.h"
#include "model/anzeige.h"
#include "surface/abspielen.h"
#include "surface/aufzeichnung.h"
#include "surface/svg.h"

namespace {

// Writes all of `text` to the standard output; on failure one message with the reason.
bool auf_stdout(const std::string& text) {
  if (std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0) {
    return true;
  }
  const int fehler_nr = errno;
  std::fprintf(stderr, "formkurve-export: %s\n",
               fk::fehler_text(fk::TDateiFehler{std::string(fk::standardausgabe),
                                                fehler_nr,
                                                fk::TDateiFehler::Schritt::schreiben,
                                                {}})
                   .c_str());
  return false;
}

// Out of memory while making or writing the output `name`: one message, nothing written.
bool kein_speicher(const std::string& name) {
  std::fprintf(stderr, "formkurve-export: cannot write %s: out of memory\n",
               name == fk::standardausgabe ? "to the standard output"
                                           : ("\"" + fk::sichtbar(name) + "\"").c_str());
  return false;
}

// Reports a file that could not be written; true when it was written.
bool gemeldet(const std::optional<std::string>& fehler) {
  if (fehler) {
    std::fprintf(stderr, "formkurve-export: %s\n", fehler->c_str());
  }
  return !fehler;
}

// Runs `schreiben` for the output `name`; running out of memory is reported for it.
template <class F>
bool ausgabe(const std::string& name, F schreiben) {
  try {
    return schreiben();
  } catch (const std::bad_alloc&) {
    return kein_speicher(name);
  }
}

// Writes every requested picture file; a failed one does not stop the others.
bool bilder_schreiben(const fk::TExportOptionen& o) {
  std::vector<fk::TOperation> ops;
  try {
    ops = fk::bild_operationen(o);
  } catch (const std::bad_alloc&) {
    for (const auto* name : {&o.png, &o.svg, &o.ops}) {
      if (*name) kein_speicher(**name);
    }
    return false;
  }
  bool gut = true;
  if (o.png) {
    gut &= ausgabe(*o.png, [&] { return gemeldet(fk::png_schreiben(ops, *o.png)); });
  }
  if (o.svg) {
    gut &= ausgabe(*o.svg, [&] {
      fk::SvgFlaeche svg(fk::client_breite, fk::client_hoehe);
      fk::abspielen(ops, svg);
      return gemeldet(fk::datei_atomar_schreiben(*o.svg, svg.svg_text()));
    });
  }
  if (o.ops) {
    gut &= ausgabe(*o.ops, [&] {
      return gemeldet(fk::datei_atomar_schreiben(*o.ops, fk::operationen_als_text(ops)));
    });
  }
  return gut;
}

// The output of the chosen curve and input as a WAV file.
bool wav_schreiben(const fk::TExportOptionen& o) {
  std::string grund;
  const std::optional<std::string> bytes = fk::wav_bytes(
      o.zustand.eigene
          ? fk::ausgang_klang(o.zustand.eigene, o.eingangs_signal(), o.klang(), o.aussteuerung())
          : fk::ausgang_klang(o.kurve_nr(), o.eingangs_signal(), o.klang(), o.aussteuerung()),
      fk::klang_abtastrate, &grund);
  if (!bytes) {
    return gemeldet("cannot make the WAV data for '" + fk::sichtbar(*o.wav) + "': " + grund);
  }
  return gemeldet(fk::datei_atomar_schreiben(*o.wav, *bytes));
}

std::string analyse_text(fk::AnalyseFormat format, const fk::TAnalyseErgebnis& e) {
  switch (format) {
    case fk::AnalyseFormat::json:
      return fk::analyse_als_json(e);
    case fk::AnalyseFormat::csv:
      return fk::analyse_als_csv(e);
    case fk::AnalyseFormat::text:
      break;
  }
  return fk::analyse_als_text(e);
}

}  // namespace

int main(int argc, char** argv) {
  // The user's locale is taken up as any tool does; no number written depends on it.
  std::setlocale(LC_ALL, "");
  // A reader that goes away early (`| head`) makes that one output fail with a message; the
  // other outputs are still written.
  std::signal(SIGPIPE, SIG_IGN);
  const std::vector<std::string_view> argumente(argv + (argc > 0 ? 1 : 0), argv + argc);
  const fk::TOptionenErgebnis gelesen = fk::optionen_lesen(argumente);
  if (!gelesen.gueltig()) {
    std::fprintf(stderr, "formkurve-export: %s\n%s\n", gelesen.fehler.c_str(),
                 std::string(fk::verwendung_hinweis).c_str());
    return 2;
  }
  const fk::TExportOptionen& o = gelesen.optionen;
  if (o.hilfe) {
    return auf_stdout(fk::verwendung()) ? 0 : 1;
  }
  if (o.version) {
    return auf_stdout("formkurve-export " FK_VERSION "\n") ? 0 : 1;
  }
  bool gut = true;
  if (o.analyse) {
    gut &= ausgabe(std::string(fk::standardausgabe), [&] {
      if (o.zustand.eigene) {
        // The options were checked with this drive: the analysis exists unless a number of it
        // would not be finite (values too large between the points the check looks at).
        const std::optional<fk::TAnalyseErgebnis> e = fk::analyse_ausfuehren_eigen(
            o.zustand.eigene, o.eingangs_signal(), o.zustand.xy, o.aussteuerung());
        if (!e) {
          std::fprintf(stderr, "formkurve-export: no analysis of the own characteristic: %s\n",
                       "Werte zu groß für die Analyse");
          return false;
        }
        return auf_stdout(analyse_text(*o.analyse, *e));
      }
      const fk::TAnalyseErgebnis e =
          fk::analyse_ausfuehren(o.kurve_nr(), o.eingangs_signal(), o.zustand.xy, o.aussteuerung());
      return auf_stdout(analyse_text(*o.analyse, e));
    });
  }
  if (o.zeichnen()) {
    gut &= bilder_schreiben(o);
  }
  if (o.wav) {
    gut &= ausgabe(*o.wav, [&] { return wav_schreiben(o); });
  }
  return gut ? 0 : 1;
}
