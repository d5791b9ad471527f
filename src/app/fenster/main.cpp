// formkurve: the program's window.
//
// `formkurve --version` prints the version and ends, before any display is looked for.
//
// Developer options (the program itself takes no command line); with any of them the start-up
// notices are written to stderr instead of waiting in a box:
//   --screenshot FILE   save what the screen shows of the window as PNG, then quit
//   --click-koeff       with --screenshot: click "a[n], b[n] und Kennwerte" first
//   --zeit-erstes-bild  print the wall-clock time (ns since the epoch) at which the first
//                       picture was on screen and the CPU time used until then (µs, all
//                       threads), then quit

#include <sys/resource.h>
#include <QApplication>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QString>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

#include "app/fenster/anwendung.h"
#include "app/fenster/fenster.h"

namespace {

bool gesetzt(const char* name) {
  const char* wert = std::getenv(name);
  return wert != nullptr && *wert != '\0';
}

bool anzeige_vorhanden(int argc, char** argv) {
  if (gesetzt("DISPLAY") || gesetzt("WAYLAND_DISPLAY") || gesetzt("QT_QPA_PLATFORM")) {
    return true;
  }
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "-platform") == 0) return true;
  }
  return false;
}

struct TEntwicklerOptionen {
  std::string screenshot;
  bool click_koeff = false;
  bool zeit_erstes_bild = false;
};

bool optionen_lesen(int argc, char** argv, TEntwicklerOptionen& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--screenshot" && i + 1 < argc) {
      o.screenshot = argv[++i];
    } else if (a == "--click-koeff") {
      o.click_koeff = true;
    } else if (a == "--zeit-erstes-bild") {
      o.zeit_erstes_bild = true;
    } else {
      std::fprintf(stderr, "formkurve: unbekannte Angabe \"%s\"\n", a.c_str());
      return false;
    }
  }
  return true;
}

void bildschirmfoto(fk::TForm1& form, const std::string& datei) {
  form.repaint();
  QApplication::processEvents();
  const QRect g = form.geometry();
  const QPixmap foto = form.screen()->grabWindow(0, g.x(), g.y(), g.width(), g.height());
  if (!foto.save(QString::fromStdString(datei), "PNG")) {
    std::fprintf(stderr, "formkurve: %s konnte nicht geschrieben werden\n", datei.c_str());
    QApplication::exit(1);
    return;
  }
  QApplication::exit(0);
}

// One line on stdout: wall-clock time in ns since the epoch, CPU time of all threads in µs.
void erstes_bild_melden() {
  const auto jetzt = std::chrono::system_clock::now().time_since_epoch();
  rusage verbrauch{};
  getrusage(RUSAGE_SELF, &verbrauch);
  const long long cpu_us = (verbrauch.ru_utime.tv_sec + verbrauch.ru_stime.tv_sec) * 1000000LL +
                           verbrauch.ru_utime.tv_usec + verbrauch.ru_stime.tv_usec;
  const long long wand_ns = std::chrono::duration_cast<std::chrono::nanoseconds>(jetzt).count();
  std::printf("%lld %lld\n", wand_ns, cpu_us);
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    std::fputs("formkurve " FK_VERSION "\n", stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
  }
  if (!anzeige_vorhanden(argc, argv)) {
    std::fputs(
        "formkurve: keine grafische Anzeige gefunden (weder DISPLAY noch WAYLAND_DISPLAY noch "
        "QT_QPA_PLATFORM ist gesetzt).\n"
        "Ohne Anzeige liefert formkurve-export die Bilder und Werte des Programms "
        "(formkurve-export --help).\n",
        stderr);
    return 1;
  }

  fk::anwendung_vorbereiten();
  QApplication anwendung(argc, argv);
  fk::anwendung_einrichten();

  TEntwicklerOptionen optionen;
  if (!optionen_lesen(argc, argv, optionen)) return 2;

  const bool unbeaufsichtigt = !optionen.screenshot.empty() || optionen.zeit_erstes_bild;
  fk::TFensterUmgebung umgebung;
  if (unbeaufsichtigt) {
    // Nobody is there to close a box: the start-up notices go to stderr instead.
    umgebung.hinweis = [](std::string_view text) {
      std::string zeilen(text);
      std::replace(zeilen.begin(), zeilen.end(), '\r', '\n');
      std::fprintf(stderr, "formkurve: Hinweis:\n%s\n", zeilen.c_str());
    };
  }
  fk::TForm1 form(std::move(umgebung));
  if (unbeaufsichtigt) {
    QObject::connect(&form, &fk::TForm1::erstes_bild_gezeigt, &form, [&] {
      if (optionen.zeit_erstes_bild) {
        erstes_bild_melden();
        if (optionen.screenshot.empty()) {
          QApplication::exit(0);
          return;
        }
      }
      if (optionen.click_koeff) form.B_kenn->click();
      bildschirmfoto(form, optionen.screenshot);
    });
  }
  form.create_form();
  return anwendung.exec();
}
