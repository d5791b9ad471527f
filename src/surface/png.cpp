#include "surface/png.h"

#include <png.h>

#include <cstdint>
#include <vector>

#include "surface/datei.h"

namespace fk {

std::string png_kodieren(const RasterFlaeche& bild) {
  // 0xFFRRGGBB → R, G, B bytes: the picture has no transparency.
  const std::size_t anzahl = static_cast<std::size_t>(bild.breite()) * bild.hoehe();
  std::vector<unsigned char> rgb(3 * anzahl);
  const std::uint32_t* p = bild.pixel();
  for (std::size_t i = 0; i < anzahl; ++i) {
    rgb[3 * i] = static_cast<unsigned char>(p[i] >> 16);
    rgb[3 * i + 1] = static_cast<unsigned char>(p[i] >> 8);
    rgb[3 * i + 2] = static_cast<unsigned char>(p[i]);
  }
  png_image kopf{};
  kopf.version = PNG_IMAGE_VERSION;
  kopf.width = static_cast<png_uint_32>(bild.breite());
  kopf.height = static_cast<png_uint_32>(bild.hoehe());
  kopf.format = PNG_FORMAT_RGB;
  kopf.flags = PNG_IMAGE_FLAG_FAST;
  // Written once into room for the worst case, then cut to size.
  png_alloc_size_t groesse = PNG_IMAGE_PNG_SIZE_MAX(kopf);
  std::string daten(groesse, '\0');
  if (png_image_write_to_memory(&kopf, daten.data(), &groesse, 0, rgb.data(), 0, nullptr) == 0) {
    return {};
  }
  daten.resize(groesse);
  return daten;
}

std::optional<std::string> speichern_png(const RasterFlaeche& bild, const std::string& pfad) {
  const std::string daten = png_kodieren(bild);
  if (daten.empty()) return "cannot write \"" + pfad + "\": PNG encoding failed";
  return datei_atomar_schreiben(pfad, daten);
}

}  // namespace fk
