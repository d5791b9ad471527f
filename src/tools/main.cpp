// formkurve-export: the program's analysis from the command line.
#include <clocale>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "tools/analyse_ausgabe.h"
#include "tools/export_optionen.h"

namespace {

// Writes all of `text` to `datei`; false when any of it could not be written.
bool schreiben(std::FILE* datei, const std::string& text) {
  return std::fwrite(text.data(), 1, text.size(), datei) == text.size() && std::fflush(datei) == 0;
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
  std::string ausgabe;
  if (o.hilfe) {
    ausgabe = fk::verwendung();
  } else {
    const fk::TAnalyseErgebnis e = fk::analyse_ausfuehren(o.kurve, o.eingang, o.xy);
    ausgabe =
        *o.analyse == fk::AnalyseFormat::json ? fk::analyse_als_json(e) : fk::analyse_als_text(e);
  }
  if (!schreiben(stdout, ausgabe)) {
    std::fprintf(stderr, "formkurve-export: cannot write the output\n");
    return 1;
  }
  return 0;
}
