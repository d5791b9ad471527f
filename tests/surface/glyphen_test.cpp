/*
 * Checks the glyph table directly and then the text drawing built on it. The table tests look
 * characters up through glyphe() and compare the address of the result with the last entry, so a
 * hit and a fallback are told apart by identity. They also walk the whole table for order and
 * bitmap bounds. The raster test draws one text into a large and a small picture and compares them
 * pixel by pixel.
 */
#include "surface/glyphen/glyphen.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "surface/raster.h"
#include "surface/schriftmass.h"

namespace fk {
namespace {

// The box is found by position: U+FFFD sorts behind the other characters, so it has to stay the
// last entry.
const TGlyphe& ersatz() { return glyphen_tabelle[glyphen_anzahl - 1]; }

TEST(Glyphen, EveryCharacterTheProgramWritesHasItsOwnGlyph) {
  std::vector<char32_t> zeichen;
  for (char32_t c = 0x20; c <= 0x7E; ++c) zeichen.push_back(c);
  for (char32_t c :
       {U'ä', U'ö', U'ü', U'ß', U'Ä', U'Ö', U'Ü', U'·', U'²', U'°', U'λ', U'φ', U'—', U'…'}) {
    zeichen.push_back(c);
  }
  for (char32_t c : zeichen) {
    EXPECT_EQ(glyphe(c).zeichen, c) << "U+" << std::hex << static_cast<std::uint32_t>(c);
    EXPECT_NE(&glyphe(c), &ersatz());
  }
  // 95 ASCII characters and 14 others make 109, so the table must hold 110 entries; an extra glyph
  // fails here as well.
  EXPECT_EQ(glyphen_anzahl, static_cast<int>(zeichen.size()) + 1);
}

TEST(Glyphen, AnythingElseGetsTheReplacementBox) {
  // Several of these sit right beside existing entries, such as U+00B1 between ° and ² or U+00FB
  // before ü, so a lookup that settles on a neighbour is caught.
  for (char32_t c : {U'\0', U'\t', U'\x7F', U'\xA0', U'\xB1', U'\xFB', U'\xFD', U'€', U'ψ',
                     U'\uFFFD', U'\U0001F600'}) {
    EXPECT_EQ(&glyphe(c), &ersatz()) << "U+" << std::hex << static_cast<std::uint32_t>(c);
  }
  EXPECT_EQ(ersatz().zeichen, U'\uFFFD');
  EXPECT_GT(ersatz().hoehe, 0);
  // A byte that is not UTF-8 counts as one replacement each.
  EXPECT_EQ(text_breite("a\xFF\xC3"), glyphe(U'a').vorschub + 2 * ersatz().vorschub);
}

TEST(Glyphen, TableIsSortedAndBitmapsStayInsideTheirWidth) {
  for (int i = 1; i < glyphen_anzahl; ++i) {
    EXPECT_LT(glyphen_tabelle[i - 1].zeichen, glyphen_tabelle[i].zeichen) << i;
  }
  for (int i = 0; i < glyphen_anzahl; ++i) {
    const TGlyphe& g = glyphen_tabelle[i];
    ASSERT_LE(g.breite, 16);
    for (int r = 0; r < g.hoehe; ++r) {
      // Row bits are right-aligned: with breite 5 a row may not exceed 0x1F.
      EXPECT_EQ(g.zeile(r) >> g.breite, 0)
          << "U+" << std::hex << static_cast<std::uint32_t>(g.zeichen) << " row " << r;
    }
    // Every glyph lies within the line: ascent above the baseline, the rest below.
    EXPECT_LE(g.oben, schrift_oberlaenge);
    EXPECT_LE(g.hoehe - g.oben, schrift_zeilenhoehe - schrift_oberlaenge);
  }
}

// A text across the picture's edges gives the same pixels as the same text in a large
// picture, cut out: clipping loses nothing and adds nothing, on every side.
TEST(RasterSchrift, ClippingCutsOutOfTheWholeText) {
  const std::string text = "Öl jäh: Wg ²·ß|";
  constexpr int rand = 40;
  RasterFlaeche gross(200, 100);
  gross.fuellen(clBlack);
  gross.schrift_farbe(clWhite);
  gross.pinsel_stil(PinselStil::klar);
  gross.text_out(rand, rand, text);

  struct TLage {
    int x, y;
  };
  for (const TLage lage :
       {TLage{-3, -4}, TLage{-40, 2}, TLage{5, -9}, TLage{20, 8}, TLage{-1, -1}, TLage{30, 3}}) {
    RasterFlaeche klein(31, 11);
    klein.fuellen(clBlack);
    klein.schrift_farbe(clWhite);
    klein.pinsel_stil(PinselStil::klar);
    klein.text_out(lage.x, lage.y, text);
    int anders = 0;
    for (int y = 0; y < klein.hoehe(); ++y) {
      for (int x = 0; x < klein.breite(); ++x) {
        // Shifts from one text origin to the other: for lage (-3, -4), pixel (0, 0) of the small
        // picture is (43, 44) in the large one.
        const int gx = x - lage.x + rand, gy = y - lage.y + rand;
        const std::uint32_t soll = gross.pixel()[gy * gross.breite() + gx];
        anders += klein.pixel()[y * klein.breite() + x] != soll;
      }
    }
    EXPECT_EQ(anders, 0) << "text at " << lage.x << "," << lage.y;
  }
}

}  // namespace
}  // namespace fk
