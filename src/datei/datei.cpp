#include "datei/datei.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <string>
#include <system_error>
#include <variant>

namespace fk {

namespace {

std::string fehler_text(const std::string& pfad, int fehler_nr) {
  const std::string was = pfad == standardausgabe ? "cannot write to the standard output"
                                                  : "cannot write \"" + pfad + "\"";
  return was + ": " + std::system_category().message(fehler_nr);
}

// "a/b/c" → "a/b/", "c" → "": the folder part, with its slash.
std::string ordner_von(const std::string& pfad) {
  const std::size_t schnitt = pfad.find_last_of('/');
  return schnitt == std::string::npos ? "" : pfad.substr(0, schnitt + 1);
}

std::string name_von(const std::string& pfad) { return pfad.substr(ordner_von(pfad).size()); }

// A name beside the file, in the same folder so that the rename cannot cross file systems:
// "<folder>/.<name>.<pid>.<count>.tmp".
std::atomic<unsigned long long> temp_zaehler{0};

std::string temp_name(const std::string& pfad) {
  return ordner_von(pfad) + "." + name_von(pfad) + "." + std::to_string(::getpid()) + "." +
         std::to_string(temp_zaehler.fetch_add(1)) + ".tmp";
}

bool alles_schreiben(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// Where the bytes go, once the links are followed.
struct TZiel {
  enum class Art { neu, ersetzen, strom };
  Art art;
  std::string pfad;
  struct stat alt {};  // the file replaced (ersetzen only)
};

// True when the link lies in /proc: /proc/self/fd/1 names an open file, not a path.
bool in_proc(const std::string& link) {
  const std::string ordner = ordner_von(link).empty() ? "." : ordner_von(link);
  char echt[PATH_MAX];
  if (::realpath(ordner.c_str(), echt) == nullptr) return false;
  const std::string_view e(echt);
  return e == "/proc" || e.starts_with("/proc/");
}

// The path a symbolic link points to, a relative one taken from the link's folder, or an errno
// value.
std::variant<std::string, int> link_ziel(const std::string& link) {
  std::string ziel(PATH_MAX, '\0');
  const ssize_t n = ::readlink(link.c_str(), ziel.data(), ziel.size());
  if (n < 0) return errno;
  if (static_cast<std::size_t>(n) >= ziel.size()) return ENAMETOOLONG;
  ziel.resize(static_cast<std::size_t>(n));
  return ziel.starts_with('/') ? ziel : ordner_von(link) + ziel;
}

// Follows the symbolic links one by one, as the kernel would (at most 40), to what the path
// finally names. Returns the target or an errno value.
std::variant<TZiel, int> ziel_finden(const std::string& pfad) {
  std::string p = pfad;
  for (int sprung = 0; sprung <= 40; ++sprung) {
    struct stat st {};
    if (::lstat(p.c_str(), &st) != 0) {
      if (errno == ENOENT) return TZiel{TZiel::Art::neu, p};
      return errno;
    }
    if (S_ISREG(st.st_mode)) return TZiel{TZiel::Art::ersetzen, p, st};
    if (S_ISDIR(st.st_mode)) return EISDIR;
    if (!S_ISLNK(st.st_mode) || in_proc(p)) return TZiel{TZiel::Art::strom, p};
    const std::variant<std::string, int> weiter = link_ziel(p);
    if (std::holds_alternative<int>(weiter)) return std::get<int>(weiter);
    p = std::get<std::string>(weiter);
  }
  return ELOOP;
}

// Writes to what is already open; returns an errno value, 0 on success.
int strom_schreiben(int fd, std::string_view bytes) {
  return alles_schreiben(fd, bytes) ? 0 : errno;
}

int strom_oeffnen_und_schreiben(const std::string& pfad, std::string_view bytes) {
  const int fd = ::open(pfad.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return errno;
  int fehler_nr = strom_schreiben(fd, bytes);
  if (::close(fd) != 0 && fehler_nr == 0) fehler_nr = errno;
  return fehler_nr;
}

mode_t neue_rechte() {
  const mode_t maske = ::umask(0);
  ::umask(maske);
  return 0666 & ~maske;
}

// The temporary file gets the rights (and, where allowed, the owner) of the file it replaces.
int rechte_setzen(int fd, const TZiel& ziel) {
  if (ziel.art == TZiel::Art::neu) {
    return ::fchmod(fd, neue_rechte()) == 0 ? 0 : errno;
  }
  struct stat jetzt {};
  if (::fstat(fd, &jetzt) == 0 &&
      (jetzt.st_uid != ziel.alt.st_uid || jetzt.st_gid != ziel.alt.st_gid)) {
    // Only a privileged process may give a file away; anyone else becomes its owner.
    (void)!::fchown(fd, ziel.alt.st_uid, ziel.alt.st_gid);
  }
  return ::fchmod(fd, ziel.alt.st_mode & 07777) == 0 ? 0 : errno;
}

// Temporary file beside the target, then one rename; returns an errno value, 0 on success.
int atomar_ersetzen(const TZiel& ziel, std::string_view bytes) {
  std::string temp;
  int fd = -1;
  for (int versuch = 0; versuch < 100 && fd < 0; ++versuch) {
    temp = temp_name(ziel.pfad);
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0 && errno != EEXIST) return errno;
  }
  if (fd < 0) return EEXIST;

  int fehler_nr = rechte_setzen(fd, ziel);
  if (fehler_nr == 0 && (!alles_schreiben(fd, bytes) || ::fsync(fd) != 0)) fehler_nr = errno;
  if (::close(fd) != 0 && fehler_nr == 0) fehler_nr = errno;
  if (fehler_nr == 0 && ::rename(temp.c_str(), ziel.pfad.c_str()) != 0) fehler_nr = errno;
  if (fehler_nr != 0) ::unlink(temp.c_str());
  return fehler_nr;
}

}  // namespace

std::optional<std::string> datei_atomar_schreiben(const std::string& pfad, std::string_view bytes) {
  if (pfad == standardausgabe) {
    const int fehler_nr = strom_schreiben(STDOUT_FILENO, bytes);
    return fehler_nr == 0 ? std::nullopt : std::optional(fehler_text(pfad, fehler_nr));
  }
  if (pfad.empty()) return fehler_text(pfad, ENOENT);
  if (pfad.back() == '/') return fehler_text(pfad, EISDIR);

  const std::variant<TZiel, int> gefunden = ziel_finden(pfad);
  if (std::holds_alternative<int>(gefunden)) return fehler_text(pfad, std::get<int>(gefunden));
  const TZiel& ziel = std::get<TZiel>(gefunden);
  const int fehler_nr = ziel.art == TZiel::Art::strom
                            ? strom_oeffnen_und_schreiben(ziel.pfad, bytes)
                            : atomar_ersetzen(ziel, bytes);
  return fehler_nr == 0 ? std::nullopt : std::optional(fehler_text(pfad, fehler_nr));
}

}  // namespace fk
