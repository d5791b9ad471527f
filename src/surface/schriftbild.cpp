/*
 * Turns a text into pixel runs: the characters are decoded one by one, the rows of each glyph are
 * split into runs of set bits, and the clipped runs go to ziel.
 */
#include "surface/schriftbild.h"

#include <algorithm>

#include "surface/glyphen/glyphen.h"
#include "surface/schriftmass.h"

namespace fk {

namespace {

// Row r of glyph g with its left column at x: every run of set bits as one span.
void glyphen_zeile(const TGlyphe& g, int r, std::int64_t x, std::int64_t y, int breite,
                   SpannenZiel& ziel) {
  // Bit 0 is the leftmost column.
  const std::uint16_t bits = g.zeile(r);
  for (int s = 0; s < g.breite;) {
    if (((bits >> s) & 1) == 0) {
      ++s;
      continue;
    }
    const int von = s;
    while (s < g.breite && ((bits >> s) & 1) != 0) ++s;
    // A run over columns -2 .. 2 is cut to 0 .. 2; one wholly outside ends with x0 >= x1 and is
    // dropped, as ziel expects no empty runs.
    const std::int64_t x0 = std::max<std::int64_t>(x + von, 0);
    const std::int64_t x1 = std::min<std::int64_t>(x + s, breite);
    if (x0 < x1) ziel.spanne(static_cast<int>(y), static_cast<int>(x0), static_cast<int>(x1));
  }
}

}  // namespace

void schrift_rastern(int breite, int hoehe, SpannenZiel& ziel, std::int64_t x, std::int64_t y,
                     std::string_view utf8) {
  const std::int64_t grundlinie = y + schrift_oberlaenge;
  std::int64_t stift = x;
  for (std::size_t pos = 0; pos < utf8.size();) {
    const TGlyphe& g = glyphe(utf8_zeichen(utf8, pos));
    const std::int64_t links = stift + g.links;
    if (links < breite && links + g.breite > 0) {
      for (int r = 0; r < g.hoehe; ++r) {
        const std::int64_t zeile = grundlinie - g.oben + r;
        if (zeile >= 0 && zeile < hoehe) glyphen_zeile(g, r, links, zeile, breite, ziel);
      }
    }
    // Moves on past skipped glyphs too, so a text that starts left of the picture keeps its place.
    stift += g.vorschub;
  }
}

}  // namespace fk
