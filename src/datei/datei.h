#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace fk {

// The path that stands for the standard output; a file of that name is written as "./-".
inline constexpr std::string_view standardausgabe = "-";

// Writes `bytes` to the file `pfad` and touches nothing else:
// - a regular file, or a name that does not exist yet, is written whole or not at all: the
//   bytes go to a temporary file beside it, which then replaces it in one rename. A replaced
//   file keeps its permissions (and its owner, where the process may set it); a new one gets
//   0666 less the umask. On failure the temporary file is removed and the file stays as it was.
// - a symbolic link is followed, link by link, to the file it names, which is then written as
//   above in its own folder; the link stays. A link inside /proc (an open file of a process,
//   where /dev/stdout leads) is opened as it is, as a stream.
// - anything else that is not a folder (a character device, a FIFO) is opened and written as a
//   stream, never renamed over.
// - `standardausgabe` writes to the standard output.
// Returns the error text, naming the file and the reason, or nothing on success; a short
// write (a full device) is an error.
[[nodiscard]] std::optional<std::string> datei_atomar_schreiben(const std::string& pfad,
                                                                std::string_view bytes);

}  // namespace fk
