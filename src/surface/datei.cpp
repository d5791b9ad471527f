/*
 * Puts new content in place through a temporary neighbour: a fresh name is opened, the bytes are
 * written and synced, and the rename comes last. The first error number is kept through the later
 * steps and becomes the returned text. Names draw on one counter shared by all calls in the
 * process.
 */
#include "surface/datei.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

namespace fk {

namespace {

std::string fehler_text(const std::string& pfad, int fehler_nr) {
  return "cannot write \"" + pfad + "\": " + std::system_category().message(fehler_nr);
}

std::string zahl_text(unsigned long long v) {
  std::string s;
  // The do loop runs once even for 0, which gives "0" and not an empty string.
  do {
    s.insert(s.begin(), static_cast<char>('0' + v % 10));
    v /= 10;
  } while (v != 0);
  return s;
}

// A name beside the file, in the same folder so that the rename cannot cross file systems:
// "<folder>/.<name>.<pid>.<count>.tmp".
std::string temp_name(const std::string& pfad, unsigned long long nummer) {
  const std::size_t schnitt = pfad.find_last_of('/');
  const std::string ordner = schnitt == std::string::npos ? "" : pfad.substr(0, schnitt + 1);
  const std::string name = schnitt == std::string::npos ? pfad : pfad.substr(schnitt + 1);
  return ordner + "." + name + "." + zahl_text(static_cast<unsigned long long>(::getpid())) + "." +
         zahl_text(nummer) + ".tmp";
}

std::atomic<unsigned long long> temp_zaehler{0};

// write may take fewer bytes than offered, so the loop goes on with the rest. On false, errno
// still holds the reason for the caller.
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

}  // namespace

std::optional<std::string> datei_atomar_schreiben(const std::string& pfad, std::string_view bytes) {
  if (pfad.empty()) return fehler_text(pfad, ENOENT);
  if (pfad.back() == '/') return fehler_text(pfad, EISDIR);

  std::string temp;
  int fd = -1;
  for (int versuch = 0; versuch < 100 && fd < 0; ++versuch) {
    temp = temp_name(pfad, temp_zaehler.fetch_add(1));
    // O_EXCL refuses a name that is already taken; the loop then tries the next number, at most
    // 100 times.
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) return fehler_text(pfad, errno);
  }
  if (fd < 0) return fehler_text(pfad, EEXIST);

  int fehler_nr = 0;
  // errno is read before close can change it.
  if (!alles_schreiben(fd, bytes) || ::fsync(fd) != 0) fehler_nr = errno;
  if (::close(fd) != 0 && fehler_nr == 0) fehler_nr = errno;
  if (fehler_nr == 0 && ::rename(temp.c_str(), pfad.c_str()) != 0) fehler_nr = errno;
  if (fehler_nr != 0) {
    ::unlink(temp.c_str());
    return fehler_text(pfad, fehler_nr);
  }
  return std::nullopt;
}

}  // namespace fk
