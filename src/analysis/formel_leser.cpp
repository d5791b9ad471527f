/*
 * Parses formula text by recursive descent into the flat arrays of a TFormel, or stops at the
 * first error with its character position. TFormel::lesen sets up one reader per text; the reader
 * loads the first token and descends from vergleich through summe, produkt, unaer and potenz to
 * primaer, and brackets and function arguments lead back to vergleich. The rules share one token
 * of lookahead in tok_ and hand up their result as a node index in letzter_. A rule that fails
 * fills fehler_ and returns false, which its callers pass straight on. Nodes are stored after
 * their children, so the root is the last node.
 */
#include "analysis/formel.h"

#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "analysis/formel_zeichen.h"
#include "model/kurven.h"

namespace fk {

namespace {

constexpr long double e_l = 2.71828182845904523536028747135266249775724709L;

struct TFunktion {
  std::string_view name;
  TFormelOp op;
  int argumente;  // 0: two or more
};

// The names must be lower case, because name() compares them with the output of klein. x, pi and e
// are handled before this table is searched.
constexpr TFunktion funktionen[] = {
    {"sin", TFormelOp::sin, 1},   {"cos", TFormelOp::cos, 1},   {"tan", TFormelOp::tan, 1},
    {"asin", TFormelOp::asin, 1}, {"acos", TFormelOp::acos, 1}, {"atan", TFormelOp::atan, 1},
    {"sinh", TFormelOp::sinh, 1}, {"cosh", TFormelOp::cosh, 1}, {"tanh", TFormelOp::tanh, 1},
    {"exp", TFormelOp::exp, 1},   {"ln", TFormelOp::ln, 1},     {"log", TFormelOp::log, 1},
    {"sqrt", TFormelOp::sqrt, 1}, {"abs", TFormelOp::abs, 1},   {"sign", TFormelOp::sign, 1},
    {"min", TFormelOp::min, 0},   {"max", TFormelOp::max, 0},
};

// Folds only A to Z, independent of the locale; that is enough because the tokenizer builds names
// from ASCII letters, digits and underscores.
std::string klein(std::string_view t) {
  std::string s(t);
  for (char& c : s) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return s;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The reader: the text into a syntax tree, or the first error with its place. Tokens on demand,
// recursive descent, one node per operator, number, name.

class TFormelLeser {
 public:
  // Both members must view the same buffer, since byte_bei subtracts their pointers, and the text
  // must outlive the reader.
  explicit TFormelLeser(std::string_view text) : t_(text), zerleger_(text) {}

  // Good for one call per reader: the tree is moved out at the end and no state is reset.
  std::optional<TFormel> lesen(TFormelFehler& fehler) {
    // Count the characters first: the limit holds before anything else is looked at.
    std::size_t zeichen = 0;
    // A multi-byte character counts once, and zeichen_bei steps at least one byte, so the loop
    // ends even on invalid UTF-8.
    for (std::size_t i = 0; i < t_.size(); i += zeichen_bei(t_, i).bytes) {
      if (++zeichen > formel_zeichen_max) {
        fehler = {formel_zeichen_max, "Formel länger als 500 Zeichen"};
        return std::nullopt;
      }
    }
    f_.text_ = std::string(t_);
    if (!weiter()) return fehler_zurueck(fehler);
    if (tok_.art == TTokenArt::ende) {
      fehler_ = {0, "Formel ist leer"};
      return fehler_zurueck(fehler);
    }
    if (!vergleich()) return fehler_zurueck(fehler);
    // vergleich stops at the first token it cannot use. In "3x" it reads 3 and leaves x, which is
    // reported here as a missing operator.
    if (tok_.art != TTokenArt::ende) {
      if (tok_.art == TTokenArt::zu) {
        fehler_ = {tok_.position, "„)“ ohne öffnende Klammer"};
      } else if (tok_.art == TTokenArt::semikolon) {
        fehler_ = {tok_.position, "„;“ trennt nur die Argumente einer Funktion"};
      } else {
        fehler_ = {tok_.position, "Operator fehlt vor " + in_anfuehrung(tok_.text)};
      }
      return fehler_zurueck(fehler);
    }
    return std::move(f_);
  }

 private:
  std::optional<TFormel> fehler_zurueck(TFormelFehler& fehler) {
    fehler = fehler_;
    return std::nullopt;
  }

  // The next token into tok_.
  bool weiter() {
    // Must run before the tokenizer overwrites tok_. Blanks after the old token stay outside, so
    // kette can cut its terms without them. At the very first call tok_ is still the default end
    // token and the value stays 0.
    if (tok_.art != TTokenArt::ende) vorige_ende_ = byte_bei(tok_) + tok_.text.size();
    return zerleger_.weiter(tok_, fehler_);
  }

  // Stores the child indices as one run in argumente_, from erstes on. "1+2" gives nodes 0 and 1
  // for the numbers and node 2 for plus, with the run {0, 1}.
  std::uint32_t knoten(TFormelOp op, std::size_t position,
                       std::initializer_list<std::uint32_t> kinder, long double zahl = 0) {
    TFormelKnoten k;
    k.op = op;
    k.position = position;
    k.zahl = zahl;
    k.erstes = static_cast<std::uint32_t>(f_.argumente_.size());
    k.anzahl = static_cast<std::uint32_t>(kinder.size());
    f_.argumente_.insert(f_.argumente_.end(), kinder.begin(), kinder.end());
    return neuer_knoten(k);
  }

  // The node's children must already be in argumente_, because the subtree's start is looked up
  // through the first of them. For "1+2*3" the product is node 3 with start 1, and the sum is node
  // 4 with start 0. A subtree is thus the unbroken range from its start to its own index.
  std::uint32_t neuer_knoten(const TFormelKnoten& k) {
    const auto i = static_cast<std::uint32_t>(f_.knoten_.size());
    f_.knoten_.push_back(k);
    // Children are made just before their parent: the subtree begins at the first child's.
    f_.anfang_.push_back(k.anzahl == 0 ? i : f_.anfang_[f_.argumente_[k.erstes]]);
    // A running total, so the cost of a range of nodes is the difference of two entries. back()
    // needs an entry before the first node is added.
    f_.kosten_.push_back(f_.kosten_.back() + formel_aufwand(k.op, k.anzahl));
    return i;
  }

  // Bounds the reader's recursion: signs, exponents, brackets and argument lists each open a
  // level, while chains such as 1+1+1 are read in loops and open none. Callers lower tiefe_ again
  // only on success, since a failure ends the reading.
  bool tiefer() {
    if (++tiefe_ > formel_tiefe_max) {
      fehler_ = {tok_.position, "Formel zu tief geschachtelt (mehr als 100 Ebenen)"};
      return false;
    }
    return true;
  }

  // Each rule leaves its node's index in letzter_.
  bool vergleich() {
    const std::size_t anfang = byte_bei(tok_);
    if (!summe()) return false;
    bool verglichen = false;
    std::size_t a_ende = 0;
    std::size_t b_anfang = 0;
    std::string_view op1;
    for (;;) {
      TFormelOp op;
      switch (tok_.art) {
        case TTokenArt::kleiner:
          op = TFormelOp::kleiner;
          break;
        case TTokenArt::kleiner_gleich:
          op = TFormelOp::kleiner_gleich;
          break;
        case TTokenArt::groesser:
          op = TFormelOp::groesser;
          break;
        case TTokenArt::groesser_gleich:
          op = TFormelOp::groesser_gleich;
          break;
        default:
          return true;
      }
      const std::size_t pos = tok_.position;
      // Saved because the next summe() overwrites letzter_; the other binary rules do the same.
      const std::uint32_t links = letzter_;
      // A second comparison at the same level always ends in an error. At this point vorige_ende_
      // is the end of the middle term.
      if (verglichen) return kette({anfang, a_ende}, op1, {b_anfang, vorige_ende_});
      verglichen = true;
      a_ende = vorige_ende_;
      op1 = tok_.text;
      if (!weiter()) return false;
      b_anfang = byte_bei(tok_);
      if (!summe()) return false;
      letzter_ = knoten(op, pos, {links, letzter_});
    }
  }

  // The byte at which the token begins (its text lies in the formula; the end has none).
  std::size_t byte_bei(const TToken& tok) const {
    return tok.art == TTokenArt::ende ? t_.size()
                                      : static_cast<std::size_t>(tok.text.data() - t_.data());
  }

  // a < b < c reads as (a < b) < c, a comparison of 1 or 0 with c, which nobody means: refused,
  // with the product of the two comparisons the user's own terms make. The current token is
  // the second comparison; a and b are byte ranges of the text, from a term's first token to
  // the end of its last.
  bool kette(std::pair<std::size_t, std::size_t> a, std::string_view op1,
             std::pair<std::size_t, std::size_t> b) {
    // For "1<x+1<=3" the terms are 1, x+1 and 3, and the message proposes (1<x+1)*(x+1<=3).
    const std::size_t pos = tok_.position;
    const std::string_view op2 = tok_.text;
    if (!weiter()) return false;
    const std::size_t c_anfang = byte_bei(tok_);
    // The third term is parsed only to find where it ends; if it is itself faulty, that error is
    // reported instead.
    if (!summe()) return false;
    const auto text = [this](std::pair<std::size_t, std::size_t> r) {
      return std::string(t_.substr(r.first, r.second - r.first));
    };
    const std::string c = text({c_anfang, vorige_ende_});
    fehler_ = {pos, "Vergleiche lassen sich nicht verketten: " +
                        in_anfuehrung("(" + text(a) + std::string(op1) + text(b) + ")*(" + text(b) +
                                      std::string(op2) + c + ")") +
                        " schreiben, wenn beide gelten sollen"};
    return false;
  }

  // The loop makes the operators left-associative: 8-3-2 becomes (8-3)-2 = 3.
  bool summe() {
    if (!produkt()) return false;
    while (tok_.art == TTokenArt::plus || tok_.art == TTokenArt::minus) {
      const TFormelOp op = tok_.art == TTokenArt::plus ? TFormelOp::plus : TFormelOp::minus;
      const std::size_t pos = tok_.position;
      const std::uint32_t links = letzter_;
      if (!weiter() || !produkt()) return false;
      letzter_ = knoten(op, pos, {links, letzter_});
    }
    return true;
  }

  // Left-associative like summe, so 8/4/2 is 1. The operands come from unaer, which lets a sign
  // follow the operator, as in 2*-3.
  bool produkt() {
    if (!unaer()) return false;
    while (tok_.art == TTokenArt::mal || tok_.art == TTokenArt::durch) {
      const TFormelOp op = tok_.art == TTokenArt::mal ? TFormelOp::mal : TFormelOp::durch;
      const std::size_t pos = tok_.position;
      const std::uint32_t links = letzter_;
      if (!weiter() || !unaer()) return false;
      letzter_ = knoten(op, pos, {links, letzter_});
    }
    return true;
  }

  // The sign applies to a whole power, because the operand is read down through potenz: -2^2 is
  // -(2^2) = -4. A unary plus leaves no node.
  bool unaer() {
    if (tok_.art == TTokenArt::plus || tok_.art == TTokenArt::minus) {
      const bool minus = tok_.art == TTokenArt::minus;
      const std::size_t pos = tok_.position;
      if (!tiefer() || !weiter() || !unaer()) return false;
      --tiefe_;
      if (minus) letzter_ = knoten(TFormelOp::negativ, pos, {letzter_});
      return true;
    }
    return potenz();
  }

  // Reading the exponent through unaer makes powers right-associative and allows a signed
  // exponent: 2^3^2 is 2^9 = 512, and 2^-1 is valid.
  bool potenz() {
    if (!primaer()) return false;
    if (tok_.art == TTokenArt::hoch) {
      const std::size_t pos = tok_.position;
      const std::uint32_t basis = letzter_;
      if (!tiefer() || !weiter() || !unaer()) return false;
      --tiefe_;
      letzter_ = knoten(TFormelOp::hoch, pos, {basis, letzter_});
    }
    return true;
  }

  // The end is handled separately because its token text is the word "Ende", which would otherwise
  // be quoted as if it stood in the formula.
  bool operand_fehlt() {
    if (tok_.art == TTokenArt::ende) {
      fehler_ = {tok_.position, "Operand fehlt am Ende der Formel"};
    } else {
      fehler_ = {tok_.position, "Operand fehlt vor " + in_anfuehrung(tok_.text)};
    }
    return false;
  }

  bool primaer() {
    switch (tok_.art) {
      case TTokenArt::zahl:
        // The node has to be made before weiter() replaces the number in tok_.
        letzter_ = knoten(TFormelOp::zahl, tok_.position, {}, tok_.zahl);
        return weiter();
      case TTokenArt::auf: {
        const std::size_t auf = tok_.position;
        // Brackets add no node; the inner result simply stays in letzter_. Empty brackets fail
        // inside vergleich as a missing operand.
        if (!tiefer() || !weiter() || !vergleich()) return false;
        --tiefe_;
        if (tok_.art != TTokenArt::zu) return klammer_fehlt(auf);
        return weiter();
      }
      case TTokenArt::name:
        return name();
      default:
        return operand_fehlt();
    }
  }

  // The error points to where the bracket was expected, not to the opening one. That one is named
  // in the text, counted from 1: "(1+2" mentions character 1.
  bool klammer_fehlt(std::size_t auf) {
    if (tok_.art == TTokenArt::ende) {
      fehler_ = {tok_.position,
                 "schließende Klammer fehlt (zu „(“ bei Zeichen " + std::to_string(auf + 1) + ")"};
    } else if (tok_.art == TTokenArt::semikolon) {
      fehler_ = {tok_.position, "„;“ trennt nur die Argumente einer Funktion"};
    } else {
      fehler_ = {tok_.position, "Operator oder „)“ fehlt vor " + in_anfuehrung(tok_.text)};
    }
    return false;
  }

  // x, a constant or a function call.
  bool name() {
    const std::string n = klein(tok_.text);
    const std::size_t pos = tok_.position;
    if (n == "x" || n == "pi" || n == "e") {
      if (n == "x") {
        letzter_ = knoten(TFormelOp::x, pos, {});
      } else {
        // Constants become ordinary number nodes, indistinguishable in op from typed numbers.
        letzter_ = knoten(TFormelOp::zahl, pos, {}, n == "pi" ? pi_l : e_l);
      }
      return weiter();
    }
    const TFunktion* fn = nullptr;
    for (const TFunktion& f : funktionen) {
      if (f.name == n) fn = &f;
    }
    if (fn == nullptr) {
      fehler_ = {pos, "unbekannter Name " + in_anfuehrung(tok_.text)};
      return false;
    }
    const std::string_view name_text = tok_.text;
    if (!weiter()) return false;
    if (tok_.art != TTokenArt::auf) {
      fehler_ = {tok_.position, "„(“ fehlt nach " + in_anfuehrung(name_text)};
      return false;
    }
    // Collected locally because nested calls append their own children to argumente_ meanwhile. In
    // max(min(x;1);2) the run of min is stored first, then that of max, and each stays contiguous.
    std::vector<std::uint32_t> args;
    if (!argumente(args)) return false;
    const std::string name_klein = klein(name_text);
    if (fn->argumente == 1 && args.size() != 1) {
      fehler_ = {pos, name_klein + " erwartet 1 Argument, nicht " + std::to_string(args.size())};
      return false;
    }
    if (fn->argumente == 0 && args.size() < 2) {
      fehler_ = {pos, name_klein + " erwartet mindestens 2 Argumente, durch „;“ getrennt"};
      return false;
    }
    TFormelKnoten k;
    k.op = fn->op;
    k.position = pos;
    k.erstes = static_cast<std::uint32_t>(f_.argumente_.size());
    k.anzahl = static_cast<std::uint32_t>(args.size());
    f_.argumente_.insert(f_.argumente_.end(), args.begin(), args.end());
    letzter_ = neuer_knoten(k);
    // argumente() leaves the closing bracket as the current token; this steps past it.
    return weiter();
  }

  // "(a; b; …)" from the opening bracket to the closing one (the current token after it).
  bool argumente(std::vector<std::uint32_t>& args) {
    const std::size_t auf = tok_.position;
    if (!tiefer() || !weiter()) return false;
    for (;;) {
      if (!vergleich()) return false;
      args.push_back(letzter_);
      if (tok_.art == TTokenArt::semikolon) {
        if (!weiter()) return false;
        continue;
      }
      if (tok_.art != TTokenArt::zu) {
        if (tok_.art == TTokenArt::ende) return klammer_fehlt(auf);
        fehler_ = {tok_.position, "Operator, „;“ oder „)“ fehlt vor " + in_anfuehrung(tok_.text)};
        return false;
      }
      break;
    }
    --tiefe_;
    return true;
  }

  std::string_view t_;
  TFormelZerleger zerleger_;
  int tiefe_ = 0;
  TToken tok_;
  TFormelFehler fehler_;
  TFormel f_;
  // Valid after a rule has returned true, until the next rule runs.
  std::uint32_t letzter_ = 0;
  std::size_t vorige_ende_ = 0;  // the byte after the token before tok_
};

// fehler is written only on failure; on success it keeps its old content.
std::optional<TFormel> TFormel::lesen(std::string_view text, TFormelFehler& fehler) {
  TFormelLeser leser(text);
  return leser.lesen(fehler);
}

// Positions count from 0 internally and from 1 for the user: "2+" fails at position 2 and reads
// "Zeichen 3: …".
std::string formel_fehler_text(const TFormelFehler& fehler) {
  return "Zeichen " + std::to_string(fehler.position + 1) + ": " + fehler.meldung;
}

}  // namespace fk
