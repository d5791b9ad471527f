#pragma once

#include <QImage>

#include "surface/raster.h"

namespace fk {

// The raster surface's pixels seen as a QImage, without a copy: valid while the surface
// lives, and it shows whatever is drawn later. For painting.
inline QImage rasterbild_geliehen(const RasterFlaeche& raster) {
  return QImage(reinterpret_cast<const uchar*>(raster.pixel()), raster.breite(), raster.hoehe(),
                static_cast<qsizetype>(raster.breite()) * 4, QImage::Format_RGB32);
}

// The raster surface's pixels as a QImage of their own: later drawing does not change it.
inline QImage rasterbild(const RasterFlaeche& raster) { return rasterbild_geliehen(raster).copy(); }

}  // namespace fk
