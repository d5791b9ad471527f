#include "datei/lesen.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <functional>
#include <system_error>

namespace fk {
namespace {

std::string system_grund(int fehler) { return std::system_category().message(fehler); }

// What a file that is not a regular one is, for the reason the user reads.
std::string keine_datei(mode_t art) {
  if (S_ISDIR(art)) return system_grund(EISDIR);
  if (S_ISFIFO(art)) return "not a regular file (a FIFO)";
  if (S_ISSOCK(art)) return "not a regular file (a socket)";
  if (S_ISCHR(art) || S_ISBLK(art)) return "not a regular file (a device)";
  return "not a regular file";
}

bool gleich(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
         a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec &&
         a.st_ctim.tv_sec == b.st_ctim.tv_sec && a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
}

// Whether the file was written in the last moments: a writer may be between two of its writes.
bool frisch_geschrieben(const struct stat& st) {
  timespec jetzt{};
  ::clock_gettime(CLOCK_REALTIME, &jetzt);
  const long double alter = static_cast<long double>(jetzt.tv_sec - st.st_mtim.tv_sec) +
                            static_cast<long double>(jetzt.tv_nsec - st.st_mtim.tv_nsec) * 1e-9L;
  return alter < 0.05L;
}

enum class Lesung { ganz, geaendert, fehler };

// One reading from the start; `geaendert` when the file changed under it (another program
// rewriting it), so what was read may be neither the old nor the new content.
Lesung einmal_lesen(int fd, std::size_t hoechstens, std::string& inhalt, std::string& grund,
                    const std::function<void()>& nach_block) {
  struct stat vorher {};
  if (::fstat(fd, &vorher) != 0 || ::lseek(fd, 0, SEEK_SET) != 0) {
    grund = system_grund(errno);
    return Lesung::fehler;
  }
  inhalt.clear();
  char puffer[65536];
  while (inhalt.size() <= hoechstens) {
    const ssize_t n = ::read(fd, puffer, sizeof puffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      grund = system_grund(errno);
      return Lesung::fehler;
    }
    if (n == 0) break;
    inhalt.append(puffer, static_cast<std::size_t>(n));
    if (nach_block) nach_block();
  }
  struct stat nachher {};
  if (::fstat(fd, &nachher) != 0) {
    grund = system_grund(errno);
    return Lesung::fehler;
  }
  const bool bis_zum_ende = inhalt.size() <= hoechstens;
  if (!gleich(vorher, nachher) ||
      (bis_zum_ende && inhalt.size() != static_cast<std::size_t>(nachher.st_size))) {
    return Lesung::geaendert;
  }
  // A file written a moment ago is looked at once more after a pause: a writer that truncated
  // it and has not yet written the rest shows itself by changing it again.
  if (frisch_geschrieben(nachher)) {
    ::usleep(50000);
    struct stat spaeter {};
    if (::fstat(fd, &spaeter) != 0 || !gleich(nachher, spaeter)) return Lesung::geaendert;
  }
  return Lesung::ganz;
}

}  // namespace

bool datei_lesen(const std::string& pfad, std::size_t hoechstens, std::string& inhalt,
                 std::string& grund, const std::function<void()>& nach_block) {
  // Non-blocking, so that a FIFO without a writer does not hang the open; only a regular file
  // is read.
  const int fd = ::open(pfad.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    grund = system_grund(errno);
    return false;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    grund = system_grund(errno);
    ::close(fd);
    return false;
  }
  if (!S_ISREG(st.st_mode)) {
    grund = keine_datei(st.st_mode);
    ::close(fd);
    return false;
  }
  Lesung l = Lesung::geaendert;
  for (int versuch = 0; versuch < 4 && l == Lesung::geaendert; ++versuch) {
    l = einmal_lesen(fd, hoechstens, inhalt, grund, nach_block);
  }
  ::close(fd);
  if (l == Lesung::geaendert) {
    grund = "the file changed while it was read";
  }
  if (l != Lesung::ganz) {
    inhalt.clear();
    return false;
  }
  if (inhalt.size() > hoechstens + 1) inhalt.resize(hoechstens + 1);
  return true;
}

}  // namespace fk
