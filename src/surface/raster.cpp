/*
 * Turns drawing calls into pixels of one 32-bit buffer. Each shape pairs a BildZiel, which holds
 * one colour, with a Rasterung, which clips the shape and hands over runs of pixels. Filled shapes
 * take two passes, brush first and pen second, so the outline lies over the fill.
 */
#include "surface/raster.h"

#include <algorithm>
#include <cstring>

#include "surface/rasterung.h"
#include "surface/schriftbild.h"
#include "surface/schriftmass.h"

namespace fk {

// Writes the runs of one shape into the picture in one colour.
class RasterFlaeche::BildZiel : public SpannenZiel {
 public:
  // Keeps the low 24 bits of the colour and sets the top byte: 0x123456 is stored as 0xFF123456.
  BildZiel(RasterFlaeche& f, TColor farbe)
      : pixel_(f.pixel_), breite_(f.breite_), farbe_(0xFF000000u | (farbe & 0xFFFFFFu)) {}

  Rasterung rasterung(const RasterFlaeche& f) { return Rasterung(f.breite_, f.hoehe_, *this); }

  // x1 is exclusive. Nothing is clipped here, so the run must already lie inside the picture, as
  // Rasterung::kasten ensures for its blocks.
  void spanne(int y, int x0, int x1) override {
    std::uint32_t* zeile = pixel_ + static_cast<std::ptrdiff_t>(y) * breite_;
    std::fill(zeile + x0, zeile + x1, farbe_);
  }
  // Fills the first row, then copies it: a full-picture fill runs at memcpy speed.
  void block(int y0, int y1, int x0, int x1) override {
    // Row y0 is written before y1 is looked at, so y0 < y1 must hold; kasten returns early on an
    // empty box.
    spanne(y0, x0, x1);
    const std::uint32_t* erste = pixel_ + static_cast<std::ptrdiff_t>(y0) * breite_ + x0;
    const auto laenge = static_cast<std::size_t>(x1 - x0) * sizeof(std::uint32_t);
    for (int y = y0 + 1; y < y1; ++y) {
      std::memcpy(pixel_ + static_cast<std::ptrdiff_t>(y) * breite_ + x0, erste, laenge);
    }
  }

 private:
  std::uint32_t* pixel_;
  int breite_;
  std::uint32_t farbe_;
};

// Sizes below 1 are raised to 1. The members must stay declared in this order: the block's size
// needs breite_ and hoehe_, and pixel_ needs the block.
RasterFlaeche::RasterFlaeche(int breite, int hoehe, TextModus text)
    : breite_(std::max(breite, 1)),
      hoehe_(std::max(hoehe, 1)),
      speicher_(static_cast<std::size_t>(breite_) * static_cast<std::size_t>(hoehe_) *
                sizeof(std::uint32_t)),
      pixel_(reinterpret_cast<std::uint32_t*>(speicher_.data())),
      text_modus_(text) {
  std::fill_n(pixel_, static_cast<std::size_t>(breite_) * static_cast<std::size_t>(hoehe_),
              0xFF000000u | clWhite);
}

void RasterFlaeche::linie(const TStift& stift, int x0, int y0, int x1, int y1) {
  BildZiel ziel(*this, stift.farbe);
  ziel.rasterung(*this).linie(x0, y0, x1, y1, stift.breite, stift.stil == StiftStil::punktiert);
}

void RasterFlaeche::rechteck(int l, int t, int r, int b, const TStift& stift,
                             const TPinsel& pinsel) {
  if (pinsel.stil == PinselStil::solid) {
    BildZiel ziel(*this, pinsel.farbe);
    // kasten draws nothing when l > r, so the corners are sorted first: l = 10, r = 4 fills
    // columns 4 to 9.
    ziel.rasterung(*this).kasten(std::min(l, r), std::min(t, b), std::max(l, r), std::max(t, b));
  }
  BildZiel ziel(*this, stift.farbe);
  ziel.rasterung(*this).rechteck(l, t, r, b, stift.breite, stift.stil == StiftStil::punktiert);
}

void RasterFlaeche::ellipse_zeichnen(int l, int t, int r, int b, const TStift& stift,
                                     const TPinsel& pinsel) {
  if (pinsel.stil == PinselStil::solid) {
    BildZiel ziel(*this, pinsel.farbe);
    ziel.rasterung(*this).ellipse_flaeche(l, t, r, b);
  }
  BildZiel ziel(*this, stift.farbe);
  // Only the pen's width and colour count here; its style is not passed on.
  ziel.rasterung(*this).ellipse_rand(l, t, r, b, stift.breite);
}

void RasterFlaeche::alles_fuellen(TColor farbe) {
  BildZiel ziel(*this, farbe);
  ziel.rasterung(*this).kasten(0, 0, breite_, hoehe_);
}

// A text whose box lies wholly outside the picture draws nothing, not even a glyph's
// overhang.
void RasterFlaeche::text(int x, int y, TColor farbe, const TPinsel& pinsel, std::string_view utf8) {
  if (text_modus_ == TextModus::weglassen) return;
  // Summed in 64 bits, as x plus the width could overflow an int. Both ends are exclusive: x = -30
  // with width 30 gives 0, and nothing is drawn.
  const std::int64_t rechts = std::int64_t{x} + text_breite(utf8);
  const std::int64_t unten = std::int64_t{y} + schrift_zeilenhoehe;
  if (rechts <= 0 || unten <= 0 || x >= breite_ || y >= hoehe_) return;
  if (pinsel.stil == PinselStil::solid) {
    BildZiel ziel(*this, pinsel.farbe);
    ziel.rasterung(*this).kasten(x, y, rechts, unten);
  }
  BildZiel ziel(*this, farbe);
  schrift_rastern(breite_, hoehe_, ziel, x, y, utf8);
}

}  // namespace fk
