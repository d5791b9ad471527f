// Pictures full of text, drawn by formkurve-export and compared pixel for pixel with golden
// PNGs: the results panel of several curves, both labellings, every palette, with and without
// the construction. A drawn picture that differs is kept beside the test for a look.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "gemeinsam/png_lesen.h"
#include "prozess.h"

namespace fk {
namespace {

namespace fs = std::filesystem;

// The name serves three times: for the golden file, for the drawn file and as the test's name. It
// must therefore be unique and use only letters, digits and underscores, as GoogleTest demands.
struct TFall {
  const char* name;  // the golden is golden/<name>.png
  std::vector<std::string> optionen;
};

const TFall faelle[] = {
    {"kurve01_ergebnisse", {"--curve", "1", "--results"}},
    {"kurve03_xy_ergebnisse", {"--curve", "3", "--xy", "--results"}},
    {"kurve04_weiss_ergebnisse", {"--curve", "4", "--invert", "--results"}},
    {"kurve06_kosinus_ergebnisse_konstruktion",
     {"--curve", "6", "--input", "cos", "--results", "--construction"}},
    {"kurve09_xy_weiss_ergebnisse", {"--curve", "9", "--xy", "--invert", "--results"}},
    {"kurve12_mono_ergebnisse", {"--curve", "12", "--invert", "--mono", "--results"}},
    {"kurve14_xy_mono_konstruktion",
     {"--curve", "14", "--xy", "--invert", "--mono", "--construction", "--results"}},
    {"kurve15_kosinus_ergebnisse", {"--curve", "15", "--input", "cos", "--results"}},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of TFall;
// failures then show the name instead of raw bytes.
void PrintTo(const TFall& fall, std::ostream* os) { *os << fall.name; }

class BildGolden : public testing::TestWithParam<TFall> {};

TEST_P(BildGolden, PixelForPixel) {
  const TFall& fall = GetParam();
  const std::string ist_pfad = std::string(fall.name) + ".ist.png";
  std::vector<std::string> argumente = fall.optionen;
  argumente.insert(argumente.end(), {"--png", ist_pfad});
  const test::Lauf lauf = test::ausfuehren(argumente);
  ASSERT_EQ(lauf.status, 0) << lauf.fehler;

  const std::string soll_pfad = std::string(FK_BILD_GOLDEN_DIR "/") + fall.name + ".png";
  const test::TPngBild soll = test::png_lesen(soll_pfad);
  const test::TPngBild ist = test::png_lesen(ist_pfad);
  // An empty pixel list means the file could not be read. The drawn picture is checked first,
  // because the message for a missing golden points to it.
  ASSERT_FALSE(ist.pixel.empty()) << "the exporter's PNG does not read back: " << ist_pfad;
  ASSERT_FALSE(soll.pixel.empty())
      << "golden picture missing: " << soll_pfad << "; the picture drawn is in " << ist_pfad;
  // With equal sizes one index is valid in both pictures and means the same point.
  ASSERT_EQ(ist.breite, soll.breite);
  ASSERT_EQ(ist.hoehe, soll.hoehe);
  int anders = 0;
  std::size_t erstes = 0;
  for (std::size_t i = 0; i < ist.pixel.size(); ++i) {
    // The counter is only raised where the pixels differ, and only the first difference sets
    // erstes. In a picture 1010 wide, index 2025 is reported as (5, 2), since 2025 = 2 · 1010 + 5.
    if (ist.pixel[i] != soll.pixel[i] && anders++ == 0) erstes = i;
  }
  if (anders != 0) {
    const auto x = static_cast<int>(erstes % static_cast<std::size_t>(ist.breite));
    const auto y = static_cast<int>(erstes / static_cast<std::size_t>(ist.breite));
    ADD_FAILURE() << anders << " pixels differ, the first at (" << x << ", " << y << "): drawn "
                  << std::hex << ist.pixel[erstes] << ", golden " << soll.pixel[erstes] << std::dec
                  << "; the picture drawn is in " << ist_pfad;
    return;
  }
  // Reached only when all pixels agree; the return above and the failed assertions before it leave
  // the drawn picture in place.
  fs::remove(ist_pfad);
}

INSTANTIATE_TEST_SUITE_P(TextBilder, BildGolden, testing::ValuesIn(faelle),
                         [](const testing::TestParamInfo<TFall>& i) {
                           return std::string(i.param.name);
                         });

}  // namespace
}  // namespace fk
