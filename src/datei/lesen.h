#pragma once

#include <cstddef>
#include <string>

namespace fk {

// Reads the file `pfad` whole into `inhalt`, at most `hoechstens` bytes (a longer file is read
// up to one byte beyond, so the caller sees that it is too long). False with the system's
// reason in `grund` when it cannot be opened or read, or is not a regular file or device.
bool datei_lesen(const std::string& pfad, std::size_t hoechstens, std::string& inhalt,
                 std::string& grund);

}  // namespace fk
