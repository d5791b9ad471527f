#include "surface/schriftmass.h"

#include <array>

namespace fk {

namespace {

// Hinted advances at 11 pixels of the printable ASCII characters ' ' .. '~'.
constexpr std::array<unsigned char, 95> ascii_breiten = {
    3, 2, 4, 6, 6, 10, 7, 2,  4,  4, 4, 6, 3, 4, 3, 3,  6, 6, 6, 6, 6, 6, 6, 6,
    6, 6, 3, 3, 6, 6,  6, 6,  11, 8, 7, 7, 7, 6, 6, 8,  7, 2, 5, 7, 6, 8, 7, 8,
    6, 8, 7, 7, 6, 7,  8, 10, 7,  8, 7, 3, 3, 3, 5, 6,  4, 6, 6, 6, 6, 6, 4, 6,
    6, 2, 2, 5, 2, 8,  6, 6,  6,  6, 4, 6, 3, 6, 6, 10, 6, 6, 6, 4, 2, 4, 6};

struct TBreite {
  char32_t zeichen;
  int breite;
};

// The other characters the program writes.
constexpr std::array<TBreite, 9> weitere_breiten = {{{U'·', 4},
                                                     {U'ä', 6},
                                                     {U'ö', 6},
                                                     {U'ü', 6},
                                                     {U'ß', 7},
                                                     {U'Ä', 8},
                                                     {U'Ö', 8},
                                                     {U'Ü', 7},
                                                     {U'²', 4}}};

constexpr int sonst_breite = 6;

int zeichen_breite(char32_t c) {
  if (c >= 0x20 && c <= 0x7E) return ascii_breiten[c - 0x20];
  for (const TBreite& b : weitere_breiten) {
    if (b.zeichen == c) return b.breite;
  }
  return sonst_breite;
}

}  // namespace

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
      ++pos;
      return U'\uFFFD';
    }
    wert = (wert << 6) | (c & 0x3F);
  }
  if (wert < minimum || wert > 0x10FFFF || (wert >= 0xD800 && wert <= 0xDFFF)) {
    ++pos;
    return U'\uFFFD';
  }
  pos += laenge;
  return wert;
}

int text_breite(std::string_view utf8) {
  int summe = 0;
  for (std::size_t pos = 0; pos < utf8.size();) summe += zeichen_breite(utf8_zeichen(utf8, pos));
  return summe;
}

}  // namespace fk
