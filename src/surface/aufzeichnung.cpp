/*
 * Records drawing calls as TOperation values in ops_ instead of painting them, and writes such
 * records as text. Each drawing method copies its coordinates, colours and styles into a new
 * record, so later changes of pen or brush do not affect it. For output, operationen_als_text puts
 * the lines from operation_als_zeile one below the other in recorded order.
 */
#include "surface/aufzeichnung.h"

#include <array>
#include <charconv>

namespace fk {

void AufzeichnungsFlaeche::linie(const TStift& stift, int x0, int y0, int x1, int y1) {
  TOperation op;
  op.art = TOperation::Art::linie;
  op.x0 = x0;
  op.y0 = y0;
  op.x1 = x1;
  op.y1 = y1;
  op.farbe = stift.farbe;
  op.breite = stift.breite;
  op.stil = stift.stil;
  ops_.push_back(std::move(op));
}

void AufzeichnungsFlaeche::text(int x, int y, TColor farbe, const TPinsel& pinsel,
                                std::string_view utf8) {
  TOperation op;
  op.art = TOperation::Art::text;
  op.x0 = x;
  op.y0 = y;
  // `farbe` depends on the kind of record: the font colour here, the pen colour for lines and
  // boxes, the fill colour for a fill.
  op.farbe = farbe;
  op.pinsel = pinsel;
  // Copied, because the view may refer to text that is gone when the record is read.
  op.text = std::string(utf8);
  ops_.push_back(std::move(op));
}

namespace {
// Rectangle and ellipse share one layout: left and top in x0 and y0, right and bottom in x1 and
// y1.
TOperation kasten(TOperation::Art art, int l, int t, int r, int b, const TStift& stift,
                  const TPinsel& pinsel) {
  TOperation op;
  op.art = art;
  op.x0 = l;
  op.y0 = t;
  op.x1 = r;
  op.y1 = b;
  op.farbe = stift.farbe;
  op.breite = stift.breite;
  op.stil = stift.stil;
  op.pinsel = pinsel;
  return op;
}
}  // namespace

void AufzeichnungsFlaeche::rechteck(int l, int t, int r, int b, const TStift& stift,
                                    const TPinsel& pinsel) {
  ops_.push_back(kasten(TOperation::Art::rechteck, l, t, r, b, stift, pinsel));
}

void AufzeichnungsFlaeche::ellipse_zeichnen(int l, int t, int r, int b, const TStift& stift,
                                            const TPinsel& pinsel) {
  ops_.push_back(kasten(TOperation::Art::ellipse, l, t, r, b, stift, pinsel));
}

void AufzeichnungsFlaeche::alles_fuellen(TColor farbe) {
  TOperation op;
  op.art = TOperation::Art::fuellen;
  op.farbe = farbe;
  ops_.push_back(std::move(op));
}

namespace {

// Upper-case digits from the low 24 bits: 0x00FF8000 gives "#FF8000".
std::string farbe_text(TColor c) {
  static constexpr std::array<char, 16> hex = {'0', '1', '2', '3', '4', '5', '6', '7',
                                               '8', '9', 'A', 'B', 'C', 'D', 'E', 'F'};
  std::string s = "#";
  for (int shift = 20; shift >= 0; shift -= 4) {
    s += hex[(c >> shift) & 0xF];
  }
  return s;
}

void zahl(std::string& s, int v) {
  // Sixteen characters are enough for a 32-bit int, whose longest text, "-2147483648", has eleven,
  // so the error code can be ignored. to_chars writes no terminator; `end` marks the length.
  std::array<char, 16> buf{};
  auto [end, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), v);
  (void)ec;
  s.append(buf.data(), end);
}

void zahlen(std::string& s, std::initializer_list<int> werte) {
  for (int v : werte) {
    s += ' ';
    zahl(s, v);
  }
}

const char* stil_text(StiftStil stil) { return stil == StiftStil::solid ? "solid" : "dot"; }

}  // namespace

std::string operation_als_zeile(const TOperation& op) {
  std::string s;
  switch (op.art) {
    case TOperation::Art::fuellen:
      s = "fill " + farbe_text(op.farbe);
      break;
    case TOperation::Art::linie:
      s = "line";
      zahlen(s, {op.x0, op.y0, op.x1, op.y1});
      s += ' ' + farbe_text(op.farbe);
      zahlen(s, {op.breite});
      s += ' ';
      s += stil_text(op.stil);
      break;
    case TOperation::Art::rechteck:
    case TOperation::Art::ellipse:
      s = op.art == TOperation::Art::rechteck ? "rect" : "ellipse";
      zahlen(s, {op.x0, op.y0, op.x1, op.y1});
      s += ' ' + farbe_text(op.farbe);
      zahlen(s, {op.breite});
      s += ' ';
      s += stil_text(op.stil);
      s += ' ';
      // A clear brush is written without its colour, so two boxes differing only in that colour
      // give the same line.
      s += op.pinsel.stil == PinselStil::klar ? std::string("clear") : farbe_text(op.pinsel.farbe);
      break;
    case TOperation::Art::text:
      s = "text";
      zahlen(s, {op.x0, op.y0});
      s += ' ' + farbe_text(op.farbe) + " \"";
      for (char c : op.text) {
        // Quotes and backslashes get a backslash, so the closing quote can be told from one inside
        // the text.
        if (c == '"' || c == '\\') {
          s += '\\';
        }
        s += c;
      }
      s += '"';
      break;
  }
  return s;
}

std::string operationen_als_text(const std::vector<TOperation>& ops) {
  std::string s;
  for (const TOperation& op : ops) {
    s += operation_als_zeile(op);
    // The last line ends with a line break too; an empty list gives an empty string.
    s += '\n';
  }
  return s;
}

}  // namespace fk
