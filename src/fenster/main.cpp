// formkurve: the program's window.
//
// The command line is checked before anything else; `formkurve --version` prints the version
// and `formkurve --help` the options, and both end before any display is looked for. A display that
// is named but cannot be opened ends the program with the same notice as no display at all.
//
// The state options of formkurve-export start the window in that state, as the clicks would
// make it: --curve N, --input sin|cos, --amplitude A, --offset B, --xy, --invert, --mono,
// --hide-output, --db ("--name value" or "--name=value"), and --results, which shows the
// results as if "a[n], b[n] und Kennwerte" had been clicked once the picture is there. A bad
// value ends the program with one message naming it (exit 2).
//
// Developer options; with any of them the start-up notices are written to stderr instead of
// waiting in a box:
//   --screenshot FILE   save what the screen shows of the window as PNG, then quit
//   --click-koeff       with --screenshot: click "a[n], b[n] und Kennwerte" first
//   --zeit-erstes-bild  print the wall-clock time (ns since the epoch) at which the first
//                       picture was on screen and the CPU time used until then (µs, all
//                       threads), then quit

#include <sys/resource.h>
#include <unistd.h>
#include <QApplication>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QString>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/startzustand.h"
#include "app/zustandsoptionen.h"
#include "basis/sichtbar.h"
#include "fenster/anwendung.h"
#include "fenster/fenster.h"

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

// The help: the state's options from their table, then the window's own.
std::string hilfe_text() {
  std::string text =
      "Aufruf: formkurve [ZUSTAND …]\n"
      "Öffnet das Fenster von Formkurve; die Zustandsangaben starten es in einem vorbereiteten\n"
      "Zustand, in der Schreibweise von formkurve-export:\n";
  for (const fk::TZustandsOption& o : fk::zustandsoptionen()) text += o.hilfe;
  return text +
         "  --version            Version ausgeben\n"
         "  --help               diese Hilfe\n";
}

struct TEntwicklerOptionen {
  bool version = false;
  bool hilfe = false;
  std::string screenshot;
  bool click_koeff = false;
  bool zeit_erstes_bild = false;
  fk::TStartZustand zustand;
};

bool falsch(const std::string& text) {
  std::fprintf(stderr, "formkurve: %s\n", text.c_str());
  return false;
}

// Reads the program's own options, those starting with "--". `qt_reste`: whether Qt has taken
// its own options (-platform, -display, …) already, so that anything left over is unknown.
bool optionen_lesen(int argc, char** argv, TEntwicklerOptionen& o, bool qt_reste) {
  o = {};
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--version") {
      o.version = true;
    } else if (a == "--help") {
      o.hilfe = true;
    } else if (a == "--screenshot") {
      if (i + 1 >= argc || *argv[i + 1] == '\0') {
        return falsch("--screenshot braucht einen Dateinamen");
      }
      o.screenshot = argv[++i];
    } else if (a == "--click-koeff") {
      o.click_koeff = true;
    } else if (a == "--zeit-erstes-bild") {
      o.zeit_erstes_bild = true;
    } else if (const fk::TZustandsOption* z = fk::zustandsoption(a.substr(0, a.find('=')))) {
      const std::string name = a.substr(0, a.find('='));
      std::string wert;
      if (a.find('=') != std::string::npos) {
        if (z->art == fk::TOptionsArt::schalter) {
          return falsch("option " + name + " takes no value (got '" + fk::sichtbar(a) + "')");
        }
        wert = a.substr(a.find('=') + 1);
      } else if (z->art != fk::TOptionsArt::schalter) {
        if (i + 1 >= argc) return falsch("option " + name + " needs a value");
        wert = argv[++i];
      }
      const std::string problem = fk::zustandsoption_setzen(o.zustand, *z, wert);
      if (!problem.empty()) return falsch(problem);
    } else if (qt_reste || a.starts_with("--")) {
      return falsch("unbekannte Angabe \"" + fk::sichtbar(a) + "\"");
    }
  }
  if (o.click_koeff && o.screenshot.empty()) {
    return falsch("--click-koeff gilt nur mit --screenshot");
  }
  const std::string problem = fk::startzustand_pruefen(o.zustand);
  if (!problem.empty()) return falsch(problem);
  return true;
}

void keine_anzeige(const std::string& grund) {
  std::fprintf(stderr,
               "formkurve: %s\n"
               "Ohne Anzeige liefert formkurve-export die Bilder und Werte des Programms "
               "(formkurve-export --help).\n",
               grund.c_str());
}

// While the application object is made: Qt's messages wait, and a fatal one (no display to
// open, no platform plugin) ends the program with the notice for no display instead of
// Qt's abort.
// A message handler is a plain function, so what it keeps lives here, for the start only.
QtMessageHandler qt_vorher = nullptr;
std::vector<std::pair<QtMsgType, QString>> qt_wartend;

void beim_start(QtMsgType typ, const QMessageLogContext&, const QString& text) {
  if (typ != QtFatalMsg) {
    qt_wartend.emplace_back(typ, text);
    return;
  }
  const char* anzeige = std::getenv("DISPLAY");
  keine_anzeige(anzeige != nullptr && *anzeige != '\0'
                    ? "die grafische Anzeige \"" + fk::sichtbar(anzeige) +
                          "\" kann nicht geöffnet werden."
                    : std::string("keine grafische Anzeige kann geöffnet werden."));
  std::fflush(stderr);
  ::_exit(1);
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

#if defined(__SANITIZE_ADDRESS__)
// A build with the address sanitizer checks for leaks at the exit. The sound server's and the
// desktop's client libraries keep some memory for the life of the process; those are not ours
// and would make every run of the window end with exit status 1.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\n"
         "leak:libpulse.so\n"
         "leak:libpulsecommon\n"
         "leak:libasound.so\n"
         "leak:libfontconfig.so\n"
         "leak:libglib-2.0.so\n";
}
#endif

int main(int argc, char** argv) {
  TEntwicklerOptionen optionen;
  if (!optionen_lesen(argc, argv, optionen, false)) return 2;
  if (optionen.hilfe) {
    std::fputs(hilfe_text().c_str(), stdout);
    if (std::fflush(stdout) == 0) return 0;
    std::fprintf(stderr, "formkurve: die Hilfe kann nicht ausgegeben werden: %s\n",
                 std::strerror(errno));
    return 1;
  }
  if (optionen.version) {
    std::fputs("formkurve " FK_VERSION "\n", stdout);
    if (std::fflush(stdout) == 0) return 0;
    std::fprintf(stderr, "formkurve: die Version kann nicht ausgegeben werden: %s\n",
                 std::strerror(errno));
    return 1;
  }
  if (!anzeige_vorhanden(argc, argv)) {
    keine_anzeige(
        "keine grafische Anzeige gefunden (weder DISPLAY noch WAYLAND_DISPLAY noch "
        "QT_QPA_PLATFORM ist gesetzt).");
    return 1;
  }

  fk::anwendung_vorbereiten();
  qt_vorher = qInstallMessageHandler(beim_start);
  QApplication anwendung(argc, argv);
  qInstallMessageHandler(qt_vorher);
  for (const auto& [typ, text] : qt_wartend) {
    if (qt_vorher != nullptr) {
      qt_vorher(typ, QMessageLogContext(), text);
    } else {
      std::fprintf(stderr, "%s\n", qPrintable(text));
    }
  }
  qt_wartend.clear();
  fk::anwendung_einrichten();

  // Qt has taken its own options; anything else left is unknown.
  if (!optionen_lesen(argc, argv, optionen, true)) return 2;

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
  form.startzustand_setzen(optionen.zustand);
  if (unbeaufsichtigt) {
    QObject::connect(&form, &fk::TForm1::erstes_bild_gezeigt, &form, [&] {
      if (optionen.zeit_erstes_bild) {
        erstes_bild_melden();
        if (optionen.screenshot.empty()) {
          QApplication::exit(0);
          return;
        }
      }
      if (optionen.click_koeff || optionen.zustand.ergebnisse) form.B_kenn->click();
      bildschirmfoto(form, optionen.screenshot);
    });
  } else if (optionen.zustand.ergebnisse) {
    QObject::connect(&form, &fk::TForm1::erstes_bild_gezeigt, &form,
                     [&form] { form.B_kenn->click(); });
  }
  form.create_form();
  return anwendung.exec();
}
