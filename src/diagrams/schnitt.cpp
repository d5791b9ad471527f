/*
 * Clips a polyline segment by segment to a band of rows, keeping the last unrounded point and
 * whether the pen stands on it between calls.
 */
#include "diagrams/schnitt.h"

#include "zeichnen/pixel.h"

namespace fk {

void TSchnittZug::punkt(long double x, long double y) {
  if (erster_) {
    erster_ = false;
    px_ = x;
    py_ = y;
    return;
  }
  long double x0 = px_, y0 = py_, x1 = x, y1 = y;
  px_ = x;
  py_ = y;
  const bool drinnen_vorher = am_stift_;
  am_stift_ = false;
  if ((y0 < oben_ && y1 < oben_) || (y0 > unten_ && y1 > unten_)) {
    return;
  }
  // Cut each end that lies beyond the frame back onto it.
  auto schneiden = [&](long double& xa, long double& ya, long double xb, long double yb) {
    const long double rand = ya < oben_ ? oben_ : (ya > unten_ ? unten_ : ya);
    if (rand != ya) {
      // Segments wholly beyond one edge have already returned, so yb differs from ya; from row 10
      // to 110 with unten_ = 100, the cut falls at 90% of the way.
      xa = xa + (xb - xa) * (rand - ya) / (yb - ya);
      ya = rand;
    }
  };
  const bool anfang_drinnen = y0 >= oben_ && y0 <= unten_;
  schneiden(x0, y0, x1, y1);
  schneiden(x1, y1, x0, y0);
  if (!(anfang_drinnen && drinnen_vorher)) {
    f_.move_to(static_cast<int>(pixel_runden(x0)), static_cast<int>(pixel_runden(y0)));
  }
  f_.line_to(static_cast<int>(pixel_runden(x1)), static_cast<int>(pixel_runden(y1)));
  // A cut end leaves this false, so the next visible piece begins with its own move_to.
  am_stift_ = y == y1;
}

}  // namespace fk
