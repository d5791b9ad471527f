/*
 * Turns typed drive values into whole hundredths and hands out the permitted limits in the same
 * unit. Both readers strip outer blanks and one leading sign before they scan the digits, and take
 * a point or a comma as the decimal separator. The strict reader needs at least one digit, while
 * the lenient one also accepts text that is still being typed. Neither compares the number with
 * the limits.
 */
#include "app/aussteuerungs_eingabe.h"

#include "analysis/aussteuerung.h"
#include "analysis/formel_zeichen.h"

namespace fk {

// The limits exist as integers and as long double; if one is changed without the other, the build
// stops here.
static_assert(amplitude_min_hundertstel == 5 && amplitude_min == 0.05L);
static_assert(amplitude_max_hundertstel == 100 && amplitude_max == 1);
static_assert(offset_max_hundertstel == 95 && offset_max == 0.95L);

namespace {

constexpr std::string_view minus_zeichen = "\u2212";
constexpr int betrag_max = 1000000;

bool ist_ziffer(char c) { return c >= '0' && c <= '9'; }

// Blanks around the number taken off, the Unicode spaces as the formula's reader knows them.
std::string_view ohne_leerraum(std::string_view t) {
  while (!t.empty()) {
    const TZeichen z = zeichen_bei(t, 0);
    if (!ist_leerraum(z.wert)) break;
    t.remove_prefix(z.bytes);
  }
  while (!t.empty()) {
    // Steps back over UTF-8 continuation bytes to the start of the last character.
    std::size_t i = t.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(t[i]) & 0xC0) == 0x80) --i;
    const TZeichen z = zeichen_bei(t, i);
    // The decoded character must end exactly at the text's end, or remove_suffix would cut the
    // wrong bytes.
    if (!ist_leerraum(z.wert) || i + z.bytes != t.size()) break;
    t.remove_suffix(z.bytes);
  }
  return t;
}

// The sign taken off the front; true for a minus.
bool vorzeichen(std::string_view& t) {
  if (t.substr(0, minus_zeichen.size()) == minus_zeichen) {
    t.remove_prefix(minus_zeichen.size());
    return true;
  }
  if (!t.empty() && (t.front() == '-' || t.front() == '+')) {
    const bool minus = t.front() == '-';
    t.remove_prefix(1);
    return minus;
  }
  return false;
}

}  // namespace

std::string aussteuerungs_grenzen_json() {
  return "{\"a_min\":" + std::to_string(amplitude_min_hundertstel) +
         ",\"a_max\":" + std::to_string(amplitude_max_hundertstel) +
         ",\"b_max\":" + std::to_string(offset_max_hundertstel) + "}";
}

std::optional<int> hundertstel_lesen(std::string_view text) {
  std::string_view t = ohne_leerraum(text);
  const bool minus = vorzeichen(t);
  long long ganz = 0;   // the whole part, held at betrag_max
  int hundertstel = 0;  // the first two decimals
  int nachkomma = -1;   // decimals read; -1 before the separator
  bool ziffer = false;
  bool aufrunden = false;
  for (const char c : t) {
    if (c == '.' || c == ',') {
      // A second separator is refused, so "1.234,5" gives nothing, while "1,234" reads as 123
      // hundredths.
      if (nachkomma >= 0) return std::nullopt;
      nachkomma = 0;
      continue;
    }
    if (!ist_ziffer(c)) return std::nullopt;
    ziffer = true;
    const int d = c - '0';
    if (nachkomma < 0) {
      ganz = ganz >= betrag_max ? betrag_max : 10 * ganz + d;
    } else {
      if (nachkomma == 0) hundertstel += 10 * d;
      if (nachkomma == 1) hundertstel += d;
      // Half a hundredth or more rounds up, whatever follows.
      if (nachkomma == 2) aufrunden = d >= 5;
      ++nachkomma;
    }
  }
  if (!ziffer) return std::nullopt;
  // Rounding acts on the magnitude before the sign and may carry: "0,995" gives 99 + 1 = 100,
  // "-0,125" gives -13.
  long long wert = 100 * ganz + hundertstel + (aufrunden ? 1 : 0);
  if (wert > betrag_max) wert = betrag_max;
  return static_cast<int>(minus ? -wert : wert);
}

// True for "", "-" and "," too, which hundertstel_lesen refuses for want of a digit.
bool zahl_im_werden(std::string_view text) {
  std::string_view t = ohne_leerraum(text);
  vorzeichen(t);
  bool trenner = false;
  for (const char c : t) {
    if (c == '.' || c == ',') {
      if (trenner) return false;
      trenner = true;
    } else if (!ist_ziffer(c)) {
      return false;
    }
  }
  return true;
}

}  // namespace fk
