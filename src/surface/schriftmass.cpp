/*
 * Decodes UTF-8 one character at a time and adds up the advances of the glyphs found for the
 * characters.
 */
#include "surface/schriftmass.h"

#include "surface/glyphen/glyphen.h"

namespace fk {

// Needs pos < s.size(), since the first byte is read without a check.
char32_t utf8_zeichen(std::string_view s, std::size_t& pos) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char c0 = byte(pos);
  int laenge = 0;
  char32_t wert = 0;
  char32_t minimum = 0;
  if (c0 < 0x80) {
    ++pos;
    return c0;
  } else if (c0 >= 0xC2 && c0 <= 0xDF) {
    laenge = 2, wert = c0 & 0x1F, minimum = 0x80;
  } else if (c0 >= 0xE0 && c0 <= 0xEF) {
    laenge = 3, wert = c0 & 0x0F, minimum = 0x800;
  } else if (c0 >= 0xF0 && c0 <= 0xF4) {
    laenge = 4, wert = c0 & 0x07, minimum = 0x10000;
  } else {
    ++pos;
    return U'\uFFFD';
  }
  if (pos + laenge > s.size()) {
    ++pos;
    return U'\uFFFD';
  }
  for (int i = 1; i < laenge; ++i) {
    const unsigned char c = byte(pos + i);
    if ((c & 0xC0) != 0x80) {
      // Only the lead byte is skipped, so the byte that broke the sequence is read afresh: C3 41
      // gives U+FFFD, then A.
      ++pos;
      return U'\uFFFD';
    }
    wert = (wert << 6) | (c & 0x3F);
  }
  // Refuses overlong forms, surrogates and values past U+10FFFF: E0 80 80 decodes to 0, below the
  // minimum 0x800.
  if (wert < minimum || wert > 0x10FFFF || (wert >= 0xD800 && wert <= 0xDFFF)) {
    ++pos;
    return U'\uFFFD';
  }
  pos += laenge;
  return wert;
}

int text_breite(std::string_view utf8) {
  int summe = 0;
  for (std::size_t pos = 0; pos < utf8.size();) summe += glyphe(utf8_zeichen(utf8, pos)).vorschub;
  return summe;
}

}  // namespace fk
