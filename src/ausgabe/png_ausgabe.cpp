/*
 * Replays recorded drawing operations onto a raster surface and saves it as PNG; the surface lives
 * for one call only.
 */
#include "ausgabe/png_ausgabe.h"

#include "model/anzeige.h"
#include "surface/abspielen.h"
#include "surface/png.h"
#include "surface/raster.h"

namespace fk {

std::optional<std::string> png_schreiben(const std::vector<TOperation>& ops,
                                         const std::string& pfad) {
  RasterFlaeche flaeche(client_breite, client_hoehe);
  abspielen(ops, flaeche);
  return speichern_png(flaeche, pfad);
}

}  // namespace fk
