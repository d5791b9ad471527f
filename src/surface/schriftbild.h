#pragma once

#include <cstdint>
#include <string_view>

#include "surface/rasterung.h"

namespace fk {

// The pixels of a text in the picture's font (glyphen/glyphen.h), as runs for ziel: the
// text's top-left at (x, y), the baseline schrift_oberlaenge below, each glyph's bitmap at
// the pen position, the pen moving on by the glyph's advance. Clipped to
// 0 .. breite - 1 × 0 .. hoehe - 1.
void schrift_rastern(int breite, int hoehe, SpannenZiel& ziel, std::int64_t x, std::int64_t y,
                     std::string_view utf8);

}  // namespace fk
