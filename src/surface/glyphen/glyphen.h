#pragma once

#include <cstdint>

namespace fk {

// One character of the picture's font as a two-colour bitmap: Liberation Sans Regular at
// 11 pixels, hinted for monochrome output. The bitmap's top-left pixel lies `links` pixels
// right of the pen position and `oben` rows above the baseline; the pen then moves on by
// `vorschub` whole pixels (no kerning).
struct TGlyphe {
  char32_t zeichen;
  std::int8_t links;
  std::int8_t oben;
  std::uint8_t breite;  // bitmap columns, at most 16
  std::uint8_t hoehe;   // bitmap rows
  std::uint8_t vorschub;
  std::uint16_t erste_zeile;  // index of the top row in glyphen_zeilen

  // Row r of the bitmap: bit c set where column c is drawn (bit 0 leftmost).
  std::uint16_t zeile(int r) const;
};

// The glyph of c; every character the table lacks (controls, characters the program never
// writes) gets the replacement glyph, a box.
const TGlyphe& glyphe(char32_t c);

// The generated table (glyphen_tabelle.cpp): the glyphs sorted by character, the replacement
// glyph last, and their bitmap rows.
extern const TGlyphe glyphen_tabelle[];
extern const int glyphen_anzahl;
extern const std::uint16_t glyphen_zeilen[];

}  // namespace fk
