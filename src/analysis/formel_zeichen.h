#pragma once

// The formula's characters and tokens. The text is UTF-8 and positions count characters (not
// bytes); a byte that does not begin a valid sequence counts as one character of its own. The
// reader takes the tokens one at a time from TFormelZerleger.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "analysis/formel.h"

namespace fk {

struct TZeichen {
  char32_t wert = 0;  // U+FFFD for a byte that begins no valid sequence
  std::size_t bytes = 1;
};

// The character that begins at byte i of t.
TZeichen zeichen_bei(std::string_view t, std::size_t i);

// A blank between tokens or around a table's numbers: space, tab, line ends, and the Unicode
// spaces a word processor or a spreadsheet writes (no-break, thin, narrow no-break, figure …).
constexpr bool ist_leerraum(char32_t z) {
  return z == ' ' || z == '\t' || z == '\n' || z == '\r' || z == 0xA0 ||
         (z >= 0x2000 && z <= 0x200A) || z == 0x202F || z == 0x205F || z == 0x3000;
}

// The typeset minus sign, read as '-'.
constexpr char32_t typografisches_minus = 0x2212;

// „t“, invisible characters made visible, as the messages quote a piece of the formula.
std::string in_anfuehrung(std::string_view t);

enum class TTokenArt : std::uint8_t {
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
  TTokenArt art = TTokenArt::ende;
  std::size_t position = 0;  // characters
  std::string_view text;     // "Ende" for the end
  long double zahl = 0;      // the value of a number
};

class TFormelZerleger {
 public:
  explicit TFormelZerleger(std::string_view text) : t_(text) {}

  // The next token into `tok`; false with the reason in `fehler` on a stray character or a
  // malformed number.
  bool weiter(TToken& tok, TFormelFehler& fehler);

 private:
  // digits [separator digits] [e|E [sign] digits]; a second separator makes it malformed.
  bool zahl(TToken& tok, TFormelFehler& fehler);

  std::string_view t_;
  std::size_t b_ = 0;  // byte
  std::size_t z_ = 0;  // character
};

}  // namespace fk
