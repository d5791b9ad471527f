#include "surface/png.h"

#include <libdeflate.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "datei/datei.h"
#include "surface/speicherblock.h"

namespace fk {

namespace {

// The picture's colours, in order of first appearance, as long as there are at most 256:
// then the file stores palette indices instead of three bytes a pixel, which makes it
// smaller and faster to compress. Pictures with more colours are stored as RGB. Runs of one
// colour are the rule in a drawing: the table is asked once a run.
class Farbtafel {
 public:
  explicit Farbtafel(const RasterFlaeche& bild) {
    const std::uint32_t* p = bild.pixel();
    const std::size_t anzahl = static_cast<std::size_t>(bild.breite()) * bild.hoehe();
    for (std::size_t i = 0; i < anzahl && !voll_;) {
      const std::uint32_t farbe = p[i];
      while (++i < anzahl && p[i] == farbe) {
      }
      index(farbe);
    }
  }
  bool passt() const { return !voll_; }
  const std::vector<std::uint32_t>& farben() const { return farben_; }

  // The index of colour c, which joins the table if it is new and there is room.
  std::uint8_t index(std::uint32_t c) {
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
      wert_[platz] = static_cast<std::uint8_t>(farben_.size());
      farben_.push_back(c);
    }
    return wert_[platz];
  }

 private:
  std::vector<std::uint32_t> farben_;
  std::array<bool, 512> belegt_{};
  std::array<std::uint32_t, 512> schluessel_{};
  std::array<std::uint8_t, 512> wert_{};
  bool voll_ = false;
};

// Bits a palette index needs: the depths a PNG allows, as small as the colours allow.
int bits_fuer(std::size_t farben) {
  if (farben <= 2) return 1;
  if (farben <= 4) return 2;
  if (farben <= 16) return 4;
  return 8;
}

// Pixels von … bis-1 of a row set to palette index `index`, packed `bits` to a byte with the
// leftmost pixel in the high bits. The row starts zeroed: a byte that two runs share gets
// each one's bits or-ed in.
void fuellen(std::uint8_t* zeile, std::size_t von, std::size_t bis, int bits, std::uint8_t index) {
  if (bits == 8) {
    std::memset(zeile + von, index, bis - von);
    return;
  }
  const std::size_t je_byte = 8 / static_cast<std::size_t>(bits);
  const auto setzen = [&](std::size_t x) {
    zeile[x / je_byte] |=
        static_cast<std::uint8_t>(index << (8 - bits * static_cast<int>(x % je_byte + 1)));
  };
  while (von < bis && von % je_byte != 0) setzen(von++);
  const std::size_t ganze = (bis - von) / je_byte;
  // The index repeated through the byte: × 0xFF, 0x55 or 0x11 for 1, 2 or 4 bits.
  const auto muster = static_cast<std::uint8_t>(index * (0xFF / ((1 << bits) - 1)));
  std::memset(zeile + von / je_byte, muster, ganze);
  von += ganze * je_byte;
  while (von < bis) setzen(von++);
}

// The rows as palette indices of `bits` bits, each after its filter type byte (0, none: flat
// colour gains nothing from the others), written a run of one colour at a time.
void zeilen_indiziert(const RasterFlaeche& bild, Farbtafel& tafel, int bits,
                      std::size_t zeilen_bytes, std::uint8_t* roh) {
  const auto breite = static_cast<std::size_t>(bild.breite());
  for (int y = 0; y < bild.hoehe(); ++y) {
    const std::uint32_t* pixel = bild.pixel() + static_cast<std::size_t>(y) * breite;
    std::uint8_t* zeile = roh + static_cast<std::size_t>(y) * (zeilen_bytes + 1) + 1;
    for (std::size_t x = 0; x < breite;) {
      const std::uint32_t farbe = pixel[x];
      std::size_t ende = x + 1;
      while (ende < breite && pixel[ende] == farbe) ++ende;
      fuellen(zeile, x, ende, bits, tafel.index(farbe));
      x = ende;
    }
  }
}

// The rows as R, G, B bytes, each after its filter type byte (0).
void zeilen_rgb(const RasterFlaeche& bild, std::size_t zeilen_bytes, std::uint8_t* roh) {
  for (int y = 0; y < bild.hoehe(); ++y) {
    const std::uint32_t* pixel = bild.pixel() + static_cast<std::size_t>(y) * bild.breite();
    std::uint8_t* zeile = roh + static_cast<std::size_t>(y) * (zeilen_bytes + 1) + 1;
    for (int x = 0; x < bild.breite(); ++x) {
      zeile[3 * x] = static_cast<std::uint8_t>(pixel[x] >> 16);
      zeile[3 * x + 1] = static_cast<std::uint8_t>(pixel[x] >> 8);
      zeile[3 * x + 2] = static_cast<std::uint8_t>(pixel[x]);
    }
  }
}

void u32_anhaengen(std::string& ziel, std::uint32_t wert) {
  const char b[4] = {static_cast<char>(wert >> 24), static_cast<char>(wert >> 16),
                     static_cast<char>(wert >> 8), static_cast<char>(wert)};
  ziel.append(b, 4);
}

// A chunk: length, type, data, and the CRC-32 of type and data.
void chunk_anhaengen(std::string& ziel, const char (&typ)[5], const std::uint8_t* daten,
                     std::size_t laenge) {
  u32_anhaengen(ziel, static_cast<std::uint32_t>(laenge));
  const std::size_t anfang = ziel.size();
  ziel.append(typ, 4);
  if (laenge != 0) ziel.append(reinterpret_cast<const char*>(daten), laenge);
  u32_anhaengen(ziel,
                static_cast<std::uint32_t>(libdeflate_crc32(0, ziel.data() + anfang, laenge + 4)));
}

struct KompressorFrei {
  void operator()(libdeflate_compressor* k) const { libdeflate_free_compressor(k); }
};

// Mostly flat colour in few colours: level 4 gives a third fewer bytes than the fastest
// levels at about the same time; the higher levels cost more than they save.
constexpr int kStufe = 4;
// The compressed stream is cut into IDAT chunks of at most this many bytes.
constexpr std::size_t kIdatGroesse = std::size_t{1} << 20;

}  // namespace

std::string png_kodieren(const RasterFlaeche& bild) {
  Farbtafel tafel(bild);
  const bool palette = tafel.passt();
  const int bits = palette ? bits_fuer(tafel.farben().size()) : 8;
  const std::size_t kanaele = palette ? 1 : 3;
  const auto breite = static_cast<std::size_t>(bild.breite());
  const auto hoehe = static_cast<std::size_t>(bild.hoehe());
  const std::size_t zeilen_bytes = (breite * kanaele * bits + 7) / 8;
  // Zeroed: each row's filter type 0, and the bits fuellen() ors in.
  const std::size_t roh_bytes = (zeilen_bytes + 1) * hoehe;
  Speicherblock roh(roh_bytes);
  if (palette) {
    zeilen_indiziert(bild, tafel, bits, zeilen_bytes, roh.data());
  } else {
    zeilen_rgb(bild, zeilen_bytes, roh.data());
  }

  const std::unique_ptr<libdeflate_compressor, KompressorFrei> kompressor(
      libdeflate_alloc_compressor(kStufe));
  if (!kompressor) return {};
  // Not zeroed: only the pages the compressed stream reaches are touched.
  const std::size_t platz = libdeflate_zlib_compress_bound(kompressor.get(), roh_bytes);
  const auto gepackt = std::make_unique_for_overwrite<std::uint8_t[]>(platz);
  const std::size_t gepackt_bytes =
      libdeflate_zlib_compress(kompressor.get(), roh.data(), roh_bytes, gepackt.get(), platz);
  if (gepackt_bytes == 0) return {};

  std::string daten("\x89PNG\r\n\x1a\n", 8);
  daten.reserve(daten.size() + 25 + 12 + 3 * 256 + gepackt_bytes +
                12 * (gepackt_bytes / kIdatGroesse + 1) + 12);
  std::array<std::uint8_t, 13> kopf{};
  for (int i = 0; i < 4; ++i) {
    kopf[i] = static_cast<std::uint8_t>(breite >> (24 - 8 * i));
    kopf[4 + i] = static_cast<std::uint8_t>(hoehe >> (24 - 8 * i));
  }
  kopf[8] = static_cast<std::uint8_t>(bits);
  kopf[9] = palette ? 3 : 2;  // colour type: palette, or RGB
  // kopf[10 … 12]: deflate, adaptive filters, no interlace: all 0
  chunk_anhaengen(daten, "IHDR", kopf.data(), kopf.size());
  if (palette) {
    std::vector<std::uint8_t> plte;
    plte.reserve(3 * tafel.farben().size());
    for (const std::uint32_t c : tafel.farben()) {
      plte.insert(plte.end(), {static_cast<std::uint8_t>(c >> 16),
                               static_cast<std::uint8_t>(c >> 8), static_cast<std::uint8_t>(c)});
    }
    chunk_anhaengen(daten, "PLTE", plte.data(), plte.size());
  }
  for (std::size_t von = 0; von < gepackt_bytes; von += kIdatGroesse) {
    chunk_anhaengen(daten, "IDAT", gepackt.get() + von,
                    std::min(kIdatGroesse, gepackt_bytes - von));
  }
  chunk_anhaengen(daten, "IEND", nullptr, 0);
  return daten;
}

std::optional<std::string> speichern_png(const RasterFlaeche& bild, const std::string& pfad) {
  const std::string daten = png_kodieren(bild);
  if (daten.empty()) return "cannot write \"" + pfad + "\": PNG encoding failed";
  return datei_atomar_schreiben(pfad, daten);
}

}  // namespace fk
