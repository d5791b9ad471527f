#pragma once

#include <optional>
#include <string>
#include <vector>

#include "surface/aufzeichnung.h"

namespace fk {

// Draws the operations on the raster surface and writes the picture as PNG, whole or not at
// all. Text needs a QGuiApplication: one exists for the duration of the call, on the
// offscreen platform unless QT_QPA_PLATFORM names another, so no display is needed. Returns
// the error text naming the file, or nothing on success.
[[nodiscard]] std::optional<std::string> png_schreiben(const std::vector<TOperation>& ops,
                                                       const std::string& pfad);

}  // namespace fk
