#include "surface/rasterung.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace fk {

namespace {

using i64 = std::int64_t;
using i128 = __int128;

// Pens wider than this are drawn with this width; the picture is far smaller.
constexpr int max_stift_breite = 4096;

int stift_breite_begrenzt(int w) { return std::clamp(w, 1, max_stift_breite); }

// Row offsets of the brush: -(w-1)/2 .. w/2.
int pinsel_oben(int w) { return -((w - 1) / 2); }
int pinsel_unten(int w) { return w / 2; }
// How far the brush reaches from its pixel in any direction.
i64 pinsel_reichweite(int w) { return std::max(-pinsel_oben(w), pinsel_unten(w)); }

// Ellipse corners are kept within ±2^24 so that the exact tests below fit 128 bits.
constexpr i64 ellipse_grenze = i64{1} << 24;

struct TKasten {
  i64 l, t, r, b;
};

TKasten geordnet(i64 l, i64 t, i64 r, i64 b) {
  if (r < l) std::swap(l, r);
  if (b < t) std::swap(t, b);
  return {l, t, r, b};
}

// Largest v ≡ b (mod 2), 0 <= v <= b, with (v - 1)² · a² <= b² · (a² − u²): the pixel
// nearest to the curve point v* = b·√(a² − u²)/a, halves outwards. a > 0, 0 <= u <= a.
i64 naechster_punkt(i64 a, i64 b, i64 u) {
  const i128 rechts = i128{b} * b * (i128{a} * a - i128{u} * u);
  auto passt = [&](i64 v) { return i128{v - 1} * (v - 1) * a * a <= rechts; };
  const long double v_stern =
      static_cast<long double>(b) *
      sqrtl(static_cast<long double>(a) * a - static_cast<long double>(u) * u) /
      static_cast<long double>(a);
  i64 v = static_cast<i64>(v_stern) + 1;
  if ((v - b) % 2 != 0) --v;
  v = std::clamp<i64>(v, b % 2, b);
  while (v + 2 <= b && passt(v + 2)) v += 2;
  while (v - 2 >= 0 && !passt(v)) v -= 2;
  return v;
}

// Largest u ≡ a (mod 2), 0 <= u <= a, with u² · b² <= a² · (b² − v²), or -1 if none: the
// half-width of the ellipse's inside at row offset v. a, b > 0, 0 <= v <= b.
i64 innen_breite(i64 a, i64 b, i64 v) {
  const i128 rechts = i128{a} * a * (i128{b} * b - i128{v} * v);
  auto passt = [&](i64 u) { return i128{u} * u * b * b <= rechts; };
  const long double u_stern =
      static_cast<long double>(a) *
      sqrtl(static_cast<long double>(b) * b - static_cast<long double>(v) * v) /
      static_cast<long double>(b);
  i64 u = static_cast<i64>(u_stern);
  if ((u - a) % 2 != 0) --u;
  u = std::clamp<i64>(u, a % 2, a);
  while (u + 2 <= a && passt(u + 2)) u += 2;
  while (u >= 0 && !passt(u)) u -= 2;
  return u < 0 ? -1 : u;
}

}  // namespace

bool Rasterung::pinsel_zeile(int stift_breite, int dy, int& dx_von, int& dx_bis) {
  const int w = stift_breite_begrenzt(stift_breite);
  if (dy < pinsel_oben(w) || dy > pinsel_unten(w)) return false;
  // Doubled coordinates: a pixel centre lies at 2·d − e from the brush centre.
  const i64 e = w % 2 == 0 ? 1 : 0;
  const i64 grenze = i64{w} * (w - 1);
  const i64 qy = (2 * i64{dy} - e) * (2 * i64{dy} - e);
  bool gefunden = false;
  for (int dx = pinsel_oben(w); dx <= pinsel_unten(w); ++dx) {
    const i64 qx = (2 * i64{dx} - e) * (2 * i64{dx} - e);
    if (qx + qy <= grenze) {
      if (!gefunden) dx_von = dx;
      dx_bis = dx;
      gefunden = true;
    }
  }
  return gefunden;
}

void Rasterung::kasten(i64 l, i64 t, i64 r, i64 b) {
  const i64 x0 = std::max<i64>(l, 0), x1 = std::min<i64>(r, breite_);
  const i64 y0 = std::max<i64>(t, 0), y1 = std::min<i64>(b, hoehe_);
  if (x0 >= x1 || y0 >= y1) return;
  ziel_.block(static_cast<int>(y0), static_cast<int>(y1), static_cast<int>(x0),
              static_cast<int>(x1));
}

void Rasterung::punkt(i64 x, i64 y) {
  if (x >= 0 && x < breite_ && y >= 0 && y < hoehe_) {
    ziel_.spanne(static_cast<int>(y), static_cast<int>(x), static_cast<int>(x) + 1);
  }
}

void Rasterung::stempel(i64 x, i64 y, int stift_breite) {
  const int w = stift_breite_begrenzt(stift_breite);
  for (int dy = pinsel_oben(w); dy <= pinsel_unten(w); ++dy) {
    int von = 0, bis = 0;
    if (pinsel_zeile(w, dy, von, bis)) kasten(x + von, y + dy, x + bis + 1, y + dy + 1);
  }
}

void Rasterung::pfad_punkt(i64 x, i64 y, int stift_breite) {
  if (stift_breite <= 1) {
    punkt(x, y);
  } else {
    stempel(x, y, stift_breite);
  }
}

void Rasterung::linie(int x0, int y0, int x1, int y1, int stift_breite, bool punktiert) {
  const i64 dx = i64{x1} - x0, dy = i64{y1} - y0;
  const bool x_haupt = std::llabs(dx) >= std::llabs(dy);
  const i64 d_haupt = x_haupt ? std::llabs(dx) : std::llabs(dy);
  const i64 d_neben = x_haupt ? std::llabs(dy) : std::llabs(dx);
  if (d_haupt == 0) return;  // the start is the end point, which is never set
  const i64 s_haupt = (x_haupt ? dx : dy) < 0 ? -1 : 1;
  const i64 s_neben = (x_haupt ? dy : dx) < 0 ? -1 : 1;
  const i64 haupt0 = x_haupt ? x0 : y0, neben0 = x_haupt ? y0 : x0;

  // Only the steps whose pixel (or brush) can reach the picture along the major axis.
  const int w = stift_breite_begrenzt(stift_breite);
  const i64 reichweite = pinsel_reichweite(w);
  const i64 groesse_haupt = x_haupt ? breite_ : hoehe_;
  const i64 groesse_neben = x_haupt ? hoehe_ : breite_;
  const i64 lo = -reichweite, hi = groesse_haupt - 1 + reichweite;
  i64 i_von = s_haupt > 0 ? lo - haupt0 : haupt0 - hi;
  i64 i_bis = s_haupt > 0 ? hi - haupt0 : haupt0 - lo;
  i_von = std::max<i64>(i_von, 0);
  i_bis = std::min<i64>(i_bis, d_haupt - 1);
  if (i_von > i_bis) return;

  // Minor offset m(i) = floor((2·i·d_neben + d_haupt − 1) / (2·d_haupt)): i·d_neben/d_haupt
  // rounded, halves towards the start. Exact start, then Bresenham's increments.
  const i128 zaehler = i128{2} * i_von * d_neben + d_haupt - 1;
  i64 m = static_cast<i64>(zaehler / (2 * d_haupt));
  i64 rest = static_cast<i64>(zaehler % (2 * d_haupt));

  // Solid one-pixel lines hand over whole runs of one row.
  const bool laeufe = w <= 1 && !punktiert;
  bool lauf_offen = false;
  i64 lauf_y = 0, lauf_a = 0, lauf_b = 0;
  auto lauf_schliessen = [&] {
    if (lauf_offen) kasten(lauf_a, lauf_y, lauf_b + 1, lauf_y + 1);
    lauf_offen = false;
  };

  for (i64 i = i_von; i <= i_bis; ++i) {
    const i64 neben = neben0 + s_neben * m;
    if (neben >= -reichweite && neben < groesse_neben + reichweite && (!punktiert || i % 2 == 0)) {
      const i64 haupt = haupt0 + s_haupt * i;
      const i64 x = x_haupt ? haupt : neben, y = x_haupt ? neben : haupt;
      if (!laeufe) {
        pfad_punkt(x, y, w);
      } else if (lauf_offen && y == lauf_y && (x == lauf_a - 1 || x == lauf_b + 1)) {
        lauf_a = std::min(lauf_a, x);
        lauf_b = std::max(lauf_b, x);
      } else {
        lauf_schliessen();
        lauf_offen = true;
        lauf_y = y;
        lauf_a = lauf_b = x;
      }
    }
    rest += 2 * d_neben;
    if (rest >= 2 * d_haupt) {
      rest -= 2 * d_haupt;
      ++m;
    }
  }
  lauf_schliessen();
}

void Rasterung::rechteck(int l_, int t_, int r_, int b_, int stift_breite, bool punktiert) {
  const auto [l, t, r, b] = geordnet(l_, t_, r_, b_);
  if (l == r || t == b) return;
  const int w = stift_breite_begrenzt(stift_breite);
  const i64 rechts = r - 1, unten = b - 1;  // the border pixels' column and row
  if (!punktiert) {
    const i64 o = pinsel_oben(w), u = pinsel_unten(w);
    kasten(l + o, t + o, rechts + u + 1, t + u + 1);           // top
    kasten(l + o, unten + o, rechts + u + 1, unten + u + 1);   // bottom
    kasten(l + o, t + o, l + u + 1, unten + u + 1);            // left
    kasten(rechts + o, t + o, rechts + u + 1, unten + u + 1);  // right
    return;
  }
  // Dotted: the border walked clockwise from (l, t), pixel k set for even k. Each edge is
  // visited only where it can reach the picture; k follows from the position.
  const i64 reichweite = pinsel_reichweite(w);
  const i64 x_lo = std::max<i64>(l, -reichweite),
            x_hi = std::min<i64>(rechts, breite_ - 1 + reichweite);
  const i64 y_lo = std::max<i64>(t, -reichweite),
            y_hi = std::min<i64>(unten, hoehe_ - 1 + reichweite);
  const i64 breite = rechts - l, hoehe = unten - t;
  auto setzen = [&](i64 k, i64 x, i64 y) {
    if (k % 2 == 0) pfad_punkt(x, y, w);
  };
  for (i64 x = x_lo; x <= x_hi; ++x) setzen(x - l, x, t);
  for (i64 y = std::max(y_lo, t + 1); y <= y_hi; ++y) setzen(breite + (y - t), rechts, y);
  if (hoehe > 0) {
    for (i64 x = std::min(x_hi, rechts - 1); x >= x_lo; --x) {
      setzen(breite + hoehe + (rechts - x), x, unten);
    }
  }
  if (breite > 0) {
    for (i64 y = std::min(y_hi, unten - 1); y >= std::max(y_lo, t + 1); --y) {
      setzen(2 * breite + hoehe + (unten - y), l, y);
    }
  }
}

void Rasterung::ellipse_flaeche(int l_, int t_, int r_, int b_) {
  const auto [l, t, r, b] = geordnet(std::clamp<i64>(l_, -ellipse_grenze, ellipse_grenze),
                                     std::clamp<i64>(t_, -ellipse_grenze, ellipse_grenze),
                                     std::clamp<i64>(r_, -ellipse_grenze, ellipse_grenze),
                                     std::clamp<i64>(b_, -ellipse_grenze, ellipse_grenze));
  if (l == r || t == b) return;
  // Doubled coordinates: centre (cx, cy), half-axes a, b through the outermost pixel centres.
  const i64 a = r - l - 1, bb = b - t - 1, cx = l + r - 1, cy = t + b - 1;
  if (a == 0 || bb == 0) {
    kasten(l, t, r, b);
    return;
  }
  for (i64 y = std::max<i64>(t, 0); y <= std::min<i64>(b - 1, hoehe_ - 1); ++y) {
    const i64 u = innen_breite(a, bb, std::llabs(2 * y - cy));
    if (u >= 0) kasten((cx - u) / 2, y, (cx + u) / 2 + 1, y + 1);
  }
}

void Rasterung::ellipse_rand(int l_, int t_, int r_, int b_, int stift_breite) {
  const auto [l, t, r, b] = geordnet(std::clamp<i64>(l_, -ellipse_grenze, ellipse_grenze),
                                     std::clamp<i64>(t_, -ellipse_grenze, ellipse_grenze),
                                     std::clamp<i64>(r_, -ellipse_grenze, ellipse_grenze),
                                     std::clamp<i64>(b_, -ellipse_grenze, ellipse_grenze));
  if (l == r || t == b) return;
  const int w = stift_breite_begrenzt(stift_breite);
  const i64 reichweite = pinsel_reichweite(w);
  const i64 x_lo = std::max<i64>(l, -reichweite),
            x_hi = std::min<i64>(r - 1, breite_ - 1 + reichweite);
  const i64 y_lo = std::max<i64>(t, -reichweite),
            y_hi = std::min<i64>(b - 1, hoehe_ - 1 + reichweite);
  const i64 a = r - l - 1, bb = b - t - 1, cx = l + r - 1, cy = t + b - 1;
  if (a == 0 || bb == 0) {  // a box one pixel wide or high: the ellipse is a line
    for (i64 y = y_lo; y <= y_hi; ++y) {
      for (i64 x = x_lo; x <= x_hi; ++x) pfad_punkt(x, y, w);
    }
    return;
  }
  // Per column the nearest pixel above and below the centre, per row left and right of it:
  // together a closed outline with no gaps, steep or flat.
  for (i64 x = x_lo; x <= x_hi; ++x) {
    const i64 v = naechster_punkt(a, bb, std::llabs(2 * x - cx));
    pfad_punkt(x, (cy - v) / 2, w);
    pfad_punkt(x, (cy + v) / 2, w);
  }
  for (i64 y = y_lo; y <= y_hi; ++y) {
    const i64 u = naechster_punkt(bb, a, std::llabs(2 * y - cy));
    pfad_punkt((cx - u) / 2, y, w);
    pfad_punkt((cx + u) / 2, y, w);
  }
}

}  // namespace fk
