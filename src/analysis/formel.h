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
//
// The characters and tokens are formel_zeichen.*, the reader formel_leser.cpp, the evaluation
// formel_auswertung.cpp; what a formula is on the driven band (break points, refusals) is
// formel_band.*.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

// The work of evaluating one node with `anzahl` children, in units of about the time of one
// addition with its loads and stores: the elementary functions, computed to the last bit in
// our own code, cost 15 to 50 of them.
std::uint64_t formel_aufwand(TFormelOp op, std::uint32_t anzahl);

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

  // The work of one evaluation of the whole tree, and of node i's subtree, in units of about
  // one addition (formel_aufwand): the same count on every machine.
  std::uint64_t aufwand() const { return kosten_.back(); }
  std::uint64_t teilbaum_aufwand(std::uint32_t i) const {
    return kosten_[i + 1] - kosten_[anfang_[i]];
  }

 private:
  std::string text_;
  std::vector<TFormelKnoten> knoten_;
  std::vector<std::uint32_t> argumente_;
  std::vector<std::uint32_t> anfang_;     // the first node of each node's subtree
  std::vector<std::uint64_t> kosten_{0};  // the work of nodes 0 … i − 1 at index i
  void werte_von_bis(long double x, std::size_t von, std::size_t bis,
                     std::vector<long double>& werte) const;
  friend class TFormelLeser;
};

}  // namespace fk
