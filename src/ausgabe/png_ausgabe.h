#pragma once

#include <optional>
#include <string>
#include <vector>

#include "surface/aufzeichnung.h"

namespace fk {

// Draws the operations on a raster surface of the client area's size and writes the picture
// as PNG, whole or not at all. Returns the error text naming the file, or nothing on success.
[[nodiscard]] std::optional<std::string> png_schreiben(const std::vector<TOperation>& ops,
                                                       const std::string& pfad);

}  // namespace fk
