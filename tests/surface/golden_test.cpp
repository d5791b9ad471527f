#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <string>

#include "app/programm.h"
#include "bild_hilfen.h"
#include "model/anzeige.h"
#include "surface/png.h"
#include "surface/raster.h"

namespace fk {
namespace {

// The start picture (curve 1, sine input, coloured on black), without text so that it does
// not depend on the installed fonts. Any pixel difference fails; the picture drawn is then
// saved beside the test for a look.
TEST(RasterGolden, StartPictureWithoutText) {
  RasterFlaeche raster(client_breite, client_hoehe, RasterFlaeche::TextModus::weglassen);
  TProgramm p(raster);
  p.starten();
  const QImage ist = test::qbild(raster);

  const QString soll_pfad = QStringLiteral(FK_GOLDEN_DIR "/start_ohne_text.png");
  const std::string ist_pfad = "start_ohne_text.ist.png";
  const QImage soll = QImage(soll_pfad).convertToFormat(QImage::Format_RGB32);
  if (soll.size() != ist.size()) {
    ASSERT_EQ(speichern_png(raster, ist_pfad), std::nullopt);
    FAIL() << "golden picture missing or of another size: " << soll_pfad.toStdString()
           << "; the picture drawn is in " << ist_pfad;
  }
  int anders = 0;
  int erstes_x = -1, erstes_y = -1;
  for (int y = 0; y < ist.height(); ++y) {
    for (int x = 0; x < ist.width(); ++x) {
      if (ist.pixel(x, y) == soll.pixel(x, y)) continue;
      if (anders++ == 0) erstes_x = x, erstes_y = y;
    }
  }
  if (anders != 0) {
    ASSERT_EQ(speichern_png(raster, ist_pfad), std::nullopt);
    ADD_FAILURE() << anders << " pixels differ, the first at (" << erstes_x << ", " << erstes_y
                  << "): drawn " << std::hex << ist.pixel(erstes_x, erstes_y) << ", golden "
                  << soll.pixel(erstes_x, erstes_y) << std::dec << "; the picture drawn is in "
                  << ist_pfad;
  }
}

}  // namespace
}  // namespace fk
