/*
 * Draws the two bar charts of the coefficients, a on the left and b on the right. spektrum_zeigen
 * puts down both frames and then the bars: spitze_y turns a coefficient into a pixel row, and
 * balken places it by its order and decides whether it is cut at the frame. These routines share
 * the surface's pen, so the order of calls matters: a routine draws with the style and colour the
 * previous one left.
 */
#include "results/spektrum.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string_view>

#include "zeichnen/pixel.h"

namespace fk {

namespace {

constexpr int a_achse_x = 394;
constexpr int b_achse_x = 740;
constexpr int null_y = 560;
constexpr long double pixel_je_einheit = 110;

void rahmen(const TZeichenKontext& k, int X0, std::string_view titel) {
  Zeichenflaeche& f = k.flaeche;
  // The pen comes back dotted and in the grid's colour, which the rows below rely on; only the
  // style is reset at the end.
  spektrum_achsen(k, X0, null_y, titel);
  // The grid's rows every 0.2 units (22 pixels) up to ±1.2.
  for (int j = 1; j <= 6; ++j) {
    strich(f, X0, null_y - 22 * j, X0 + 240, null_y - 22 * j);
  }
  for (int j = 1; j <= 6; ++j) {
    strich(f, X0, null_y + 22 * j, X0 + 240, null_y + 22 * j);
  }
  // Labels start 5 pixels above their row: +1 lies at 560 - 110 = 450 and is written at 445.
  f.text_out(X0 - 14, 555, "0");
  f.text_out(X0 - 19, 445, "+1");
  f.text_out(X0 - 19, 665, "-1");
  f.stift_stil(StiftStil::solid);
}

// Row of a bar's tip, 560 - round(110·c). The tip is kept far enough inside the int32 range
// that the marker boxes around it (y - 2 … y + 3) stay representable.
int spitze_y(long double c) {
  // Subtracted in 64 bits, since 560 minus a huge negative pixel count would overflow int. For c =
  // 0.5 the row is 560 - 55 = 505.
  const std::int64_t y = std::int64_t{null_y} - pixel_runden(c * pixel_je_einheit);
  const std::int64_t unten = std::numeric_limits<std::int32_t>::min() + 2;
  const std::int64_t oben = std::numeric_limits<std::int32_t>::max() - 3;
  return static_cast<int>(std::clamp(y, unten, oben));
}

// The chart's edges for the own characteristic, whose coefficients may exceed the scale: a
// longer bar ends on the edge under a small double chevron pointing beyond it.
constexpr int rand_oben = 416;
// Both edges lie 144 pixels from the zero row, so coefficients up to about 1.31 in magnitude fit
// uncut.
constexpr int rand_unten = 704;
constexpr std::uint8_t eigene_kurve = 16;

// `richtung` is -1 at the upper edge and 1 at the lower; at row 416 the chevrons' tips fall on
// rows 410 and 406.
void ueber_rand(const TZeichenKontext& k, int x, int y, int richtung) {
  Zeichenflaeche& f = k.flaeche;
  f.stift_farbe(k.palette.farbe_text);
  f.stift_breite(1);
  for (int d = 0; d <= 4; d += 4) {
    const int spitze = y + richtung * (6 + d);
    strich(f, x - 4, spitze - richtung * 4, x, spitze);
    strich(f, x, spitze, x + 5, spitze - richtung * 5);
  }
  // Restores the colour spektrum_balken leaves, so a cut bar ends with the same pen as an uncut
  // one.
  f.stift_farbe(k.palette.farbe_y);
}

void balken(const TZeichenKontext& k, int X0, int n, long double c) {
  const int y = spitze_y(c);
  if (k.zustand.kurve_nr == eigene_kurve) {
    spektrum_balken_im_rahmen(k, X0 + 12 * n, null_y, y);
    return;
  }
  spektrum_balken(k, X0 + 12 * n, null_y, y);
}

}  // namespace

void spektrum_achsen(const TZeichenKontext& k, int X0, int basis_y, std::string_view titel) {
  Zeichenflaeche& f = k.flaeche;
  f.text_out(X0 + 1, 390, titel);
  strich(f, X0 - 4, basis_y, X0 + 260, basis_y);
  strich(f, X0 + 260, basis_y, X0 + 254, basis_y + 6);
  strich(f, X0 + 260, basis_y, X0 + 254, basis_y - 6);
  strich(f, X0, 708, X0, 410);
  strich(f, X0, 410, X0 - 6, 416);
  strich(f, X0, 410, X0 + 6, 416);
  f.text_out(X0 + 256, basis_y + 10, "n");
  // Switched only after the axes, which are drawn with the caller's pen.
  f.stift_stil(StiftStil::punktiert);
  f.stift_farbe(k.palette.farbe_gitter);
  for (int n = 1; n <= 20; ++n) {
    strich(f, X0 + 12 * n, 705, X0 + 12 * n, 415);
  }
}

void spektrum_balken(const TZeichenKontext& k, int x, int basis_y, int y) {
  Zeichenflaeche& f = k.flaeche;
  f.stift_farbe(k.palette.farbe_y);
  f.stift_breite(3);
  strich(f, x, basis_y, x, y);
  f.rectangle(x - 1, y - 1, x + 2, y + 2);
  // The thin outline follows the 3-pixel strokes, which would otherwise paint over it.
  f.stift_breite(1);
  f.stift_farbe(k.palette.farbe_text);
  f.rectangle(x - 2, y - 2, x + 3, y + 3);
  f.stift_farbe(k.palette.farbe_y);
}

void spektrum_balken_im_rahmen(const TZeichenKontext& k, int x, int basis_y, int y) {
  if (y < rand_oben || y > rand_unten) {
    const int rand = y < rand_oben ? rand_oben : rand_unten;
    spektrum_balken(k, x, basis_y, rand);
    ueber_rand(k, x, rand, y < rand_oben ? -1 : 1);
    return;
  }
  spektrum_balken(k, x, basis_y, y);
}

void spektrum_zeigen(const TZeichenKontext& k, const TAnalyseTabellen& t) {
  Zeichenflaeche& f = k.flaeche;
  const bool xy = k.zustand.xy_modus;

  rahmen(k, a_achse_x,
         xy ? "FOURIER-Koeffizienten   a [ n ] ;    n = 0 ( 1 ) 20"
            : "FOURIER-Koeffizienten   a [ n ] / A ;    n = 0 ( 1 ) 20");
  // The first frame leaves the grid's colour; without this the second chart's axes would take it.
  f.stift_farbe(k.palette.farbe_text);

  rahmen(k, b_achse_x,
         xy ? "FOURIER-Koeffizienten   b [ n ] ;    n = 1 ( 1 ) 20"
            : "FOURIER-Koeffizienten   b [ n ] / A ;    n = 1 ( 1 ) 20");
  f.stift_farbe(k.palette.farbe_y);
  f.stift_breite(3);

  for (int n = 0; n <= 20; ++n) {
    balken(k, a_achse_x, n, t.a[n]);
  }
  for (int n = 1; n <= 20; ++n) {
    balken(k, b_achse_x, n, t.b[n]);
  }
}

}  // namespace fk
