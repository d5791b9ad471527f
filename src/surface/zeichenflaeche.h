#pragma once

#include <string_view>

#include "basis/farbe.h"

namespace fk {

enum class StiftStil { solid, punktiert };
enum class PinselStil { solid, klar };

struct TStift {
  TColor farbe = clBlack;
  int breite = 1;
  StiftStil stil = StiftStil::solid;
  bool operator==(const TStift&) const = default;
};

struct TPinsel {
  TColor farbe = clWhite;
  PinselStil stil = PinselStil::solid;
  bool operator==(const TPinsel&) const = default;
};

// The drawing surface of the client area: integer pixels, origin top left, y downwards.
// It keeps pen, brush, font colour and current position from one operation to the next,
// like a window's canvas. Implementations only render; the state lives here.
//
//   line_to    draws from the current position up to, not including, the end point
//   rectangle  fills its box without the right and bottom edge; outline with the pen
//   ellipse    fits into the same box as rectangle
//   text_out   top-left position; with a solid brush the text gets a background box
//   fuellen    the window repainting its whole client area in one colour
class Zeichenflaeche {
 public:
  virtual ~Zeichenflaeche() = default;

  void stift_farbe(TColor c) { stift_.farbe = c; }
  void stift_breite(int b) { stift_.breite = b; }
  void stift_stil(StiftStil s) { stift_.stil = s; }
  void pinsel_farbe(TColor c) { pinsel_.farbe = c; }
  void pinsel_stil(PinselStil s) { pinsel_.stil = s; }
  void schrift_farbe(TColor c) { schrift_farbe_ = c; }

  const TStift& stift() const { return stift_; }
  const TPinsel& pinsel() const { return pinsel_; }
  TColor schrift_farbe() const { return schrift_farbe_; }
  int pos_x() const { return pos_x_; }
  int pos_y() const { return pos_y_; }

  void move_to(int x, int y) {
    pos_x_ = x;
    pos_y_ = y;
  }
  void line_to(int x, int y) {
    linie(stift_, pos_x_, pos_y_, x, y);
    pos_x_ = x;
    pos_y_ = y;
  }
  void text_out(int x, int y, std::string_view utf8) { text(x, y, schrift_farbe_, pinsel_, utf8); }
  void rectangle(int l, int t, int r, int b) { rechteck(l, t, r, b, stift_, pinsel_); }
  void ellipse(int l, int t, int r, int b) { ellipse_zeichnen(l, t, r, b, stift_, pinsel_); }
  void fuellen(TColor farbe) { alles_fuellen(farbe); }

 protected:
  virtual void linie(const TStift& stift, int x0, int y0, int x1, int y1) = 0;
  virtual void text(int x, int y, TColor farbe, const TPinsel& pinsel, std::string_view utf8) = 0;
  virtual void rechteck(int l, int t, int r, int b, const TStift& stift, const TPinsel& pinsel) = 0;
  virtual void ellipse_zeichnen(int l, int t, int r, int b, const TStift& stift,
                                const TPinsel& pinsel) = 0;
  virtual void alles_fuellen(TColor farbe) = 0;

 private:
  TStift stift_;
  TPinsel pinsel_;
  TColor schrift_farbe_ = clBlack;
  int pos_x_ = 0;
  int pos_y_ = 0;
};

}  // namespace fk
