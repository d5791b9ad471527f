#include "surface/png.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "gemeinsam/png_lesen.h"

namespace fk {
namespace {

// A picture of `farben` colours, one a column on a white ground (column 0 stays white
// when the count includes white), with a dotted row across so that colours change from
// pixel to pixel.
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
}

// Up to 256 colours the file holds a palette, beyond that RGB; either way every pixel
// reads back as drawn.
TEST(Png, EveryPixelReadsBackWithAndWithoutPalette) {
  for (const int farben : {1, 2, 255, 256, 257, 700}) {
    RasterFlaeche f(std::max(farben, 3), 4);
    bemalen(f, farben);
    const std::string pfad = testing::TempDir() + "png_test_" + std::to_string(farben) + ".png";
    ASSERT_EQ(speichern_png(f, pfad), std::nullopt) << farben;
    const test::TPngBild gelesen = test::png_lesen(pfad);
    std::filesystem::remove(pfad);
    ASSERT_EQ(gelesen.breite, f.breite()) << farben;
    ASSERT_EQ(gelesen.hoehe, f.hoehe()) << farben;
    EXPECT_TRUE(std::equal(gelesen.pixel.begin(), gelesen.pixel.end(), f.pixel())) << farben;
    // PNG colour type, byte 25 of the file: 3 with a palette, 2 for RGB.
    const std::string daten = png_kodieren(f);
    ASSERT_GT(daten.size(), 25u);
    EXPECT_EQ(daten[25], farben + 1 <= 256 ? 3 : 2) << farben;
  }
}

}  // namespace
}  // namespace fk
