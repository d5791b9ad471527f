#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace fk {

// Writes the file whole or not at all: the bytes go to a temporary file beside it, which
// then replaces the file in one rename. On failure the temporary file is removed and the
// file as it was before stays untouched. Returns the error text, naming the file and the
// reason, or nothing on success.
[[nodiscard]] std::optional<std::string> datei_atomar_schreiben(const std::string& pfad,
                                                                std::string_view bytes);

}  // namespace fk
