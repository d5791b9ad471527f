#pragma once

#include <optional>
#include <string>

#include "surface/raster.h"

namespace fk {

// The raster surface's picture as a PNG file's bytes: a palette with indices of 1, 2, 4 or 8
// bits when it has at most 256 colours, else 8-bit RGB; compressed by libdeflate. Empty when
// encoding fails.
std::string png_kodieren(const RasterFlaeche& bild);

// Encodes the picture and writes the file whole or not at all (datei.h). Returns the error
// text naming the file, or nothing on success.
[[nodiscard]] std::optional<std::string> speichern_png(const RasterFlaeche& bild,
                                                       const std::string& pfad);

}  // namespace fk
