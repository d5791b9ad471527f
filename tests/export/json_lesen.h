/*
 * Parses JSON text into a tree of JsonWert by recursive descent, so tests can look up the
 * exporter's values by name and index. json_lesen builds a JsonLeser and calls dokument(), which
 * reads one value and insists that nothing but white space follows. The reader moves a single
 * position i_ forward and never back; wert() calls itself for nested values. Numbers stay as text
 * until zahl converts them, so a test can look at either form.
 */
#pragma once

// A strict reader for the little JSON the exporter writes: objects, arrays, strings, numbers,
// true, false, null. Anything that is not valid JSON throws.

#include <cctype>
#include <charconv>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace fk::test {

// art decides which member counts: text for strings and numbers, elemente for lists, felder for
// objects. The tree owns copies of its strings and does not refer to the parsed text.
struct JsonWert {
  enum class Art { null, wahrheitswert, zahl, text, liste, objekt };
  Art art = Art::null;
  std::string text;  // the string's content, or a number's text as written
  std::vector<JsonWert> elemente;
  // A vector of pairs keeps the fields in file order; a lookup returns the first match.
  std::vector<std::pair<std::string, JsonWert>> felder;

  // Throws for a missing field, and also on a value that is no object, since felder is empty
  // there. Use hat() to test for absence. The reference lives as long as this value.
  const JsonWert& operator[](std::string_view name) const {
    for (const auto& [n, w] : felder) {
      if (n == name) {
        return w;
      }
    }
    throw std::out_of_range("no field " + std::string(name));
  }
  bool hat(std::string_view name) const {
    for (const auto& f : felder) {
      if (f.first == name) {
        return true;
      }
    }
    return false;
  }
};

class JsonLeser {
 public:
  explicit JsonLeser(std::string_view s) : s_(s) {}

  JsonWert dokument() {
    JsonWert w = wert();
    leer();
    if (i_ != s_.size()) {
      fehler("text after the value");
    }
    return w;
  }

 private:
  [[noreturn]] void fehler(const std::string& was) const {
    throw std::runtime_error("invalid JSON at " + std::to_string(i_) + ": " + was);
  }
  void leer() {
    while (i_ < s_.size() &&
           (s_[i_] == ' ' || s_[i_] == '\n' || s_[i_] == '\t' || s_[i_] == '\r')) {
      ++i_;
    }
  }
  bool ist(char c) const { return i_ < s_.size() && s_[i_] == c; }
  void erwarte(char c) {
    if (!ist(c)) {
      fehler(std::string("expected '") + c + "'");
    }
    ++i_;
  }
  bool ziffer() const { return i_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[i_])); }
  void ziffern() {
    if (!ziffer()) {
      fehler("digit expected");
    }
    while (ziffer()) {
      ++i_;
    }
  }
  // Matches a prefix only: "nullx" passes here, and the leftover x fails at the caller's next
  // check.
  bool wort(std::string_view w) {
    if (s_.substr(i_, w.size()) == w) {
      i_ += w.size();
      return true;
    }
    return false;
  }

  JsonWert wert() {
    leer();
    JsonWert w;
    if (ist('{')) {
      w.art = JsonWert::Art::objekt;
      ++i_;
      leer();
      if (ist('}')) {
        ++i_;
        return w;
      }
      for (;;) {
        leer();
        std::string name = zeichenkette();
        leer();
        erwarte(':');
        // The name is complete before wert() moves on through the text, so the evaluation order of
        // the two arguments does not matter.
        w.felder.emplace_back(std::move(name), wert());
        leer();
        if (!ist(',')) {
          break;
        }
        ++i_;
      }
      erwarte('}');
    } else if (ist('[')) {
      w.art = JsonWert::Art::liste;
      ++i_;
      leer();
      if (ist(']')) {
        ++i_;
        return w;
      }
      for (;;) {
        w.elemente.push_back(wert());
        leer();
        if (!ist(',')) {
          break;
        }
        ++i_;
      }
      erwarte(']');
    } else if (ist('"')) {
      w.art = JsonWert::Art::text;
      w.text = zeichenkette();
    } else if (wort("null")) {
      w.art = JsonWert::Art::null;
    } else if (wort("true") || wort("false")) {
      w.art = JsonWert::Art::wahrheitswert;
    } else {
      w.art = JsonWert::Art::zahl;
      const std::size_t anfang = i_;
      if (ist('-')) {
        ++i_;
      }
      // A leading 0 stands alone as the integer part: in "07" the number ends after 0 and the 7 is
      // then refused as unexpected text.
      if (ist('0')) {
        ++i_;
      } else {
        ziffern();
      }
      if (ist('.')) {
        ++i_;
        ziffern();
      }
      if (ist('e') || ist('E')) {
        ++i_;
        if (ist('+') || ist('-')) {
          ++i_;
        }
        ziffern();
      }
      w.text = std::string(s_.substr(anfang, i_ - anfang));
    }
    return w;
  }

  std::string zeichenkette() {
    erwarte('"');
    std::string t;
    while (!ist('"')) {
      // The cast keeps UTF-8 bytes from 0x80 up, such as those of Ä, from counting as negative and
      // so as control characters.
      if (i_ >= s_.size() || static_cast<unsigned char>(s_[i_]) < 0x20) {
        fehler("unterminated string or control character");
      }
      if (ist('\\')) {
        ++i_;
        if (i_ >= s_.size() ||
            std::string_view("\"\\/bfnrtu").find(s_[i_]) == std::string_view::npos) {
          fehler("bad escape");
        }
      }
      t.push_back(s_[i_++]);
    }
    ++i_;
    return t;
  }

  std::string_view s_;
  std::size_t i_ = 0;
};

inline JsonWert json_lesen(std::string_view s) { return JsonLeser(s).dokument(); }

// A number's value, its text read to the end as long double (21 digits read back exactly);
// anything that is not a number throws.
inline long double zahl(const JsonWert& w) {
  long double x = 0;
  const char* ende = w.text.data() + w.text.size();
  // The kind is tested first because a null has empty text, which from_chars would leave at its
  // end, and a panel string such as "0.8075" would convert without complaint.
  if (w.art != JsonWert::Art::zahl || std::from_chars(w.text.data(), ende, x).ptr != ende) {
    throw std::invalid_argument("not a number: \"" + w.text + "\"");
  }
  return x;
}

}  // namespace fk::test
