/*
 * Parses a formula in x into a flat list of nodes, evaluates it, and searches a band of x for
 * failures, kinks and singular points. TFormelLeser pulls one token at a time and appends a node
 * only after its children, so evaluation is one forward pass and the root is the last node.
 * formel_im_band evaluates the list on a grid, follows the quantities collected by
 * schalter_der_formel, and lets TSuche locate their zeros between grid points. Zero-based
 * character positions travel from the tokens into the nodes, so syntax errors and numeric failures
 * can both point into the text.
 */
#include "analysis/formel.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "analysis/dezimal.h"
#include "analysis/portabel.h"
#include "basis/sichtbar.h"
#include "model/kurven.h"

namespace fk {

namespace {

constexpr long double e_l = 2.71828182845904523536028747135266249775724709L;
constexpr long double nan_l = std::numeric_limits<long double>::quiet_NaN();

// ---------------------------------------------------------------------------------------------
// Characters. The text is UTF-8; positions count characters. A byte that does not begin a
// valid sequence counts as one character of its own.

struct TZeichen {
  // An undecodable byte is reported as wert 0xFFFD with bytes 1. A genuine U+FFFD in the text
  // takes three bytes, so the pair of values tells the two apart.
  char32_t wert = 0;
  std::size_t bytes = 1;
};

// Needs i < t.size(). At least one byte is reported even for bad input, so loops that step by
// bytes always advance. The lead byte gives the length and the top bits, and each following byte
// adds six bits: E2 88 92 gives 0x2, then 0x88, then 0x2212.
TZeichen zeichen_bei(std::string_view t, std::size_t i) {
  const auto c = static_cast<unsigned char>(t[i]);
  if (c < 0x80) return {c, 1};
  std::size_t n = 0;
  char32_t w = 0;
  if ((c & 0xE0) == 0xC0) {
    n = 2;
    w = c & 0x1F;
  } else if ((c & 0xF0) == 0xE0) {
    n = 3;
    w = c & 0x0F;
  } else if ((c & 0xF8) == 0xF0) {
    n = 4;
    w = c & 0x07;
  } else {
    return {0xFFFD, 1};
  }
  // A sequence cut off by the end of the text must be caught here, before the loop reads t[i + k]
  // past the end.
  if (i + n > t.size()) return {0xFFFD, 1};
  for (std::size_t k = 1; k < n; ++k) {
    const auto f = static_cast<unsigned char>(t[i + k]);
    if ((f & 0xC0) != 0x80) return {0xFFFD, 1};
    w = (w << 6) | (f & 0x3F);
  }
  return {w, n};
}

std::string in_anfuehrung(std::string_view t) { return "„" + sichtbar(t) + "“"; }

// ---------------------------------------------------------------------------------------------
// Tokens.

enum class TArt : std::uint8_t {
  ende,
  zahl,
  name,
  plus,
  minus,
  mal,
  durch,
  hoch,
  auf,
  zu,
  semikolon,
  kleiner,
  kleiner_gleich,
  groesser,
  groesser_gleich,
};

struct TToken {
  TArt art = TArt::ende;
  std::size_t position = 0;  // characters
  // A view into the text being read (or the literal "Ende"), so a token must not outlive that
  // text.
  std::string_view text;
  long double zahl = 0;
};

struct TFunktion {
  std::string_view name;
  TFormelOp op;
  int argumente;  // 0: two or more
};

// Names are compared with the lower-cased input, so entries here must be lower case. x, pi and e
// are handled before this table is searched; an entry with one of those names would never be
// reached.
constexpr TFunktion funktionen[] = {
    {"sin", TFormelOp::sin, 1},   {"cos", TFormelOp::cos, 1},   {"tan", TFormelOp::tan, 1},
    {"asin", TFormelOp::asin, 1}, {"acos", TFormelOp::acos, 1}, {"atan", TFormelOp::atan, 1},
    {"sinh", TFormelOp::sinh, 1}, {"cosh", TFormelOp::cosh, 1}, {"tanh", TFormelOp::tanh, 1},
    {"exp", TFormelOp::exp, 1},   {"ln", TFormelOp::ln, 1},     {"log", TFormelOp::log, 1},
    {"sqrt", TFormelOp::sqrt, 1}, {"abs", TFormelOp::abs, 1},   {"sign", TFormelOp::sign, 1},
    {"min", TFormelOp::min, 0},   {"max", TFormelOp::max, 0},
};

// Changes ASCII letters only; the bytes of multi-byte characters pass through untouched.
std::string klein(std::string_view t) {
  std::string s(t);
  for (char& c : s) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return s;
}

bool ist_ziffer(char c) { return c >= '0' && c <= '9'; }
bool ist_buchstabe(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }

}  // namespace

// ---------------------------------------------------------------------------------------------
// The reader: tokens on demand, recursive descent, one node per operator, number, name.

class TFormelLeser {
 public:
  explicit TFormelLeser(std::string_view text) : t_(text) {}

  // Usable once per reader, because the finished formula is moved out of f_ and the read position
  // is not reset. On failure the error is copied to the caller and the half-built formula is
  // dropped.
  std::optional<TFormel> lesen(TFormelFehler& fehler) {
    // Count the characters first: the limit holds before anything else is looked at.
    std::size_t zeichen = 0;
    for (std::size_t i = 0; i < t_.size(); i += zeichen_bei(t_, i).bytes) {
      if (++zeichen > formel_zeichen_max) {
        // The position is the zero-based index of the first character over the limit; a text of
        // exactly formel_zeichen_max characters passes.
        fehler = {formel_zeichen_max, "Formel länger als 500 Zeichen"};
        return std::nullopt;
      }
    }
    f_.text_ = std::string(t_);
    if (!weiter()) return fehler_zurueck(fehler);
    if (tok_.art == TArt::ende) {
      fehler_ = {0, "Formel ist leer"};
      return fehler_zurueck(fehler);
    }
    if (!vergleich()) return fehler_zurueck(fehler);
    // vergleich stops at the first token it cannot use, so anything but the end here is left-over
    // input. "3x" reads 3, stops at the name x and reports a missing operator at position 1.
    if (tok_.art != TArt::ende) {
      if (tok_.art == TArt::zu) {
        fehler_ = {tok_.position, "„)“ ohne öffnende Klammer"};
      } else if (tok_.art == TArt::semikolon) {
        fehler_ = {tok_.position, "„;“ trennt nur die Argumente einer Funktion"};
      } else {
        fehler_ = {tok_.position, "Operator fehlt vor " + in_anfuehrung(tok_.text)};
      }
      return fehler_zurueck(fehler);
    }
    // f_ is a member, not a local variable, so without std::move it would be copied.
    return std::move(f_);
  }

 private:
  std::optional<TFormel> fehler_zurueck(TFormelFehler& fehler) {
    fehler = fehler_;
    return std::nullopt;
  }

  // The next token into tok_; false on a stray character or a malformed number.
  bool weiter() {
    // b_ and z_ must advance together. A blank is one byte and one character, so both grow by one.
    while (b_ < t_.size() &&
           (t_[b_] == ' ' || t_[b_] == '\t' || t_[b_] == '\n' || t_[b_] == '\r')) {
      ++b_;
      ++z_;
    }
    tok_ = {};
    tok_.position = z_;
    if (b_ >= t_.size()) {
      tok_.art = TArt::ende;
      tok_.text = "Ende";
      return true;
    }
    const std::size_t anfang = b_;
    const char c = t_[b_];
    // Takes one character as a token, however many bytes it has: z_ grows by one while b_ grows by
    // bytes. It returns true so that the cases below can return its result directly.
    const auto einzeln = [&](TArt art, std::size_t bytes = 1) {
      tok_.art = art;
      tok_.text = t_.substr(anfang, bytes);
      b_ += bytes;
      ++z_;
      return true;
    };
    // A separator starts a number only when a digit follows, so ",5" is a number while a lone ","
    // falls through to the error with the hint about „;“.
    const bool ziffer_folgt = b_ + 1 < t_.size() && ist_ziffer(t_[b_ + 1]);
    if (ist_ziffer(c) || ((c == '.' || c == ',') && ziffer_folgt)) return zahl();
    if (ist_buchstabe(c)) {
      while (b_ < t_.size() && (ist_buchstabe(t_[b_]) || ist_ziffer(t_[b_]))) {
        ++b_;
        ++z_;
      }
      tok_.art = TArt::name;
      tok_.text = t_.substr(anfang, b_ - anfang);
      return true;
    }
    switch (c) {
      case '+':
        return einzeln(TArt::plus);
      case '-':
        return einzeln(TArt::minus);
      case '*':
        return einzeln(TArt::mal);
      case '/':
        return einzeln(TArt::durch);
      case '^':
        return einzeln(TArt::hoch);
      case '(':
        return einzeln(TArt::auf);
      case ')':
        return einzeln(TArt::zu);
      case ';':
        return einzeln(TArt::semikolon);
      case '<':
        if (b_ + 1 < t_.size() && t_[b_ + 1] == '=') {
          tok_.art = TArt::kleiner_gleich;
          tok_.text = t_.substr(anfang, 2);
          b_ += 2;
          z_ += 2;
          return true;
        }
        return einzeln(TArt::kleiner);
      case '>':
        if (b_ + 1 < t_.size() && t_[b_ + 1] == '=') {
          tok_.art = TArt::groesser_gleich;
          tok_.text = t_.substr(anfang, 2);
          b_ += 2;
          z_ += 2;
          return true;
        }
        return einzeln(TArt::groesser);
      default:
        break;
    }
    const TZeichen z = zeichen_bei(t_, b_);
    if (z.wert == 0x2212) return einzeln(TArt::minus, z.bytes);  // the typeset minus sign
    // The length test keeps a correctly encoded U+FFFD out of this branch; that one is reported as
    // a forbidden character instead.
    if (z.wert == 0xFFFD && z.bytes == 1) {
      fehler_ = {z_, "ungültiges Byte in der Formel (kein UTF-8)"};
    } else if (c == ',' || c == '.') {
      fehler_ = {z_, in_anfuehrung(t_.substr(b_, 1)) + " ohne Ziffer (Argumente mit „;“ trennen)"};
    } else {
      fehler_ = {z_, "unerlaubtes Zeichen " + in_anfuehrung(t_.substr(b_, z.bytes))};
    }
    return false;
  }

  // digits [separator digits] [e|E [sign] digits]; a second separator makes it malformed.
  bool zahl() {
    // weiter calls this only at a digit, or at a separator followed by a digit, so the token text
    // is never empty and back() below is valid.
    const std::size_t anfang = b_;
    const std::size_t z_anfang = z_;
    int trenner = 0;
    while (b_ < t_.size() && (ist_ziffer(t_[b_]) || t_[b_] == '.' || t_[b_] == ',')) {
      if (!ist_ziffer(t_[b_])) ++trenner;
      ++b_;
      ++z_;
    }
    if (b_ < t_.size() && (t_[b_] == 'e' || t_[b_] == 'E')) {
      // Looks ahead with i and commits only if a digit turns up. "2e+1" is one number, but in
      // "2e+x" b_ stays on the e, which is then read as a name of its own.
      std::size_t i = b_ + 1;
      if (i < t_.size() && (t_[i] == '+' || t_[i] == '-')) ++i;
      if (i < t_.size() && ist_ziffer(t_[i])) {
        while (i < t_.size() && ist_ziffer(t_[i])) ++i;
        z_ += i - b_;
        b_ = i;
      }
    }
    // Letters or digits glued to the number ("1e", "2.5.1", "3x") make it malformed, except a
    // name that stands apart by an operator; "3x" is reported as a missing operator later.
    tok_.text = t_.substr(anfang, b_ - anfang);
    tok_.position = z_anfang;
    // Catches "2.5.1" by its two separators and "1," by its ending. The latter is what min(1, 2)
    // produces, hence the hint that arguments are separated by „;“.
    if (trenner > 1 || tok_.text.back() == '.' || tok_.text.back() == ',') {
      fehler_ = {z_anfang, "fehlerhafte Zahl " + in_anfuehrung(tok_.text) +
                               (tok_.text.back() == ',' ? " (Argumente mit „;“ trennen)" : "")};
      return false;
    }
    const std::optional<long double> w = dezimal_wert(tok_.text);
    if (!w) {
      fehler_ = {z_anfang, "Zahl zu groß " + in_anfuehrung(tok_.text)};
      return false;
    }
    tok_.art = TArt::zahl;
    tok_.zahl = *w;
    return true;
  }

  // The children must already be nodes. Their indices go side by side into argumente_, and the
  // node keeps only the start and the count of that run.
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

  // Reads argumente_[k.erstes], so the child indices must be stored before this is called. For
  // "2*x+1" the nodes are 2, x, *, 1, + and anfang_ becomes 0, 1, 0, 3, 0; the subtree of node i
  // is the range from anfang_[i] to i.
  std::uint32_t neuer_knoten(const TFormelKnoten& k) {
    const auto i = static_cast<std::uint32_t>(f_.knoten_.size());
    f_.knoten_.push_back(k);
    // Children are made just before their parent: the subtree begins at the first child's.
    f_.anfang_.push_back(k.anzahl == 0 ? i : f_.anfang_[f_.argumente_[k.erstes]]);
    return i;
  }

  // Bounds the recursion, and with it the stack use, for signs, powers, brackets and calls.
  // Callers lower tiefe_ again only on success; after a failure the whole read ends, so the count
  // no longer matters.
  bool tiefer() {
    if (++tiefe_ > formel_tiefe_max) {
      fehler_ = {tok_.position, "Formel zu tief geschachtelt (mehr als 100 Ebenen)"};
      return false;
    }
    return true;
  }

  // Each rule leaves its node's index in letzter_.
  bool vergleich() {
    // Comparisons group from the left: "1 < x < 3" is (1 < x) < 3, where the inner result 0 or 1
    // is compared with 3.
    if (!summe()) return false;
    for (;;) {
      TFormelOp op;
      switch (tok_.art) {
        case TArt::kleiner:
          op = TFormelOp::kleiner;
          break;
        case TArt::kleiner_gleich:
          op = TFormelOp::kleiner_gleich;
          break;
        case TArt::groesser:
          op = TFormelOp::groesser;
          break;
        case TArt::groesser_gleich:
          op = TFormelOp::groesser_gleich;
          break;
        default:
          return true;
      }
      const std::size_t pos = tok_.position;
      // The left index has to be saved first, since reading the right side overwrites letzter_.
      // The same holds for pos and tok_.
      const std::uint32_t links = letzter_;
      if (!weiter() || !summe()) return false;
      letzter_ = knoten(op, pos, {links, letzter_});
    }
  }

  // The loop makes equal operators group from the left, so 8-3-2 is (8-3)-2 = 3. Recursing on the
  // right side instead would give 8-(3-2) = 7.
  bool summe() {
    if (!produkt()) return false;
    while (tok_.art == TArt::plus || tok_.art == TArt::minus) {
      const TFormelOp op = tok_.art == TArt::plus ? TFormelOp::plus : TFormelOp::minus;
      const std::size_t pos = tok_.position;
      const std::uint32_t links = letzter_;
      if (!weiter() || !produkt()) return false;
      letzter_ = knoten(op, pos, {links, letzter_});
    }
    return true;
  }

  bool produkt() {
    if (!unaer()) return false;
    while (tok_.art == TArt::mal || tok_.art == TArt::durch) {
      const TFormelOp op = tok_.art == TArt::mal ? TFormelOp::mal : TFormelOp::durch;
      const std::size_t pos = tok_.position;
      const std::uint32_t links = letzter_;
      if (!weiter() || !unaer()) return false;
      letzter_ = knoten(op, pos, {links, letzter_});
    }
    return true;
  }

  // A sign takes a whole power as its operand, so -x^2 is -(x^2), yet it binds tighter than * and
  // /. It calls itself for chains such as "--x", which is why the depth is counted. A plus sign
  // leaves no node.
  bool unaer() {
    if (tok_.art == TArt::plus || tok_.art == TArt::minus) {
      const bool minus = tok_.art == TArt::minus;
      const std::size_t pos = tok_.position;
      if (!tiefer() || !weiter() || !unaer()) return false;
      --tiefe_;
      if (minus) letzter_ = knoten(TFormelOp::negativ, pos, {letzter_});
      return true;
    }
    return potenz();
  }

  bool potenz() {
    if (!primaer()) return false;
    if (tok_.art == TArt::hoch) {
      const std::size_t pos = tok_.position;
      const std::uint32_t basis = letzter_;
      // Reading the exponent with unaer allows 2^-1 and groups powers from the right: 2^3^2 is 2^9
      // = 512.
      if (!tiefer() || !weiter() || !unaer()) return false;
      --tiefe_;
      letzter_ = knoten(TFormelOp::hoch, pos, {basis, letzter_});
    }
    return true;
  }

  // Also reached by empty brackets and calls without arguments: in "sin()" the rule for the first
  // argument meets „)“ where an operand should be.
  bool operand_fehlt() {
    if (tok_.art == TArt::ende) {
      fehler_ = {tok_.position, "Operand fehlt am Ende der Formel"};
    } else {
      fehler_ = {tok_.position, "Operand fehlt vor " + in_anfuehrung(tok_.text)};
    }
    return false;
  }

  // On success tok_ is already the token after the operand, which is what the operator loops in
  // the callers test next.
  bool primaer() {
    switch (tok_.art) {
      case TArt::zahl:
        // The node is made before weiter, which overwrites the token's value and position.
        letzter_ = knoten(TFormelOp::zahl, tok_.position, {}, tok_.zahl);
        return weiter();
      case TArt::auf: {
        const std::size_t auf = tok_.position;
        if (!tiefer() || !weiter() || !vergleich()) return false;
        --tiefe_;
        if (tok_.art != TArt::zu) return klammer_fehlt(auf);
        return weiter();
      }
      case TArt::name:
        return name();
      default:
        return operand_fehlt();
    }
  }

  bool klammer_fehlt(std::size_t auf) {
    if (tok_.art == TArt::ende) {
      // The stored position counts from 0, the message from 1, hence auf + 1.
      fehler_ = {tok_.position,
                 "schließende Klammer fehlt (zu „(“ bei Zeichen " + std::to_string(auf + 1) + ")"};
    } else if (tok_.art == TArt::semikolon) {
      fehler_ = {tok_.position, "„;“ trennt nur die Argumente einer Funktion"};
    } else {
      fehler_ = {tok_.position, "Operator oder „)“ fehlt vor " + in_anfuehrung(tok_.text)};
    }
    return false;
  }

  bool name() {
    const std::string n = klein(tok_.text);
    const std::size_t pos = tok_.position;
    if (n == "x" || n == "pi" || n == "e") {
      if (n == "x") {
        letzter_ = knoten(TFormelOp::x, pos, {});
      } else {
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
    // Kept because weiter replaces tok_. The view stays valid, as it points into the text and not
    // into the token.
    const std::string_view name_text = tok_.text;
    if (!weiter()) return false;
    if (tok_.art != TArt::auf) {
      fehler_ = {tok_.position, "„(“ fehlt nach " + in_anfuehrung(name_text)};
      return false;
    }
    const std::size_t auf = tok_.position;
    if (!tiefer() || !weiter()) return false;
    // Collected apart, because reading each argument may itself append to argumente_. Only once
    // all of them are read can their indices be stored as one unbroken run.
    std::vector<std::uint32_t> args;
    for (;;) {
      if (!vergleich()) return false;
      args.push_back(letzter_);
      if (tok_.art == TArt::semikolon) {
        if (!weiter()) return false;
        continue;
      }
      if (tok_.art != TArt::zu) {
        if (tok_.art == TArt::ende) return klammer_fehlt(auf);
        fehler_ = {tok_.position, "Operator, „;“ oder „)“ fehlt vor " + in_anfuehrung(tok_.text)};
        return false;
      }
      break;
    }
    --tiefe_;
    const std::string name_klein = klein(name_text);
    // The number of arguments is checked after the closing bracket, so syntax errors inside an
    // argument are reported first. The error points at the function's name.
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
    return weiter();
  }

  std::string_view t_;
  // b_ cuts the text and z_ gives error positions. They drift apart after a multi-byte character:
  // past one typeset minus sign b_ is 3 and z_ is 1.
  std::size_t b_ = 0;  // byte
  std::size_t z_ = 0;  // character
  int tiefe_ = 0;
  TToken tok_;
  TFormelFehler fehler_;
  TFormel f_;
  std::uint32_t letzter_ = 0;
};

std::optional<TFormel> TFormel::lesen(std::string_view text, TFormelFehler& fehler) {
  TFormelLeser leser(text);
  return leser.lesen(fehler);
}

// Positions count from 0 internally; the reader of the message sees them counted from 1.
std::string formel_fehler_text(const TFormelFehler& fehler) {
  return "Zeichen " + std::to_string(fehler.position + 1) + ": " + fehler.meldung;
}

// ---------------------------------------------------------------------------------------------
// Evaluation.

void TFormel::alle_werte(long double x, std::vector<long double>& w) const {
  w.resize(knoten_.size());
  werte_von_bis(x, 0, knoten_.size(), w);
}

// Does not resize: w must already have one entry per node. Only the entries of the subtree of i
// are refreshed; the others keep values from whatever x was used before.
void TFormel::teilbaum_werte(long double x, std::uint32_t i, std::vector<long double>& w) const {
  werte_von_bis(x, anfang_[i], i + 1, w);
}

void TFormel::werte_von_bis(long double x, std::size_t von, std::size_t bis,
                            std::vector<long double>& w) const {
  // Children have smaller indices than their parent, so their values are ready when node i is
  // reached and no recursion is needed. A range must therefore start at the beginning of a
  // subtree.
  for (std::size_t i = von; i < bis; ++i) {
    const TFormelKnoten& k = knoten_[i];
    const auto a = [&](std::uint32_t j) { return w[argumente_[k.erstes + j]]; };
    long double v = 0;
    switch (k.op) {
      case TFormelOp::zahl:
        v = k.zahl;
        break;
      case TFormelOp::x:
        v = x;
        break;
      case TFormelOp::plus:
        v = a(0) + a(1);
        break;
      case TFormelOp::minus:
        v = a(0) - a(1);
        break;
      case TFormelOp::mal:
        v = a(0) * a(1);
        break;
      case TFormelOp::durch:
        v = a(0) / a(1);
        break;
      case TFormelOp::hoch:
        v = potenz(a(0), a(1));
        break;
      case TFormelOp::negativ:
        v = -a(0);
        break;
      case TFormelOp::kleiner:
      case TFormelOp::kleiner_gleich:
      case TFormelOp::groesser:
      case TFormelOp::groesser_gleich: {
        const long double l = a(0), r = a(1);
        // Comparing with NaN is false, so without this test an invalid operand would turn into an
        // ordinary 0 and the failure would vanish from the formula's value.
        if (std::isnan(l) || std::isnan(r)) {
          v = nan_l;
        } else if (k.op == TFormelOp::kleiner) {
          v = l < r ? 1 : 0;
        } else if (k.op == TFormelOp::kleiner_gleich) {
          v = l <= r ? 1 : 0;
        } else if (k.op == TFormelOp::groesser) {
          v = l > r ? 1 : 0;
        } else {
          v = l >= r ? 1 : 0;
        }
        break;
      }
      case TFormelOp::sin:
        v = sinus_formel(a(0));
        break;
      case TFormelOp::cos:
        v = kosinus_formel(a(0));
        break;
      case TFormelOp::tan:
        v = tangens(a(0));
        break;
      case TFormelOp::asin:
        v = arkussinus(a(0));
        break;
      case TFormelOp::acos:
        v = arkuskosinus(a(0));
        break;
      case TFormelOp::atan:
        v = arkustangens(a(0));
        break;
      case TFormelOp::sinh:
        v = sinus_hyperbolicus(a(0));
        break;
      case TFormelOp::cosh:
        v = kosinus_hyperbolicus(a(0));
        break;
      case TFormelOp::tanh:
        v = tangens_hyperbolicus(a(0));
        break;
      case TFormelOp::exp:
        v = exponential(a(0));
        break;
      case TFormelOp::ln:
        v = logarithmus(a(0));
        break;
      case TFormelOp::log:
        v = zehnerlogarithmus(a(0));
        break;
      case TFormelOp::sqrt:
        v = sqrtl(a(0));
        break;
      case TFormelOp::abs:
        v = std::fabs(a(0));
        break;
      case TFormelOp::sign: {
        const long double u = a(0);
        v = std::isnan(u) ? u : (u > 0 ? 1 : (u < 0 ? -1 : 0));
        break;
      }
      case TFormelOp::min:
      case TFormelOp::max: {
        v = a(0);
        // The first NaN ends the loop and becomes the result. With the comparisons alone a NaN in
        // a later argument would be skipped, and the result would depend on the order of the
        // arguments.
        for (std::uint32_t j = 1; j < k.anzahl && !std::isnan(v); ++j) {
          const long double u = a(j);
          if (std::isnan(u)) {
            v = u;
          } else if (k.op == TFormelOp::min ? u < v : u > v) {
            v = u;
          }
        }
        break;
      }
    }
    w[i] = v;
  }
}

long double TFormel::wert(long double x) const {
  // Allocates a buffer on each call; formel_kennlinie keeps one between calls instead.
  std::vector<long double> w;
  alle_werte(x, w);
  return w.back();
}

// ---------------------------------------------------------------------------------------------
// The formula on a band.

namespace {

// The kind decides what a zero of s leads to in formel_im_band: each kind yields a break point,
// wurzel also a singular point, and pol a failure if the zero lies in the band.
enum class TSchalterArt : std::uint8_t {
  bruch,   // a kink or jump where s changes sign
  wurzel,  // an infinite slope or kink where s reaches 0, also without a change of sign
  pol,     // not finite where s reaches 0
};

// What s is of the node's children.
enum class TForm : std::uint8_t {
  erstes,      // the first child
  differenz,   // first − second
  minus_eins,  // first − 1
  plus_eins,   // first + 1
  kosinus,     // cos of the first
  zweites,     // the second child (a divisor)
};

// A quantity s(x) of the node values whose zeros matter.
struct TSchalter {
  std::uint32_t knoten = 0;
  TSchalterArt art = TSchalterArt::bruch;
  TForm form = TForm::erstes;
};

// w must hold the values of the node's children, all taken at the same x.
long double schalter_s(const TFormel& f, const TSchalter& s, const std::vector<long double>& w) {
  const TFormelKnoten& k = f.knoten()[s.knoten];
  const long double a = w[f.kind(k, 0)];
  switch (s.form) {
    case TForm::differenz:
      return a - w[f.kind(k, 1)];
    case TForm::minus_eins:
      return a - 1;
    case TForm::plus_eins:
      return a + 1;
    case TForm::kosinus:
      return kosinus_formel(a);
    case TForm::zweites:
      return w[f.kind(k, 1)];
    case TForm::erstes:
      break;
  }
  return a;
}

std::vector<TSchalter> schalter_der_formel(const TFormel& f) {
  std::vector<TSchalter> s;
  const auto& kn = f.knoten();
  // Which nodes depend on x, and the values of those that do not.
  std::vector<bool> mit_x(kn.size(), false);
  std::vector<long double> konstant;
  // Evaluated at 0 merely to have some x; an entry of konstant may be used only where mit_x is
  // false.
  f.alle_werte(0, konstant);
  // One pass is enough, because the flags of the children are settled before their parent is
  // reached.
  for (std::uint32_t i = 0; i < kn.size(); ++i) {
    const TFormelKnoten& k = kn[i];
    mit_x[i] = k.op == TFormelOp::x;
    for (std::uint32_t j = 0; j < k.anzahl; ++j) {
      mit_x[i] = mit_x[i] || mit_x[f.kind(k, j)];
    }
  }
  for (std::uint32_t i = 0; i < kn.size(); ++i) {
    const TFormelKnoten& k = kn[i];
    switch (k.op) {
      case TFormelOp::abs:
      case TFormelOp::sign:
        s.push_back({i, TSchalterArt::bruch, TForm::erstes});
        break;
      case TFormelOp::kleiner:
      case TFormelOp::kleiner_gleich:
      case TFormelOp::groesser:
      case TFormelOp::groesser_gleich:
        s.push_back({i, TSchalterArt::bruch, TForm::differenz});
        break;
      case TFormelOp::sqrt:
        s.push_back({i, TSchalterArt::wurzel, TForm::erstes});
        break;
      case TFormelOp::asin:
      case TFormelOp::acos:
        // The slope of asin and acos is infinite at both −1 and 1, so each end gets its own
        // quantity.
        s.push_back({i, TSchalterArt::wurzel, TForm::minus_eins});
        s.push_back({i, TSchalterArt::wurzel, TForm::plus_eins});
        break;
      case TFormelOp::durch:
        s.push_back({i, TSchalterArt::pol, TForm::zweites});
        break;
      case TFormelOp::ln:
      case TFormelOp::log:
        s.push_back({i, TSchalterArt::pol, TForm::erstes});
        break;
      case TFormelOp::tan:
        s.push_back({i, TSchalterArt::pol, TForm::kosinus});
        break;
      case TFormelOp::hoch: {
        // A constant whole exponent: smooth, with a pole at a base of 0 when it is negative.
        const std::uint32_t ex = f.kind(k, 1);
        const long double n = konstant[ex];
        const bool ganz = !mit_x[ex] && std::isfinite(n) && n == nearbyintl(n);
        // x^3 needs no entry and x^-2 gets a pole at 0. x^1.5 is watched as a root, and so is x^x,
        // whose exponent is not constant.
        if (!ganz) {
          s.push_back({i, TSchalterArt::wurzel, TForm::erstes});
        } else if (n < 0) {
          s.push_back({i, TSchalterArt::pol, TForm::erstes});
        }
        break;
      }
      default:
        break;
    }
  }
  return s;
}

// The index of the argument min or max takes (the first of equal ones).
std::uint32_t aktives_argument(const TFormel& f, const TFormelKnoten& k,
                               const std::vector<long double>& w) {
  std::uint32_t best = 0;
  for (std::uint32_t j = 1; j < k.anzahl; ++j) {
    const long double u = w[f.kind(k, j)];
    const long double b = w[f.kind(k, best)];
    if (k.op == TFormelOp::min ? u < b : u > b) best = j;
  }
  return best;
}

// Why node i is not finite, its children being finite.
std::string ursache(const TFormel& f, std::uint32_t i, const std::vector<long double>& w) {
  const TFormelKnoten& k = f.knoten()[i];
  const auto a = [&](std::uint32_t j) { return w[f.kind(k, j)]; };
  switch (k.op) {
    case TFormelOp::durch:
      return a(1) == 0 ? "Division durch null" : "Überlauf";
    case TFormelOp::hoch:
      if (a(0) < 0 && std::isnan(w[i])) {
        return "Potenz einer negativen Zahl mit nicht ganzzahligem Exponenten";
      }
      if (a(0) == 0 && a(1) < 0) return "Division durch null (0 hoch negative Zahl)";
      return "Überlauf";
    case TFormelOp::sqrt:
      return "Wurzel aus einer negativen Zahl";
    case TFormelOp::ln:
    case TFormelOp::log:
      return a(0) == 0 ? "Logarithmus von null" : "Logarithmus einer negativen Zahl";
    case TFormelOp::asin:
      return "asin eines Werts außerhalb von −1 bis 1";
    case TFormelOp::acos:
      return "acos eines Werts außerhalb von −1 bis 1";
    case TFormelOp::tan:
      return "Polstelle von tan";
    default:
      return "Überlauf";
  }
}

// Works from the operator alone, for poles found between grid points, where no node values are at
// hand as ursache needs them.
std::string pol_grund(TFormelOp op) {
  switch (op) {
    case TFormelOp::tan:
      return "Polstelle von tan";
    case TFormelOp::ln:
    case TFormelOp::log:
      return "Logarithmus von null";
    case TFormelOp::hoch:
      return "Division durch null (0 hoch negative Zahl)";
    default:
      return "Division durch null";
  }
}

// The first node (in evaluation order) that is not finite, or none.
std::optional<std::uint32_t> erster_unendlicher(const std::vector<long double>& w) {
  for (std::uint32_t i = 0; i < w.size(); ++i) {
    if (!std::isfinite(w[i])) return i;
  }
  return std::nullopt;
}

// The search methods share the buffer w, which each evaluation overwrites. It must be created with
// one entry per node, since teilbaum_werte does not size it. The formula is held by reference and
// must outlive the search.
struct TSuche {
  const TFormel& f;
  std::vector<long double> w;

  long double s(const TSchalter& sch, long double x) {
    f.teilbaum_werte(x, sch.knoten, w);
    return schalter_s(f, sch, w);
  }

  // The two neighbouring long doubles around the change of sign of s in (a, b): the last x on
  // a's side is returned, so nextafter of it lies on b's side.
  long double nullstelle(const TSchalter& sch, long double a, long double b, long double sa) {
    for (int i = 0; i < 200; ++i) {
      const long double m = a + (b - a) / 2;
      // Rounding has put the midpoint on an end, so a and b are neighbours and cannot be split
      // further. The limit of 200 steps matters for roots very close to 0, where representable
      // values lie ever denser.
      if (m <= a || m >= b) break;
      const long double sm = s(sch, m);
      if (sm == 0) return m;
      if ((sm < 0) == (sa < 0)) {
        a = m;
        sa = sm;
      } else {
        b = m;
      }
    }
    return a;
  }

  // The x in (a, b) where |s| is least, by golden section (s has a local minimum of |s| there).
  std::pair<long double, long double> minimum(const TSchalter& sch, long double a, long double b) {
    constexpr long double g = 0.381966011250105151795413165634361883L;
    long double c = a + g * (b - a), d = b - g * (b - a);
    long double fc = std::fabs(s(sch, c)), fd = std::fabs(s(sch, d));
    for (int i = 0; i < 90 && d > c; ++i) {
      if (fc <= fd) {
        b = d;
        d = c;
        fd = fc;
        c = a + g * (b - a);
        fc = std::fabs(s(sch, c));
      } else {
        a = c;
        c = d;
        fc = fd;
        d = b - g * (b - a);
        fd = std::fabs(s(sch, d));
      }
    }
    return fc <= fd ? std::pair{c, fc} : std::pair{d, fd};
  }

  // Where min or max changes from argument i to j in (a, b): the change of sign of a_i − a_j.
  long double wechsel(std::uint32_t knoten, std::uint32_t i, std::uint32_t j, long double a,
                      long double b) {
    const TFormelKnoten& k = f.knoten()[knoten];
    const auto d = [&](long double x) {
      f.teilbaum_werte(x, knoten, w);
      return w[f.kind(k, i)] - w[f.kind(k, j)];
    };
    long double da = d(a);
    for (int n = 0; n < 200; ++n) {
      const long double m = a + (b - a) / 2;
      if (m <= a || m >= b) break;
      const long double dm = d(m);
      if (dm == 0) return m;
      if ((dm < 0) == (da < 0)) {
        a = m;
        da = dm;
      } else {
        b = m;
      }
    }
    return a;
  }
};

}  // namespace

// The result holds either an error or the two sorted lists. Break points found in the margins
// beyond the band are kept too, whereas failures there are ignored.
TFormelImBand formel_im_band(const TFormel& f, long double von, long double bis) {
  TFormelImBand e;
  // Grid: 512 steps over the band and 64 beyond each end (a singularity just outside).
  constexpr int schritte_band = 512;
  constexpr int schritte_rand = 64;
  const long double h = (bis - von) / schritte_band;
  std::vector<long double> gitter;
  for (int i = -schritte_rand; i <= schritte_band + schritte_rand; ++i) {
    // Both ends are inserted exactly. Computed as von + 512 · h, the last point could round to
    // just above bis, and a failure there would then count as outside the band.
    gitter.push_back(i == 0 ? von : (i == schritte_band ? bis : von + i * h));
  }
  const std::vector<TSchalter> schalter = schalter_der_formel(f);
  std::vector<std::uint32_t> min_max;
  for (std::uint32_t i = 0; i < f.knoten().size(); ++i) {
    const TFormelOp op = f.knoten()[i].op;
    if (op == TFormelOp::min || op == TFormelOp::max) min_max.push_back(i);
  }

  TSuche suche{f, std::vector<long double>(f.knoten().size())};
  std::vector<long double> w;
  // NaN stands for "no previous value": the isfinite tests below then skip comparisons until real
  // values have been stored.
  std::vector<long double> s_vor(schalter.size(), nan_l), s_vorvor(schalter.size(), nan_l);
  std::vector<std::uint32_t> aktiv_vor(min_max.size(), 0);
  std::vector<long double> brueche, singulaer;
  // The first failure in the band: x, node, reason.
  std::optional<long double> fehler_x;
  TFormelFehler fehler;
  const auto fehlschlag = [&](long double x, std::uint32_t knoten, std::string grund) {
    // Keeps the failure with the smallest x, whatever the order of discovery; at equal x the first
    // report stays. For 1/x at a grid point 0, the reason from ursache wins over the pole found
    // right after it.
    if (x < von || x > bis || (fehler_x && *fehler_x <= x)) return;
    fehler_x = x;
    fehler = {f.knoten()[knoten].position, "bei x = " + formel_x_text(x) + ": " + grund};
  };
  bool voriger_endlich = false;
  for (std::size_t g = 0; g < gitter.size(); ++g) {
    const long double x = gitter[g];
    f.alle_werte(x, w);
    const std::optional<std::uint32_t> unendlich = erster_unendlicher(w);
    if (unendlich) {
      fehlschlag(x, *unendlich, ursache(f, *unendlich, w));
    }
    for (std::size_t k = 0; k < schalter.size(); ++k) {
      const TSchalter& sch = schalter[k];
      const long double s = schalter_s(f, sch, w);
      const long double vor = s_vor[k];
      if (std::isfinite(s) && std::isfinite(vor) && g > 0) {
        long double wurzel_x = nan_l;
        if (s == 0) {
          // Where s stays 0 over several grid points, only the first of them counts.
          if (vor != 0) wurzel_x = x;
        } else if ((s < 0) != (vor < 0) && vor != 0) {
          wurzel_x = suche.nullstelle(sch, gitter[g - 1], x, vor);
        } else if (sch.art != TSchalterArt::bruch && g > 1 && std::isfinite(s_vorvor[k]) &&
                   std::fabs(vor) < std::fabs(s_vorvor[k]) && std::fabs(vor) <= std::fabs(s) &&
                   (vor < 0) == (s < 0) && (s_vorvor[k] < 0) == (s < 0)) {
          // |s| has a local minimum near the previous point: does it reach 0 there?
          const auto [xm, sm] = suche.minimum(sch, gitter[g - 2], x);
          // The tolerance grows with the values at the ends of the interval but never drops below
          // 1e-18. With |s| of 4 and 9 there, a minimum up to 9e-18 counts as 0, while one of
          // 0.001 does not.
          const long double skala = std::max({std::fabs(s), std::fabs(s_vorvor[k]), 1.0L});
          if (sm <= 1e-18L * skala) wurzel_x = xm;
        }
        if (!std::isnan(wurzel_x)) {
          if (sch.art == TSchalterArt::pol) {
            fehlschlag(wurzel_x, sch.knoten, pol_grund(f.knoten()[sch.knoten].op));
          }
          brueche.push_back(wurzel_x);
          if (sch.art == TSchalterArt::wurzel) singulaer.push_back(wurzel_x);
        }
      }
      // Stored even when s is not finite, so no comparison reaches across a gap in the formula's
      // domain. The older value must be moved before s_vor is overwritten.
      s_vorvor[k] = vor;
      s_vor[k] = s;
    }
    // min and max: a kink where the argument taken changes.
    if (!unendlich) {
      for (std::size_t m = 0; m < min_max.size(); ++m) {
        const TFormelKnoten& k = f.knoten()[min_max[m]];
        const std::uint32_t aktiv = aktives_argument(f, k, w);
        if (g > 0 && voriger_endlich && aktiv != aktiv_vor[m]) {
          brueche.push_back(suche.wechsel(min_max[m], aktiv_vor[m], aktiv, gitter[g - 1], x));
        }
        aktiv_vor[m] = aktiv;
      }
    }
    voriger_endlich = !unendlich;
    // Checked during the scan, so a wildly oscillating formula stops early. The count includes the
    // margins and duplicates, and this error takes precedence over a failure already found.
    // Position 0 is used because no single node is to blame.
    if (brueche.size() > formel_bruchstellen_max) {
      e.fehler = TFormelFehler{0, "zu viele Knicke oder Sprünge im ausgesteuerten Bereich"};
      return e;
    }
  }
  if (fehler_x) {
    e.fehler = fehler;
    e.fehler_x = fehler_x;
    return e;
  }
  std::sort(brueche.begin(), brueche.end());
  // Removes exact duplicates, which arise when several nodes watch the same quantity, as in abs(x)
  // + sign(x). std::unique compares neighbours only, so the sort has to come first.
  brueche.erase(std::unique(brueche.begin(), brueche.end()), brueche.end());
  // A root or fractional power whose argument reaches 0 at a kink of it (sqrt(abs(x)),
  // abs(x)^1.5) does so without the least of |s| being found above: the break point is
  // singular when the argument vanishes there.
  for (const TSchalter& sch : schalter) {
    if (sch.art != TSchalterArt::wurzel) continue;
    for (long double x : brueche) {
      // A tolerance is needed because a break point may be only the closest representable
      // neighbour of the true zero. Points already listed can be added again here, which the later
      // sort and unique clean up.
      if (std::fabs(suche.s(sch, x)) <= 1e-15L) singulaer.push_back(x);
    }
  }
  // Moved out only now, because the loop above still reads the list.
  e.bruchstellen = std::move(brueche);
  std::sort(singulaer.begin(), singulaer.end());
  singulaer.erase(std::unique(singulaer.begin(), singulaer.end()), singulaer.end());
  e.singulaer = std::move(singulaer);
  return e;
}

TKennlinie formel_kennlinie(std::shared_ptr<const TFormel> formel,
                            std::vector<long double> bruchstellen,
                            std::vector<long double> singulaer) {
  TKennlinie k;
  // The function shares ownership of the formula, which keeps it alive, and holds its own buffer
  // so that repeated calls need not allocate anew. Since a call writes to that buffer, calls on
  // the same function object must not overlap.
  k.wert = [f = std::move(formel), w = std::vector<long double>()](long double x) mutable {
    f->alle_werte(x, w);
    return w.back();
  };
  k.bruchstellen = std::move(bruchstellen);
  k.singulaer = std::move(singulaer);
  return k;
}

std::string formel_x_text(long double x) {
  // Works in whole millionths, which rounds to six decimals: 1.05 becomes 1050000, then "1" and
  // "50000", padded to "050000" and trimmed to "05", giving "1,05".
  const long double r = nearbyintl(x * 1e6L);
  // The bound keeps the cast to long long below in range. It also means that a finite x beyond
  // 1e11 in size is shown as infinite.
  if (!std::isfinite(r) || std::fabs(r) > 1e17L) return x > 0 ? "∞" : "−∞";
  long long m = static_cast<long long>(r);
  // The sign comes from the rounded number, so −0.0000001 prints as "0" and not as "−0".
  std::string t = m < 0 ? "−" : "";
  m = m < 0 ? -m : m;
  t += std::to_string(m / 1000000);
  std::string nachkomma = std::to_string(m % 1000000);
  // Restores the leading zeros lost in the conversion; without them 1.05 would read as 1,5.
  nachkomma.insert(0, 6 - nachkomma.size(), '0');
  while (!nachkomma.empty() && nachkomma.back() == '0') nachkomma.pop_back();
  if (!nachkomma.empty()) t += "," + nachkomma;
  return t;
}

}  // namespace fk
