#pragma once

#include <cstddef>
#include <string_view>

namespace fk {

// The picture's font: Liberation Sans Regular (the metric twin of "Arial") at 11 pixels,
// hinted, two colours, without kerning, drawn from our own glyph table (glyphen/). Its
// measures in whole pixels; the table's generator checks them against the font.
inline constexpr const char* schrift_familie = "Arial";
inline constexpr int schrift_pixel = 11;
inline constexpr int schrift_oberlaenge = 10;  // ascent: baseline = top + 10
inline constexpr int schrift_zeilenhoehe = 12;

// Advance width of a UTF-8 text in pixels: the sum of the glyphs' hinted advances.
// Characters outside the glyph table count as the replacement glyph, and so does each byte
// that is not UTF-8.
int text_breite(std::string_view utf8);

// Decodes one character of UTF-8 at pos and moves pos past it; malformed bytes give
// U+FFFD and move one byte on.
char32_t utf8_zeichen(std::string_view s, std::size_t& pos);

}  // namespace fk
