#include "surface/glyphen/glyphen.h"

#include <algorithm>

namespace fk {

std::uint16_t TGlyphe::zeile(int r) const { return glyphen_zeilen[erste_zeile + r]; }

// The table starts with the 95 printable ASCII characters in order; the rest is sorted by
// character and ends with the replacement glyph.
const TGlyphe& glyphe(char32_t c) {
  if (c >= 0x20 && c <= 0x7E) return glyphen_tabelle[c - 0x20];
  const TGlyphe* anfang = glyphen_tabelle + 95;
  const TGlyphe* ersatz = glyphen_tabelle + glyphen_anzahl - 1;
  const TGlyphe* g = std::lower_bound(anfang, ersatz, c,
                                      [](const TGlyphe& a, char32_t z) { return a.zeichen < z; });
  return g != ersatz && g->zeichen == c ? *g : *ersatz;
}

}  // namespace fk
