/*
 * Cuts UTF-8 formula text into tokens, one per call of weiter, which skips blanks and then tries a
 * number, a name and an operator in that order. It keeps two offsets that must advance together:
 * b_ in bytes for slicing the text and z_ in characters for the positions in messages. Token texts
 * are views into the formula, apart from the end token's fixed word, so the formula must outlive
 * them.
 */
#include "analysis/formel_zeichen.h"

#include <optional>

#include "analysis/dezimal.h"
#include "basis/sichtbar.h"

namespace fk {

namespace {

bool ist_ziffer(char c) { return c >= '0' && c <= '9'; }
bool ist_buchstabe(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }

}  // namespace

// Needs i < t.size(). The lead byte gives the length and the top bits, and each following byte
// adds six: E2 88 92 goes from 2 through 0x88 to 0x2212.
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
  if (i + n > t.size()) return {0xFFFD, 1};
  for (std::size_t k = 1; k < n; ++k) {
    const auto f = static_cast<unsigned char>(t[i + k]);
    // Only the lead byte is given up, so a valid character right after a broken sequence is still
    // recognised.
    if ((f & 0xC0) != 0x80) return {0xFFFD, 1};
    w = (w << 6) | (f & 0x3F);
  }
  return {w, n};
}

std::string in_anfuehrung(std::string_view t) { return "„" + sichtbar(t) + "“"; }

bool TFormelZerleger::weiter(TToken& tok, TFormelFehler& fehler) {
  while (b_ < t_.size()) {
    const TZeichen z = zeichen_bei(t_, b_);
    if (!ist_leerraum(z.wert)) break;
    b_ += z.bytes;
    ++z_;
  }
  tok = {};
  tok.position = z_;
  // Further calls at the end return the end token again.
  if (b_ >= t_.size()) {
    tok.art = TTokenArt::ende;
    tok.text = "Ende";
    return true;
  }
  const std::size_t anfang = b_;
  const char c = t_[b_];
  // The byte count is a parameter because the typeset minus takes three bytes but moves z_ by one
  // character.
  const auto einzeln = [&](TTokenArt art, std::size_t bytes = 1) {
    tok.art = art;
    tok.text = t_.substr(anfang, bytes);
    b_ += bytes;
    ++z_;
    return true;
  };
  const auto doppelt = [&](TTokenArt art) {
    tok.art = art;
    tok.text = t_.substr(anfang, 2);
    b_ += 2;
    z_ += 2;
    return true;
  };
  const bool ziffer_folgt = b_ + 1 < t_.size() && ist_ziffer(t_[b_ + 1]);
  // A separator begins a number only if a digit follows, so ",5" is a number while a lone comma
  // falls through to the error below.
  if (ist_ziffer(c) || ((c == '.' || c == ',') && ziffer_folgt)) return zahl(tok, fehler);
  if (ist_buchstabe(c)) {
    // Digits may follow the first letter, so "x2" is one name, not x followed by 2.
    while (b_ < t_.size() && (ist_buchstabe(t_[b_]) || ist_ziffer(t_[b_]))) {
      ++b_;
      ++z_;
    }
    tok.art = TTokenArt::name;
    tok.text = t_.substr(anfang, b_ - anfang);
    return true;
  }
  const bool gleich_folgt = b_ + 1 < t_.size() && t_[b_ + 1] == '=';
  switch (c) {
    case '+':
      return einzeln(TTokenArt::plus);
    case '-':
      return einzeln(TTokenArt::minus);
    case '*':
      return einzeln(TTokenArt::mal);
    case '/':
      return einzeln(TTokenArt::durch);
    case '^':
      return einzeln(TTokenArt::hoch);
    case '(':
      return einzeln(TTokenArt::auf);
    case ')':
      return einzeln(TTokenArt::zu);
    case ';':
      return einzeln(TTokenArt::semikolon);
    case '<':
      return gleich_folgt ? doppelt(TTokenArt::kleiner_gleich) : einzeln(TTokenArt::kleiner);
    case '>':
      return gleich_folgt ? doppelt(TTokenArt::groesser_gleich) : einzeln(TTokenArt::groesser);
    default:
      break;
  }
  const TZeichen z = zeichen_bei(t_, b_);
  if (z.wert == typografisches_minus)
    return einzeln(TTokenArt::minus, z.bytes);  // the typeset minus sign
  // A U+FFFD really present in the text is three bytes long; the length of 1 marks a decoding
  // failure.
  if (z.wert == 0xFFFD && z.bytes == 1) {
    fehler = {z_, "ungültiges Byte in der Formel (kein UTF-8)"};
  } else if (c == ',' || c == '.') {
    fehler = {z_, in_anfuehrung(t_.substr(b_, 1)) + " ohne Ziffer (Argumente mit „;“ trennen)"};
  } else {
    fehler = {z_, "unerlaubtes Zeichen " + in_anfuehrung(t_.substr(b_, z.bytes))};
  }
  return false;
}

bool TFormelZerleger::zahl(TToken& tok, TFormelFehler& fehler) {
  const std::size_t anfang = b_;
  const std::size_t z_anfang = z_;
  int trenner = 0;
  // Takes surplus separators too, so that "2.5.1" is reported whole.
  while (b_ < t_.size() && (ist_ziffer(t_[b_]) || t_[b_] == '.' || t_[b_] == ',')) {
    if (!ist_ziffer(t_[b_])) ++trenner;
    ++b_;
    ++z_;
  }
  // The exponent is taken only when digits follow, and i probes ahead without moving b_. "2e3" is
  // 2000, while "2e" yields the number 2 and leaves e as a name.
  if (b_ < t_.size() && (t_[b_] == 'e' || t_[b_] == 'E')) {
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
  tok.text = t_.substr(anfang, b_ - anfang);
  tok.position = z_anfang;
  // "max(1, 2)" stops here at "1,", hence the hint about semicolons; "1,2" without the blank is
  // one decimal number.
  if (trenner > 1 || tok.text.back() == '.' || tok.text.back() == ',') {
    fehler = {z_anfang, "fehlerhafte Zahl " + in_anfuehrung(tok.text) +
                            (tok.text.back() == ',' ? " (Argumente mit „;“ trennen)" : "")};
    return false;
  }
  const std::optional<long double> w = dezimal_wert(tok.text);
  if (!w) {
    fehler = {z_anfang, "Zahl zu groß " + in_anfuehrung(tok.text)};
    return false;
  }
  tok.art = TTokenArt::zahl;
  tok.zahl = *w;
  return true;
}

}  // namespace fk
