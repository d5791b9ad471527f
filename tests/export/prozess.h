#pragma once

// Runs formkurve-export as a process, with a chosen locale and environment, and captures its
// exit status, standard output and standard error.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <clocale>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

extern char** environ;

namespace fk::test {

struct Lauf {
  int status = -1;  // exit status, -1 when the program did not exit normally
  int signal = 0;   // the signal that ended it, 0 when it exited
  std::string aus, fehler;
};

inline std::string datei_lesen(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

struct Umgebung {
  std::string lc_all = "C";            // the only locale variable the program sees
  std::vector<std::string> weglassen;  // variables removed, by name
  std::vector<std::string> setzen;     // "NAME=value", added last
  const char* stdout_nach = nullptr;   // a file for stdout; else it is captured
  int stdout_fd = -1;                  // or an open descriptor (a pipe) for stdout
  const char* ordner = nullptr;        // the working folder; else the caller's
  std::string adressraum;              // a limit of the address space ("20000K"), via prlimit
};

// A text's lines, without their line ends.
inline std::vector<std::string> zeilen(const std::string& text) {
  std::vector<std::string> z;
  std::istringstream s(text);
  for (std::string zeile; std::getline(s, zeile);) z.push_back(zeile);
  return z;
}

inline Umgebung gebietsschema(std::string lc_all) {
  Umgebung u;
  u.lc_all = std::move(lc_all);
  return u;
}

// Runs the exporter with `argumente` in the caller's environment changed as `u` says.
inline Lauf ausfuehren(const std::vector<std::string>& argumente, const Umgebung& u = {}) {
  const auto verzeichnis = std::filesystem::temp_directory_path();
  const std::string stamm = "formkurve-export-test-" + std::to_string(getpid());
  const auto aus_pfad = verzeichnis / (stamm + ".aus");
  const auto fehler_pfad = verzeichnis / (stamm + ".fehler");

  std::vector<std::string> umgebung_texte;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string_view v(*e);
    const std::string_view name = v.substr(0, v.find('='));
    bool weg = name.starts_with("LC_") || name == "LANG" || name == "LANGUAGE";
    for (const std::string& w : u.weglassen) {
      weg = weg || name == w;
    }
    if (!weg) {
      umgebung_texte.emplace_back(v);
    }
  }
  umgebung_texte.push_back("LC_ALL=" + u.lc_all);
  umgebung_texte.insert(umgebung_texte.end(), u.setzen.begin(), u.setzen.end());
  std::vector<char*> umgebung;
  for (auto& s : umgebung_texte) {
    umgebung.push_back(s.data());
  }
  umgebung.push_back(nullptr);

  std::vector<std::string> argv_texte;
  if (!u.adressraum.empty()) {
    argv_texte = {"/usr/bin/prlimit", "--as=" + u.adressraum, "--"};
  }
  argv_texte.push_back(FORMKURVE_EXPORT_PFAD);
  argv_texte.insert(argv_texte.end(), argumente.begin(), argumente.end());
  std::vector<char*> argv;
  for (auto& s : argv_texte) {
    argv.push_back(s.data());
  }
  argv.push_back(nullptr);

  posix_spawn_file_actions_t aktionen;
  posix_spawn_file_actions_init(&aktionen);
  const std::string aus_ziel = u.stdout_nach != nullptr ? u.stdout_nach : aus_pfad.string();
  if (u.stdout_fd >= 0) {
    posix_spawn_file_actions_adddup2(&aktionen, u.stdout_fd, 1);
  } else {
    posix_spawn_file_actions_addopen(&aktionen, 1, aus_ziel.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
  }
  if (u.ordner != nullptr) {
    posix_spawn_file_actions_addchdir_np(&aktionen, u.ordner);
  }
  posix_spawn_file_actions_addopen(&aktionen, 2, fehler_pfad.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  // The program starts with the signals' default actions, as from a shell, whatever this
  // process ignores.
  posix_spawnattr_t attribute;
  posix_spawnattr_init(&attribute);
  sigset_t standard;
  sigemptyset(&standard);
  for (const int s : {SIGPIPE, SIGINT, SIGTERM, SIGHUP}) {
    sigaddset(&standard, s);
  }
  posix_spawnattr_setsigdefault(&attribute, &standard);
  posix_spawnattr_setflags(&attribute, POSIX_SPAWN_SETSIGDEF);
  Lauf lauf;
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], &aktionen, &attribute, argv.data(), umgebung.data()) == 0) {
    int status = 0;
    waitpid(pid, &status, 0);
    lauf.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    lauf.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  }
  posix_spawn_file_actions_destroy(&aktionen);
  posix_spawnattr_destroy(&attribute);
  if (u.stdout_nach == nullptr && u.stdout_fd < 0) {
    lauf.aus = datei_lesen(aus_pfad);
  }
  lauf.fehler = datei_lesen(fehler_pfad);
  std::filesystem::remove(aus_pfad);
  std::filesystem::remove(fehler_pfad);
  return lauf;
}

inline bool deutsch_vorhanden() {
  const char* alt = std::setlocale(LC_ALL, nullptr);
  const std::string vorher = alt != nullptr ? alt : "C";
  const bool da = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
  std::setlocale(LC_ALL, vorher.c_str());
  return da;
}

}  // namespace fk::test
