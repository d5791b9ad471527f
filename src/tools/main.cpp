// formkurve-export: the program's analysis and pictures from the command line.
#include <clocale>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ausgabe/analyse_ausgabe.h"
#include "ausgabe/klang_ausgabe.h"
#include "ausgabe/png_ausgabe.h"
#include "datei/datei.h"
#include "klang/wav.h"
#include "model/anzeige.h"
#include "surface/abspielen.h"
#include "surface/aufzeichnung.h"
#include "surface/svg.h"
#include "tools/bild_export.h"
#include "tools/export_optionen.h"

namespace {

// Writes all of `text` to `datei`; false when any of it could not be written.
bool schreiben(std::FILE* datei, const std::string& text) {
  return std::fwrite(text.data(), 1, text.size(), datei) == text.size() && std::fflush(datei) == 0;
}

// Reports a file that could not be written; true when it was written.
bool gemeldet(const std::optional<std::string>& fehler) {
  if (fehler) {
    std::fprintf(stderr, "formkurve-export: %s\n", fehler->c_str());
  }
  return !fehler;
}

// Writes every requested picture file; a failed one does not stop the others.
bool bilder_schreiben(const fk::TExportOptionen& o) {
  const std::vector<fk::TOperation> ops = fk::bild_operationen(o);
  bool gut = true;
  if (o.png) {
    gut &= gemeldet(fk::png_schreiben(ops, *o.png));
  }
  if (o.svg) {
    fk::SvgFlaeche svg(fk::client_breite, fk::client_hoehe);
    fk::abspielen(ops, svg);
    gut &= gemeldet(fk::datei_atomar_schreiben(*o.svg, svg.svg_text()));
  }
  if (o.ops) {
    gut &= gemeldet(fk::datei_atomar_schreiben(*o.ops, fk::operationen_als_text(ops)));
  }
  return gut;
}

// The output of the chosen curve and input as a WAV file.
bool wav_schreiben(const fk::TExportOptionen& o) {
  std::string grund;
  const std::optional<std::string> bytes =
      fk::wav_bytes(fk::ausgang_klang(o.kurve_nr(), o.eingangs_signal(), o.klang()),
                    fk::klang_abtastrate, &grund);
  if (!bytes) {
    return gemeldet("cannot make the WAV data for '" + *o.wav + "': " + grund);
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
  const std::vector<std::string_view> argumente(argv + (argc > 0 ? 1 : 0), argv + argc);
  const fk::TOptionenErgebnis gelesen = fk::optionen_lesen(argumente);
  if (!gelesen.gueltig()) {
    std::fprintf(stderr, "formkurve-export: %s\n%s\n", gelesen.fehler.c_str(),
                 std::string(fk::verwendung_hinweis).c_str());
    return 2;
  }
  const fk::TExportOptionen& o = gelesen.optionen;
  if (o.hilfe) {
    return schreiben(stdout, fk::verwendung()) ? 0 : 1;
  }
  if (o.version) {
    return schreiben(stdout, "formkurve-export " FK_VERSION "\n") ? 0 : 1;
  }
  bool gut = true;
  if (o.analyse) {
    const fk::TAnalyseErgebnis e = fk::analyse_ausfuehren(o.kurve_nr(), o.eingangs_signal(), o.xy);
    const std::string ausgabe = analyse_text(*o.analyse, e);
    if (!schreiben(stdout, ausgabe)) {
      std::fprintf(stderr, "formkurve-export: cannot write the output\n");
      gut = false;
    }
  }
  if (o.zeichnen()) {
    gut &= bilder_schreiben(o);
  }
  if (o.wav) {
    gut &= wav_schreiben(o);
  }
  return gut ? 0 : 1;
}
