#include "surface/png.h"

#include <png.h>

#include <array>
#include <csetjmp>
#include <cstdint>
#include <vector>

#include "datei/datei.h"

namespace fk {

namespace {

// The picture's colours, in order of first appearance, as long as there are at most 256:
// then the file stores one palette index a pixel instead of three bytes, which makes it
// smaller and faster to compress. Pictures with more colours are stored as RGB.
class Farbtafel {
 public:
  explicit Farbtafel(const RasterFlaeche& bild) {
    const std::uint32_t* p = bild.pixel();
    const std::size_t anzahl = static_cast<std::size_t>(bild.breite()) * bild.hoehe();
    for (std::size_t i = 0; i < anzahl && !voll_; ++i) {
      if (i == 0 || p[i] != p[i - 1]) index(p[i]);
    }
  }
  bool passt() const { return !voll_; }
  const std::vector<std::uint32_t>& farben() const { return farben_; }

  // The index of colour c, which joins the table if it is new and there is room.
  png_byte index(std::uint32_t c) {
    // Open addressing in 512 slots, at most 256 of them used: a free slot ends every search.
    std::size_t platz = (c * 0x9E3779B1u) >> 23;
    while (belegt_[platz] && schluessel_[platz] != c) platz = (platz + 1) % 512;
    if (!belegt_[platz]) {
      if (farben_.size() == 256) {
        voll_ = true;
        return 0;
      }
      belegt_[platz] = true;
      schluessel_[platz] = c;
      wert_[platz] = static_cast<png_byte>(farben_.size());
      farben_.push_back(c);
    }
    return wert_[platz];
  }

 private:
  std::vector<std::uint32_t> farben_;
  std::array<bool, 512> belegt_{};
  std::array<std::uint32_t, 512> schluessel_{};
  std::array<png_byte, 512> wert_{};
  bool voll_ = false;
};

void anhaengen(png_structp png, png_bytep daten, png_size_t laenge) {
  static_cast<std::string*>(png_get_io_ptr(png))
      ->append(reinterpret_cast<const char*>(daten), laenge);
}

void nichts_tun(png_structp) {}

// One row of 0xFFRRGGBB pixels as palette indices, or as R, G, B bytes without a palette.
void zeile_umsetzen(const std::uint32_t* pixel, int breite, Farbtafel& tafel,
                    std::vector<png_byte>& zeile) {
  if (tafel.passt()) {
    // Runs of one colour are the rule: look up only where the colour changes.
    std::uint32_t farbe = pixel[0];
    png_byte i = tafel.index(farbe);
    for (int x = 0; x < breite; ++x) {
      if (pixel[x] != farbe) farbe = pixel[x], i = tafel.index(farbe);
      zeile[x] = i;
    }
    return;
  }
  for (int x = 0; x < breite; ++x) {
    zeile[3 * x] = static_cast<png_byte>(pixel[x] >> 16);
    zeile[3 * x + 1] = static_cast<png_byte>(pixel[x] >> 8);
    zeile[3 * x + 2] = static_cast<png_byte>(pixel[x]);
  }
}

void kopf_schreiben(png_structp png, png_infop info, const RasterFlaeche& bild,
                    const Farbtafel& tafel) {
  png_set_IHDR(png, info, static_cast<png_uint_32>(bild.breite()),
               static_cast<png_uint_32>(bild.hoehe()), 8,
               tafel.passt() ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (tafel.passt()) {
    png_color palette[256];
    int n = 0;
    for (std::uint32_t c : tafel.farben()) {
      palette[n++] = {static_cast<png_byte>(c >> 16), static_cast<png_byte>(c >> 8),
                      static_cast<png_byte>(c)};
    }
    png_set_PLTE(png, info, palette, n);
  }
  // Mostly flat colour: the "up" filter and a low level compress it well and fast.
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_set_compression_level(png, 3);
  png_write_info(png, info);
}

// libpng reports errors by longjmp to the setjmp here; every object with a destructor that
// is alive at a jump lives in the caller, so the jump skips none.
bool schreiben(png_structp png, png_infop info, const RasterFlaeche& bild, Farbtafel& tafel,
               std::vector<png_byte>& zeile, std::string& ziel) {
  if (setjmp(png_jmpbuf(png)) != 0) return false;
  png_set_write_fn(png, &ziel, anhaengen, nichts_tun);
  kopf_schreiben(png, info, bild, tafel);
  for (int y = 0; y < bild.hoehe(); ++y) {
    zeile_umsetzen(bild.pixel() + static_cast<std::ptrdiff_t>(y) * bild.breite(), bild.breite(),
                   tafel, zeile);
    png_write_row(png, zeile.data());
  }
  png_write_end(png, nullptr);
  return true;
}

}  // namespace

std::string png_kodieren(const RasterFlaeche& bild) {
  Farbtafel tafel(bild);
  std::vector<png_byte> zeile(3 * static_cast<std::size_t>(bild.breite()));
  std::string daten;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  const bool gut = info != nullptr && schreiben(png, info, bild, tafel, zeile, daten);
  png_destroy_write_struct(&png, &info);
  return gut ? daten : std::string();
}

std::optional<std::string> speichern_png(const RasterFlaeche& bild, const std::string& pfad) {
  const std::string daten = png_kodieren(bild);
  if (daten.empty()) return "cannot write \"" + pfad + "\": PNG encoding failed";
  return datei_atomar_schreiben(pfad, daten);
}

}  // namespace fk
