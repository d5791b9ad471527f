#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace fk {

// Reads the regular file `pfad` whole into `inhalt`, at most `hoechstens` bytes (a longer file
// is read up to one byte beyond, so the caller sees that it is too long). A file that another
// program changes while it is read is read again, and refused if it keeps changing. False with
// the reason in `grund` when it cannot be opened or read, or is not a regular file (a FIFO, a
// device or a folder is refused without waiting for a writer).
// `nach_block`, for tests, runs after each block read (up to 64 KiB).
bool datei_lesen(const std::string& pfad, std::size_t hoechstens, std::string& inhalt,
                 std::string& grund, const std::function<void()>& nach_block = {});

}  // namespace fk
