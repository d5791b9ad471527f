/*
 * Builds the sine and cosine table of the 288 grid angles at compile time by folding each angle
 * into the stored quarter wave; gitterwinkel hands out a reference to that one constant.
 */
#include "analysis/gitterwinkel.h"

#include "analysis/viertelwelle.h"

namespace fk {

namespace {

constexpr int viertel = n_abtast_max / 4;

// sin(m·π/144) from the quarter wave by symmetry; a zero keeps its positive sign.
constexpr long double gitter_sinus(int m) {
  const int quadrant = m / viertel;
  const int rest = m % viertel;
  // Odd quadrants run the quarter wave backwards and need its end entry: m = 72 gives rest 0 and
  // index 72, while m = 168 gives index 24 and a minus sign.
  const long double betrag = viertelwelle[quadrant % 2 == 0 ? rest : viertel - rest];
  return quadrant >= 2 && betrag != 0 ? -betrag : betrag;
}

constexpr TGitterWinkel tafel_bauen() {
  TGitterWinkel w;
  for (int m = 0; m < n_abtast_max; ++m) {
    w.sin[m] = gitter_sinus(m);
    w.cos[m] = gitter_sinus((m + viertel) % n_abtast_max);  // cos x = sin(x + π/2)
  }
  return w;
}

constexpr TGitterWinkel tafel = tafel_bauen();

static_assert(viertelwelle.size() == viertel + 1);
static_assert(tafel.sin[0] == 0 && tafel.sin[72] == 1 && tafel.sin[144] == 0 &&
              tafel.sin[216] == -1);
static_assert(tafel.cos[0] == 1 && tafel.cos[72] == 0 && tafel.cos[144] == -1 &&
              tafel.cos[216] == 0);
static_assert(tafel.sin[24] == 0.5L && tafel.cos[48] == 0.5L && tafel.sin[168] == -0.5L);

}  // namespace

const TGitterWinkel& gitterwinkel() { return tafel; }

}  // namespace fk
