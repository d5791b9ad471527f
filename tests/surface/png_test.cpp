#include "surface/png.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "gemeinsam/png_lesen.h"

namespace fk {
namespace {

// A picture of `farben` colours, one a column on a white ground (column 0 stays white
// when the count includes white), with a dotted black row across so that colours change
// from pixel to pixel, and below it a solid black one, a long run of a colour that is not
// the first.
void bemalen(RasterFlaeche& f, int farben) {
  for (int i = 1; i < farben; ++i) {
    f.stift_farbe(static_cast<TColor>(i * 0x010203 % 0xFFFFFF));
    f.move_to(i, 0);
    f.line_to(i, f.hoehe());
  }
  f.stift_farbe(clBlack);
  f.stift_stil(StiftStil::punktiert);
  f.move_to(0, 1);
  f.line_to(f.breite(), 1);
  f.stift_stil(StiftStil::solid);
  f.move_to(0, 2);
  f.line_to(f.breite(), 2);
}

// The file's bytes read back through libpng into a picture's pixels; empty when it does not
// read.
test::TPngBild gelesen(const RasterFlaeche& f, const std::string& name) {
  const std::string pfad = testing::TempDir() + "png_test_" + name + ".png";
  if (speichern_png(f, pfad) != std::nullopt) return {};
  test::TPngBild bild = test::png_lesen(pfad);
  std::filesystem::remove(pfad);
  return bild;
}

std::uint32_t u32_bei(const std::string& d, std::size_t i) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(d[i])) << 24 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(d[i + 1])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(d[i + 2])) << 8 |
         static_cast<unsigned char>(d[i + 3]);
}

// Up to 256 colours the file holds a palette with indices of as few bits as the colours
// allow (1, 2, 4 or 8), beyond that RGB; either way every pixel reads back as drawn, whatever
// part of the last byte of a row the width leaves over.
TEST(Png, EveryPixelReadsBackWithTheSmallestIndices) {
  struct TFall {
    int farben;  // the columns' colours; with the white ground and the black dots one more
    int bits;    // bit depth in the file
    int typ;     // colour type: 3 palette, 2 RGB
  };
  for (const TFall fall : {TFall{1, 1, 3},
                           {2, 2, 3},
                           {3, 2, 3},
                           {4, 4, 3},
                           {15, 4, 3},
                           {16, 8, 3},
                           {255, 8, 3},
                           {256, 8, 2},
                           {700, 8, 2}}) {
    for (int mehr = 0; mehr < 8; ++mehr) {
      const std::string name = std::to_string(fall.farben) + "_" + std::to_string(mehr);
      RasterFlaeche f(std::max(fall.farben, 3) + mehr, 4);
      bemalen(f, fall.farben);
      const test::TPngBild bild = gelesen(f, name);
      ASSERT_EQ(bild.breite, f.breite()) << name;
      ASSERT_EQ(bild.hoehe, f.hoehe()) << name;
      EXPECT_TRUE(std::equal(bild.pixel.begin(), bild.pixel.end(), f.pixel())) << name;
      // The header's bit depth and colour type (bytes 24 and 25), then the palette of the
      // picture's colours, three bytes each.
      const std::string daten = png_kodieren(f);
      ASSERT_GT(daten.size(), 41u);
      EXPECT_EQ(daten[24], fall.bits) << name;
      EXPECT_EQ(daten[25], fall.typ) << name;
      if (fall.typ == 3) {
        EXPECT_EQ(daten.substr(37, 4), "PLTE") << name;
        EXPECT_EQ(u32_bei(daten, 33), 3u * (fall.farben + 1)) << name;
      }
    }
  }
}

// A picture whose compressed pixels fill more than one IDAT chunk (noise in more than 256
// colours: RGB, and deflate finds nothing to save) reads back whole.
TEST(Png, ALargePictureSpansSeveralChunks) {
  RasterFlaeche f(700, 600, RasterFlaeche::TextModus::weglassen);
  std::uint32_t zufall = 12345;
  for (int y = 0; y < f.hoehe(); ++y) {
    for (int x = 0; x < f.breite(); ++x) {
      zufall = zufall * 1664525u + 1013904223u;
      f.stift_farbe(static_cast<TColor>(zufall >> 8));
      f.move_to(x, y);
      f.line_to(x + 1, y);  // one pixel: lines leave out their end point
    }
  }
  const std::string daten = png_kodieren(f);
  // The chunks one after the other: length, type, data, CRC.
  std::size_t idat = 0;
  for (std::size_t i = 8; i + 8 <= daten.size(); i += 12 + u32_bei(daten, i)) {
    if (daten.compare(i + 4, 4, "IDAT") == 0) ++idat;
  }
  EXPECT_GE(idat, 2u) << daten.size() << " bytes";
  const test::TPngBild bild = gelesen(f, "gross");
  ASSERT_EQ(bild.pixel.size(), std::size_t{700} * 600);
  EXPECT_TRUE(std::equal(bild.pixel.begin(), bild.pixel.end(), f.pixel()));
}

}  // namespace
}  // namespace fk
