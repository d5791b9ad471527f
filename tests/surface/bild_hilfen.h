#pragma once

#include <QImage>
#include <string>

#include "basis/farbe.h"
#include "surface/raster.h"

namespace fk::test {

// One character per pixel, rows separated by '\n': '.' black, '#' white, 'r' red,
// 'y' yellow, 'b' blue, 'a' aqua, 'f' fuchsia, 's' silver, '?' anything else.
inline char pixel_zeichen(QRgb p) {
  switch (p & 0xFFFFFFu) {
    case clBlack:
      return '.';
    case clWhite:
      return '#';
    case clRed:
      return 'r';
    case clYellow:
      return 'y';
    case clBlue:
      return 'b';
    case clAqua:
      return 'a';
    case clFuchsia:
      return 'f';
    case clSilver:
      return 's';
    default:
      return '?';
  }
}

inline std::string als_text(const QImage& bild) {
  std::string s;
  for (int y = 0; y < bild.height(); ++y) {
    if (y > 0) s += '\n';
    for (int x = 0; x < bild.width(); ++x) s += pixel_zeichen(bild.pixel(x, y));
  }
  return s;
}

// The raster surface's pixels as a QImage of their own.
inline QImage qbild(const RasterFlaeche& f) {
  return QImage(reinterpret_cast<const uchar*>(f.pixel()), f.breite(), f.hoehe(),
                static_cast<qsizetype>(f.breite()) * 4, QImage::Format_RGB32)
      .copy();
}

// Expected pictures are written one row per string literal; this joins them.
template <typename... Zeilen>
std::string bild_aus(Zeilen... zeilen) {
  std::string s;
  ((s += std::string(zeilen) + '\n'), ...);
  s.pop_back();
  return s;
}

}  // namespace fk::test
