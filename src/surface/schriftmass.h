#pragma once

#include <string_view>

namespace fk {

// The surface's font: "Arial" at 11 pixels, hinted, without kerning (Liberation Sans, its
// metric twin, where Arial is missing). Its measures in whole pixels, for writers that
// cannot ask a font engine (the SVG surface); the raster surface asks Qt and a test checks
// that both agree.
inline constexpr const char* schrift_familie = "Arial";
inline constexpr int schrift_pixel = 11;
inline constexpr int schrift_oberlaenge = 10;  // ascent: baseline = top + 10
inline constexpr int schrift_zeilenhoehe = 12;

// Advance width of a UTF-8 text in pixels: the sum of the characters' hinted advances.
// Characters outside the table count 6 pixels; bytes that are not UTF-8 count as one such
// character each.
int text_breite(std::string_view utf8);

// Decodes one character of UTF-8 at pos and moves pos past it; malformed bytes give
// U+FFFD and move one byte on.
char32_t utf8_zeichen(std::string_view s, std::size_t& pos);

}  // namespace fk
