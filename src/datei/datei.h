#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace fk {

// The path that stands for the standard output; a file of that name is written as "./-".
inline constexpr std::string_view standardausgabe = "-";

// Why a file could not be written: the path as given, the system's error number and the step
// that failed.
struct TDateiFehler {
  enum class Schritt {
    schreiben,  // opening or writing the file itself
    ordner,     // making the temporary file in the file's folder
    attribut,   // keeping an extended attribute (or ACL) of the file replaced
  };
  std::string pfad;
  int fehler_nr = 0;
  Schritt schritt = Schritt::schreiben;
  std::string attribut;  // the attribute's name (attribut only)
};

// The English text of a failure, naming the file (control characters escaped) and the reason.
std::string fehler_text(const TDateiFehler& fehler);

// Writes `bytes` to the file `pfad` as the system's own tools write it, and touches nothing
// else:
// - the kernel opens the path (write access only, nothing created or cut short yet): it
//   decides, as for the shell's `>`, whether the file may be written and which file a
//   symbolic link leads to (its link protection included). A file the user may not write is
//   refused with the kernel's reason.
// - a regular file is written whole or not at all: the bytes go to a temporary file (a short
//   name starting with ".fk") in the folder the opened file really lies in, which then replaces
//   it in one rename; the link that led there stays a link. The new file keeps the old one's
//   permissions, extended attributes and ACLs, and its owner and group where the process may
//   set them. A name not there yet gets 0666 less the umask (and the folder's default ACL); a
//   dangling link has its target created, as `>` does.
// - anything else that is not a folder (a character device, a FIFO, an open file reached
//   through /proc such as /dev/stdout) is written as a stream, never renamed over.
// - `standardausgabe` writes to the standard output.
// While a temporary file exists, a terminating signal (Ctrl+C, TERM, HUP, …) removes it before
// the process ends with that signal; signals the program handles or ignores itself are left
// alone. On any failure the temporary file is removed and the file stays as it was.
std::optional<TDateiFehler> datei_schreiben(const std::string& pfad, std::string_view bytes);

// datei_schreiben with the failure as its English text.
[[nodiscard]] std::optional<std::string> datei_atomar_schreiben(const std::string& pfad,
                                                                std::string_view bytes);

// True when the two paths name one file however they are spelt: the same device and inode,
// or, for a name not there yet, the same folder and name (links followed as the kernel would).
bool dieselbe_datei(const std::string& a, const std::string& b);

}  // namespace fk
