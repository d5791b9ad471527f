#include "datei/datei.h"

#include <fcntl.h>
#include <limits.h>
#include <pthread.h>
#include <signal.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "basis/sichtbar.h"

namespace fk {

namespace {

// "a/b/c" → "a/b/", "c" → "": the folder part, with its slash.
std::string ordner_von(const std::string& pfad) {
  const std::size_t schnitt = pfad.find_last_of('/');
  return schnitt == std::string::npos ? "" : pfad.substr(0, schnitt + 1);
}

std::string name_von(const std::string& pfad) { return pfad.substr(ordner_von(pfad).size()); }

// A file descriptor closed at the end of its scope.
class TFd {
 public:
  explicit TFd(int fd = -1) : fd_(fd) {}
  TFd(const TFd&) = delete;
  TFd& operator=(const TFd&) = delete;
  TFd(TFd&& o) noexcept : fd_(std::exchange(o.fd_, -1)) {}
  TFd& operator=(TFd&& o) noexcept {
    if (this != &o) {
      schliessen();
      fd_ = std::exchange(o.fd_, -1);
    }
    return *this;
  }
  ~TFd() { schliessen(); }
  int get() const { return fd_; }
  explicit operator bool() const { return fd_ >= 0; }
  // Closes now; returns an errno value, 0 on success.
  int schliessen() {
    if (fd_ < 0) return 0;
    const int r = ::close(std::exchange(fd_, -1));
    return r == 0 ? 0 : errno;
  }

 private:
  int fd_;
};

// ---- Temporary files and terminating signals -------------------------------------------
//
// A signal handler can reach nothing but static storage, so the temporary files being written
// are kept here, each as its folder's descriptor and its short name; this is the one table
// of the process that the handler reads. A slot is taken with its folder descriptor set last
// and freed by setting it to -1.

constexpr int temp_plaetze = 16;
constexpr std::size_t temp_name_laenge = 32;

struct TTempPlatz {
  std::atomic<int> ordner{-1};
  std::atomic<bool> belegt{false};
  char name[temp_name_laenge] = {};
};

TTempPlatz temp_tafel[temp_plaetze];

// The signals whose default action ends the process and that can arrive from outside or
// from a limit while a file is written.
constexpr int endende_signale[] = {SIGHUP,  SIGINT,  SIGQUIT,   SIGTERM, SIGALRM, SIGUSR1, SIGUSR2,
                                   SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGPOLL, SIGPWR,  SIGPIPE};

extern "C" void temp_entfernen_und_enden(int signal_nr) {
  for (TTempPlatz& p : temp_tafel) {
    const int ordner = p.ordner.load();
    if (ordner >= 0) ::unlinkat(ordner, p.name, 0);
  }
  struct sigaction standard {};
  standard.sa_handler = SIG_DFL;
  ::sigemptyset(&standard.sa_mask);
  ::sigaction(signal_nr, &standard, nullptr);
  sigset_t nur_dieses;
  ::sigemptyset(&nur_dieses);
  ::sigaddset(&nur_dieses, signal_nr);
  ::pthread_sigmask(SIG_UNBLOCK, &nur_dieses, nullptr);
  ::raise(signal_nr);
}

// Installed once, for each signal that still has its default action: a program's own handler,
// and a signal it ignores (nohup), stay as they are.
void signale_einrichten() {
  static std::once_flag einmal;
  std::call_once(einmal, [] {
    for (const int s : endende_signale) {
      struct sigaction jetzt {};
      if (::sigaction(s, nullptr, &jetzt) != 0) continue;
      if ((jetzt.sa_flags & SA_SIGINFO) != 0 || jetzt.sa_handler != SIG_DFL) continue;
      struct sigaction neu {};
      neu.sa_handler = temp_entfernen_und_enden;
      ::sigfillset(&neu.sa_mask);
      ::sigaction(s, &neu, nullptr);
    }
  });
}

// Blocks the terminating signals in this thread for its scope, so that a temporary file is
// never created or renamed without being in the table.
class TSignaleAufgeschoben {
 public:
  TSignaleAufgeschoben() {
    sigset_t menge;
    ::sigemptyset(&menge);
    for (const int s : endende_signale) ::sigaddset(&menge, s);
    ::pthread_sigmask(SIG_BLOCK, &menge, &alt_);
  }
  ~TSignaleAufgeschoben() { ::pthread_sigmask(SIG_SETMASK, &alt_, nullptr); }
  TSignaleAufgeschoben(const TSignaleAufgeschoben&) = delete;
  TSignaleAufgeschoben& operator=(const TSignaleAufgeschoben&) = delete;

 private:
  sigset_t alt_{};
};

TTempPlatz* temp_eintragen(int ordner, const std::string& name) {
  for (TTempPlatz& p : temp_tafel) {
    bool frei = false;
    if (p.belegt.compare_exchange_strong(frei, true)) {
      std::memcpy(p.name, name.c_str(), name.size() + 1);
      p.ordner.store(ordner);
      return &p;
    }
  }
  return nullptr;  // more files at once than slots: written without that protection
}

void temp_austragen(TTempPlatz* p) {
  if (p == nullptr) return;
  p->ordner.store(-1);
  p->belegt.store(false);
}

// ".fk" and twelve random digits: short whatever the target's name, so it fits any folder.
std::string temp_name() {
  unsigned long long zufall = 0;
  if (::getrandom(&zufall, sizeof zufall, 0) != static_cast<ssize_t>(sizeof zufall)) {
    static std::atomic<unsigned long long> zaehler{0};
    zufall = static_cast<unsigned long long>(::getpid()) * 1000003ULL + zaehler.fetch_add(1);
  }
  std::string ziffern = std::to_string(zufall % 1000000000000ULL);
  return ".fk" + std::string(12 - ziffern.size(), '0') + ziffern;
}

// ---- Writing ------------------------------------------------------------------------------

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

TDateiFehler fehler(const std::string& pfad, int fehler_nr,
                    TDateiFehler::Schritt schritt = TDateiFehler::Schritt::schreiben,
                    std::string attribut = {}) {
  return TDateiFehler{pfad, fehler_nr, schritt, std::move(attribut)};
}

// True when the path reaches its file through a link inside /proc (/dev/stdout, /dev/fd/3,
// /proc/self/fd/1): an open file of a process, written as a stream. The links are only read
// here to tell that; the file written is the one the kernel opened.
bool durch_proc(std::string p) {
  for (int sprung = 0; sprung <= 40; ++sprung) {
    struct stat st {};
    if (::lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return false;
    const std::string ordner = ordner_von(p).empty() ? "." : ordner_von(p);
    char echt[PATH_MAX];
    if (::realpath(ordner.c_str(), echt) != nullptr) {
      const std::string_view e(echt);
      if (e == "/proc" || e.starts_with("/proc/")) return true;
    }
    std::string ziel(PATH_MAX, '\0');
    const ssize_t n = ::readlink(p.c_str(), ziel.data(), ziel.size());
    if (n < 0 || static_cast<std::size_t>(n) >= ziel.size()) return false;
    ziel.resize(static_cast<std::size_t>(n));
    p = ziel.starts_with('/') ? ziel : ordner_von(p) + ziel;
  }
  return false;
}

// Where a file lies: its folder, open, and its name there.
struct TOrt {
  TFd ordner;
  std::string name;
};

// Opens the folder of `pfad` and checks that `name` there is the file `st` (not followed).
std::optional<TOrt> ort_pruefen(const std::string& pfad, const struct stat& st) {
  const std::size_t schnitt = pfad.find_last_of('/');
  if (schnitt == std::string::npos) return std::nullopt;
  TOrt ort{TFd(::open(schnitt == 0 ? "/" : pfad.substr(0, schnitt).c_str(),
                      O_PATH | O_DIRECTORY | O_CLOEXEC)),
           pfad.substr(schnitt + 1)};
  struct stat dort {};
  if (!ort.ordner || ort.name.empty() ||
      ::fstatat(ort.ordner.get(), ort.name.c_str(), &dort, AT_SYMLINK_NOFOLLOW) != 0 ||
      dort.st_dev != st.st_dev || dort.st_ino != st.st_ino) {
    return std::nullopt;
  }
  return ort;
}

// The folder the opened regular file really lies in, found from the descriptor (what the
// kernel opened), and held to its device and inode.
std::optional<TOrt> ort_der_datei(int fd, const struct stat& st, const std::string& pfad) {
  std::string pfad_fd(PATH_MAX, '\0');
  const std::string proc = "/proc/self/fd/" + std::to_string(fd);
  const ssize_t n = ::readlink(proc.c_str(), pfad_fd.data(), pfad_fd.size());
  if (n > 0 && static_cast<std::size_t>(n) < pfad_fd.size()) {
    pfad_fd.resize(static_cast<std::size_t>(n));
    if (auto ort = ort_pruefen(pfad_fd, st)) return ort;
  }
  // Without /proc: the path resolved here, accepted only when it leads to the same file.
  char echt[PATH_MAX];
  if (::realpath(pfad.c_str(), echt) != nullptr) return ort_pruefen(echt, st);
  return std::nullopt;
}

std::vector<std::string> attribut_namen(int fd, int& fehler_nr) {
  fehler_nr = 0;
  for (int versuch = 0; versuch < 5; ++versuch) {
    const ssize_t groesse = ::flistxattr(fd, nullptr, 0);
    if (groesse < 0) {
      if (errno != ENOTSUP) fehler_nr = errno;
      return {};
    }
    std::string liste(static_cast<std::size_t>(groesse), '\0');
    const ssize_t n = ::flistxattr(fd, liste.data(), liste.size());
    if (n < 0 && errno == ERANGE) continue;
    if (n < 0) {
      fehler_nr = errno;
      return {};
    }
    std::vector<std::string> namen;
    for (std::size_t i = 0; i < static_cast<std::size_t>(n);) {
      const std::size_t ende = liste.find('\0', i);
      namen.push_back(liste.substr(i, ende - i));
      i = ende + 1;
    }
    return namen;
  }
  fehler_nr = ERANGE;
  return {};
}

// The extended attributes of `alt`, ACLs included (system.posix_acl_*), copied onto `neu`;
// what `neu` got from its folder and `alt` does not have is taken away again.
std::optional<TDateiFehler> attribute_kopieren(int alt, int neu, const std::string& pfad) {
  int fehler_nr = 0;
  const std::vector<std::string> namen = attribut_namen(alt, fehler_nr);
  if (fehler_nr != 0) return fehler(pfad, fehler_nr, TDateiFehler::Schritt::attribut);
  for (const std::string& name : namen) {
    std::string wert;
    ssize_t n = 0;
    do {
      n = ::fgetxattr(alt, name.c_str(), nullptr, 0);
      if (n < 0) break;
      wert.assign(static_cast<std::size_t>(n), '\0');
      n = ::fgetxattr(alt, name.c_str(), wert.data(), wert.size());
    } while (n < 0 && errno == ERANGE);
    if (n < 0) {
      if (errno == ENODATA) continue;  // removed meanwhile
      return fehler(pfad, errno, TDateiFehler::Schritt::attribut, name);
    }
    wert.resize(static_cast<std::size_t>(n));
    if (::fsetxattr(neu, name.c_str(), wert.data(), wert.size(), 0) != 0) {
      return fehler(pfad, errno, TDateiFehler::Schritt::attribut, name);
    }
  }
  int egal = 0;
  for (const std::string& geerbt : attribut_namen(neu, egal)) {
    if (std::find(namen.begin(), namen.end(), geerbt) == namen.end()) {
      (void)::fremovexattr(neu, geerbt.c_str());
    }
  }
  return std::nullopt;
}

// The temporary file gets the owner, group, attributes and permissions of the file it
// replaces (owner first: a change of owner clears the set-user-ID bit).
std::optional<TDateiFehler> wie_die_alte(int alt, const struct stat& st, int neu,
                                         const std::string& pfad) {
  struct stat jetzt {};
  if (::fstat(neu, &jetzt) == 0 && (jetzt.st_uid != st.st_uid || jetzt.st_gid != st.st_gid)) {
    // Only a privileged process may give a file away; anyone else may still keep the group
    // when they belong to it, and otherwise becomes the new file's owner.
    if (::fchown(neu, st.st_uid, st.st_gid) != 0) (void)!::fchown(neu, (uid_t)-1, st.st_gid);
  }
  if (auto f = attribute_kopieren(alt, neu, pfad)) return f;
  if (::fchmod(neu, st.st_mode & 07777) != 0) return fehler(pfad, errno);
  return std::nullopt;
}

// The bytes into a temporary file in `ordner`, then renamed to `name` there. `alt` is the
// file replaced (nothing for a new name). `geschaffen`: the file at `name` was created empty
// just now (a dangling link's target) and goes again when this fails.
std::optional<TDateiFehler> ersetzen(int ordner, const std::string& name, int alt,
                                     const struct stat* alt_st, bool geschaffen,
                                     const std::string& pfad, std::string_view bytes) {
  signale_einrichten();
  TFd temp;
  std::string temp_n;
  TTempPlatz* platz = nullptr;
  {
    const TSignaleAufgeschoben aufgeschoben;
    for (int versuch = 0; versuch < 100 && !temp; ++versuch) {
      temp_n = temp_name();
      // A new file is made as `>` makes it (0666 less the umask, the folder's default ACL);
      // a replacement starts private and takes the old file's rights below.
      temp = TFd(::openat(ordner, temp_n.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                          alt_st == nullptr ? 0666 : 0600));
      if (!temp && errno != EEXIST) {
        return fehler(pfad, errno, TDateiFehler::Schritt::ordner);
      }
    }
    if (!temp) return fehler(pfad, EEXIST, TDateiFehler::Schritt::ordner);
    platz = temp_eintragen(ordner, temp_n);
  }

  std::optional<TDateiFehler> f;
  if (alt_st != nullptr) f = wie_die_alte(alt, *alt_st, temp.get(), pfad);
  if (!f && (!alles_schreiben(temp.get(), bytes) || ::fsync(temp.get()) != 0)) {
    f = fehler(pfad, errno);
  }
  if (const int e = temp.schliessen(); !f && e != 0) f = fehler(pfad, e);
  const TSignaleAufgeschoben aufgeschoben;
  if (!f && ::renameat(ordner, temp_n.c_str(), ordner, name.c_str()) != 0) f = fehler(pfad, errno);
  if (f) {
    ::unlinkat(ordner, temp_n.c_str(), 0);
    if (geschaffen) ::unlinkat(ordner, name.c_str(), 0);
  }
  temp_austragen(platz);
  return f;
}

// A stream: a device, a FIFO, an open file reached through /proc. A regular file reached that
// way is cut short first, as `>` does.
std::optional<TDateiFehler> strom(int fd, const struct stat& st, const std::string& pfad,
                                  std::string_view bytes) {
  if (S_ISREG(st.st_mode) && ::ftruncate(fd, 0) != 0) return fehler(pfad, errno);
  if (!alles_schreiben(fd, bytes)) return fehler(pfad, errno);
  return std::nullopt;
}

std::optional<TDateiFehler> neue_datei(const std::string& pfad, std::string_view bytes) {
  const std::string ordner = ordner_von(pfad).empty() ? "." : ordner_von(pfad);
  const TFd o(::open(ordner.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (!o) return fehler(pfad, errno);
  return ersetzen(o.get(), name_von(pfad), -1, nullptr, false, pfad, bytes);
}

}  // namespace

std::string fehler_text(const TDateiFehler& f) {
  const std::string was = f.pfad == standardausgabe ? "cannot write to the standard output"
                                                    : "cannot write \"" + sichtbar(f.pfad) + "\"";
  std::string umstand;
  switch (f.schritt) {
    case TDateiFehler::Schritt::schreiben:
      break;
    case TDateiFehler::Schritt::ordner:
      umstand = "no temporary file can be made in its folder: ";
      break;
    case TDateiFehler::Schritt::attribut:
      umstand = f.attribut.empty()
                    ? "its extended attributes cannot be read: "
                    : "its extended attribute \"" + sichtbar(f.attribut) + "\" cannot be kept: ";
      break;
  }
  return was + ": " + umstand + std::system_category().message(f.fehler_nr);
}

std::optional<TDateiFehler> datei_schreiben(const std::string& pfad, std::string_view bytes) {
  if (pfad == standardausgabe) {
    if (!alles_schreiben(STDOUT_FILENO, bytes)) return fehler(pfad, errno);
    return std::nullopt;
  }
  if (pfad.empty()) return fehler(pfad, ENOENT);
  if (pfad.back() == '/') return fehler(pfad, EISDIR);

  // The kernel resolves the path and decides whether the file may be written.
  TFd fd(::open(pfad.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC));
  bool geschaffen = false;
  if (!fd) {
    if (errno != ENOENT) return fehler(pfad, errno);
    struct stat l {};
    if (::lstat(pfad.c_str(), &l) != 0 || !S_ISLNK(l.st_mode)) return neue_datei(pfad, bytes);
    // A link to a name not there yet: the kernel follows it (or refuses) and creates the
    // target, as `>` does; it is then filled like any file and removed again on failure.
    fd = TFd(::open(pfad.c_str(), O_WRONLY | O_CREAT | O_NOCTTY | O_CLOEXEC, 0666));
    if (!fd) return fehler(pfad, errno);
    geschaffen = true;
  }
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) return fehler(pfad, errno);
  if (!S_ISREG(st.st_mode) || durch_proc(pfad)) {
    auto f = strom(fd.get(), st, pfad, bytes);
    if (const int e = fd.schliessen(); !f && e != 0) f = fehler(pfad, e);
    return f;
  }
  std::optional<TOrt> ort = ort_der_datei(fd.get(), st, pfad);
  if (!ort) return fehler(pfad, ENOENT);
  return ersetzen(ort->ordner.get(), ort->name, fd.get(), geschaffen ? nullptr : &st, geschaffen,
                  pfad, bytes);
}

std::optional<std::string> datei_atomar_schreiben(const std::string& pfad, std::string_view bytes) {
  const std::optional<TDateiFehler> f = datei_schreiben(pfad, bytes);
  if (!f) return std::nullopt;
  return fehler_text(*f);
}

namespace {

// What names a file for comparing: device and inode of an existing file, else its folder's
// device and inode and the name.
struct TKennung {
  dev_t geraet = 0;
  ino_t inode = 0;
  std::string name;
  bool operator==(const TKennung&) const = default;
};

std::optional<TKennung> kennung(std::string p) {
  for (int sprung = 0; sprung <= 40; ++sprung) {
    struct stat st {};
    if (::stat(p.c_str(), &st) == 0) return TKennung{st.st_dev, st.st_ino, {}};
    if (errno != ENOENT) return std::nullopt;
    if (::lstat(p.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
      std::string ziel(PATH_MAX, '\0');
      const ssize_t n = ::readlink(p.c_str(), ziel.data(), ziel.size());
      if (n < 0 || static_cast<std::size_t>(n) >= ziel.size()) return std::nullopt;
      ziel.resize(static_cast<std::size_t>(n));
      p = ziel.starts_with('/') ? ziel : ordner_von(p) + ziel;
      continue;
    }
    const std::string ordner = ordner_von(p).empty() ? "." : ordner_von(p);
    if (::stat(ordner.c_str(), &st) != 0) return std::nullopt;
    return TKennung{st.st_dev, st.st_ino, name_von(p)};
  }
  return std::nullopt;
}

}  // namespace

bool dieselbe_datei(const std::string& a, const std::string& b) {
  if (a == b) return true;
  const std::optional<TKennung> ka = kennung(a);
  return ka && ka == kennung(b);
}

}  // namespace fk
