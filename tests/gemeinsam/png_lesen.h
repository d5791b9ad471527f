#pragma once

// Reads a PNG file into 0xAARRGGBB pixels, row-major, through libpng's simplified API.

#include <png.h>

#include <cstdint>
#include <string>
#include <vector>

namespace fk::test {

struct TPngBild {
  int breite = 0;
  int hoehe = 0;
  std::vector<std::uint32_t> pixel;  // empty when the file could not be read
};

inline TPngBild png_lesen(const std::string& pfad) {
  png_image kopf{};
  kopf.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&kopf, pfad.c_str()) == 0) return {};
  kopf.format = PNG_FORMAT_BGRA;  // on a little-endian machine: one uint32_t 0xAARRGGBB
  TPngBild bild;
  bild.breite = static_cast<int>(kopf.width);
  bild.hoehe = static_cast<int>(kopf.height);
  bild.pixel.resize(std::size_t{kopf.width} * kopf.height);
  if (png_image_finish_read(&kopf, nullptr, bild.pixel.data(), 0, nullptr) == 0) {
    png_image_free(&kopf);
    return {};
  }
  return bild;
}

}  // namespace fk::test
