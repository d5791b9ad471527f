#include "datei/lesen.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace fk {

bool datei_lesen(const std::string& pfad, std::size_t hoechstens, std::string& inhalt,
                 std::string& grund) {
  const int fd = ::open(pfad.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    grund = std::system_category().message(errno);
    return false;
  }
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(fd);
    grund = std::system_category().message(EISDIR);
    return false;
  }
  inhalt.clear();
  char puffer[65536];
  while (inhalt.size() <= hoechstens) {
    const ssize_t n = ::read(fd, puffer, sizeof puffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      grund = std::system_category().message(errno);
      ::close(fd);
      return false;
    }
    if (n == 0) break;
    inhalt.append(puffer, static_cast<std::size_t>(n));
  }
  if (inhalt.size() > hoechstens + 1) inhalt.resize(hoechstens + 1);
  ::close(fd);
  return true;
}

}  // namespace fk
