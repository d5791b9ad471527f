#include "tools/png_ausgabe.h"

#include <cstdlib>

#include <QGuiApplication>
#include <filesystem>
#include <system_error>

#include "surface/raster.h"
#include "tools/bild_export.h"

namespace fk {

namespace {

bool gesetzt(const char* name) {
  const char* wert = ::getenv(name);
  return wert != nullptr && *wert != '\0';
}

// Qt wants a runtime folder of its own; where the session has none, a private one lives as
// long as this object.
class Laufzeitordner {
 public:
  Laufzeitordner() {
    if (gesetzt("XDG_RUNTIME_DIR")) return;
    std::error_code fehler;
    const std::filesystem::path basis = std::filesystem::temp_directory_path(fehler);
    std::string muster = (fehler ? std::filesystem::path("/tmp") : basis) / "formkurve-XXXXXX";
    if (::mkdtemp(muster.data()) == nullptr) return;  // Qt then falls back on its own
    ordner_ = muster;
    ::setenv("XDG_RUNTIME_DIR", ordner_.c_str(), 1);
  }
  ~Laufzeitordner() {
    if (ordner_.empty()) return;
    ::unsetenv("XDG_RUNTIME_DIR");
    std::error_code fehler;
    std::filesystem::remove_all(ordner_, fehler);
  }
  Laufzeitordner(const Laufzeitordner&) = delete;
  Laufzeitordner& operator=(const Laufzeitordner&) = delete;

 private:
  std::string ordner_;
};

}  // namespace

std::optional<std::string> png_schreiben(const std::vector<TOperation>& ops,
                                         const std::string& pfad) {
  if (!gesetzt("QT_QPA_PLATFORM")) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  }
  const Laufzeitordner laufzeit;
  // Qt keeps argc by reference and may read argv; our own arguments are not its business.
  int argc = 1;
  char name[] = "formkurve-export";
  char* argv[] = {name, nullptr};
  const QGuiApplication anwendung(argc, argv);

  RasterFlaeche flaeche;
  abspielen(ops, flaeche);
  return flaeche.speichern_png(pfad);
}

}  // namespace fk
