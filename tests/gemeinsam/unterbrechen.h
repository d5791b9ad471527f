#pragma once

// A writer ended by a signal in the middle of its write: started in a child process, stopped as
// soon as it creates a name in its folder, and sent the signal while its temporary file is there.

#include <signal.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>

namespace fk::test {

struct TUnterbrechung {
  bool getroffen = false;  // the signal was sent while a name other than the target was there
  int status = 0;          // the child's wait status
};

// Runs `schreiber` in a child process (which then ends with status 0; a writer that runs another
// program ends it itself), waits until the child creates a name in `ordner` and stops it there.
// If a name other than `ziel` is in the folder then (the temporary file), the child gets
// `signal_nr`; else it was done before it could be stopped and is let run to its end.
inline TUnterbrechung beim_schreiben_unterbrechen(const std::filesystem::path& ordner,
                                                  const std::string& ziel, int signal_nr,
                                                  const std::function<void()>& schreiber) {
  const int beobachter = ::inotify_init1(IN_CLOEXEC);
  if (beobachter < 0) throw std::system_error(errno, std::generic_category(), "inotify");
  if (::inotify_add_watch(beobachter, ordner.c_str(), IN_CREATE) < 0) {
    const int fehler = errno;
    ::close(beobachter);
    throw std::system_error(fehler, std::generic_category(), "inotify on " + ordner.string());
  }
  const pid_t kind = ::fork();
  if (kind == 0) {
    schreiber();
    ::_exit(0);
  }
  if (kind < 0) {
    const int fehler = errno;
    ::close(beobachter);
    throw std::system_error(fehler, std::generic_category(), "fork");
  }
  char ereignis[4096];
  (void)!::read(beobachter, ereignis, sizeof ereignis);
  ::kill(kind, SIGSTOP);
  TUnterbrechung u;
  for (const auto& e : std::filesystem::directory_iterator(ordner)) {
    u.getroffen = u.getroffen || e.path().filename() != ziel;
  }
  if (u.getroffen) ::kill(kind, signal_nr);
  ::kill(kind, SIGCONT);
  ::waitpid(kind, &u.status, 0);
  ::close(beobachter);
  return u;
}

}  // namespace fk::test
