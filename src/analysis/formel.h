#pragma once

// A characteristic the user types: y = f(x) as a formula.
//
// The language: numbers with a point or a comma as decimal separator ("0,5", "1.5e-3"), the
// variable x, the constants pi and e, + − * / ^ (^ right-associative and binding tighter than a
// leading minus: −x^2 = −(x²), 2^3^2 = 2^9), parentheses, the comparisons < <= > >= (1 or 0)
// and the functions sin cos tan asin acos atan sinh cosh tanh exp ln log (base 10) sqrt abs
// sign and min max (two or more arguments, separated by ';'). Names are not case-sensitive.
// The text is read into a syntax tree once; it is data, nothing of it runs as code. Reading
// and evaluating take time and memory in proportion to the text, which is at most 500
// characters long and at most 100 brackets or signs deep.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/kennlinie.h"

namespace fk {

inline constexpr std::size_t formel_zeichen_max = 500;
inline constexpr int formel_tiefe_max = 100;

// Why a formula is refused, and where: `position` is the character (not the byte) the caret is
// put before, counted from 0; the message is German and does not repeat the position.
struct TFormelFehler {
  std::size_t position = 0;
  std::string meldung;
};

// "Zeichen 5: unbekannter Name „sinn“" (the position counted from 1, as the user counts).
std::string formel_fehler_text(const TFormelFehler& fehler);

enum class TFormelOp : std::uint8_t {
  zahl,
  x,
  plus,
  minus,
  mal,
  durch,
  hoch,
  negativ,
  kleiner,
  kleiner_gleich,
  groesser,
  groesser_gleich,
  sin,
  cos,
  tan,
  asin,
  acos,
  atan,
  sinh,
  cosh,
  tanh,
  exp,
  ln,
  log,
  sqrt,
  abs,
  sign,
  min,
  max,
};

// One node of the syntax tree. Children come before their parent in the node list, so the
// values of all nodes are one pass over the list; the root is the last node.
struct TFormelKnoten {
  TFormelOp op = TFormelOp::zahl;
  long double zahl = 0;      // the number of op zahl
  std::uint32_t erstes = 0;  // the first child's index into the argument list
  std::uint32_t anzahl = 0;  // number of children
  std::size_t position = 0;  // character where the operator, function or number begins
};

class TFormel {
 public:
  // The formula read from `text`, or the first error.
  static std::optional<TFormel> lesen(std::string_view text, TFormelFehler& fehler);

  const std::string& text() const { return text_; }
  const std::vector<TFormelKnoten>& knoten() const { return knoten_; }
  std::uint32_t kind(const TFormelKnoten& k, std::uint32_t i) const {
    return argumente_[k.erstes + i];
  }

  // y at x (NaN or ±∞ where the formula is not finite there).
  long double wert(long double x) const;
  // The values of every node at x into `werte` (resized to the node count).
  void alle_werte(long double x, std::vector<long double>& werte) const;
  // The values of node i's subtree only (a contiguous range of the list, ending at i); `werte`
  // must hold the node count.
  void teilbaum_werte(long double x, std::uint32_t i, std::vector<long double>& werte) const;

 private:
  std::string text_;
  std::vector<TFormelKnoten> knoten_;
  std::vector<std::uint32_t> argumente_;
  std::vector<std::uint32_t> anfang_;  // the first node of each node's subtree
  void werte_von_bis(long double x, std::size_t von, std::size_t bis,
                     std::vector<long double>& werte) const;
  friend class TFormelLeser;
};

// What the analysis needs of a formula on the driven band [von, bis]: the x where it has a
// kink, a jump or an infinite slope (abs, sign, min, max, the comparisons, the root of sqrt,
// of a fractional power and the ends ±1 of asin and acos), searched a little beyond the band
// so a near singularity just outside is known; or why it is refused: the first x of the band
// where it is not finite (a root of a negative number, a logarithm of zero, a division by zero,
// a pole of tan, an overflow), with the place of the operation that fails.
struct TFormelImBand {
  std::vector<long double> bruchstellen;  // ascending
  std::vector<long double> singulaer;     // those of them with an infinite slope or the like
  std::optional<TFormelFehler> fehler;
  std::optional<long double> fehler_x;  // the x of `fehler` when it is one of the band
};

// More break points than this in the searched range refuse the formula (time stays bounded).
inline constexpr std::size_t formel_bruchstellen_max = 500;

TFormelImBand formel_im_band(const TFormel& formel, long double von, long double bis);

// The characteristic of an accepted formula, with the break points found for its band.
TKennlinie formel_kennlinie(std::shared_ptr<const TFormel> formel,
                            std::vector<long double> bruchstellen,
                            std::vector<long double> singulaer = {});

// x as the messages show it: at most six decimals, a decimal comma, "−" as minus ("−0,333333").
std::string formel_x_text(long double x);

}  // namespace fk
