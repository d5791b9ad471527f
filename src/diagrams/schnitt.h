#pragma once

#include "surface/zeichenflaeche.h"

namespace fk {

// A polyline whose rows are cut at a diagram's frame: the parts between `oben` and `unten`
// (rows, oben < unten) are drawn with the current pen, what lies beyond is left out, and a
// segment that crosses the frame ends on it. Points come in pixel units, unrounded; the ends
// of every drawn piece are rounded to the nearest pixel, ties to even.
class TSchnittZug {
 public:
  TSchnittZug(Zeichenflaeche& f, long double oben, long double unten)
      : f_(f), oben_(oben), unten_(unten) {}
  void punkt(long double x, long double y);

 private:
  Zeichenflaeche& f_;
  long double oben_, unten_;
  bool erster_ = true;
  bool am_stift_ = false;  // the pen stands at the previous point
  long double px_ = 0, py_ = 0;
};

}  // namespace fk
