#pragma once

#include <string>
#include <string_view>

namespace fk {

// A text from outside (an argument, a file name) made safe to show on a terminal or in a
// box: control characters (below 0x20, 0x7F, and U+0080 … U+009F in UTF-8) are written as
// C escapes ("\n", "\t", "\x1b", "\u009b"); everything else stays as it is.
inline std::string sichtbar(std::string_view text) {
  static constexpr char hex[] = "0123456789abcdef";
  std::string aus;
  aus.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == 0xC2 && i + 1 < text.size()) {
      const auto folge = static_cast<unsigned char>(text[i + 1]);
      if (folge >= 0x80 && folge <= 0x9F) {
        aus += "\\u00";
        aus += hex[folge >> 4];
        aus += hex[folge & 0xF];
        ++i;
        continue;
      }
    }
    if (c >= 0x20 && c != 0x7F) {
      aus += static_cast<char>(c);
    } else if (c == '\n') {
      aus += "\\n";
    } else if (c == '\t') {
      aus += "\\t";
    } else if (c == '\r') {
      aus += "\\r";
    } else {
      aus += "\\x";
      aus += hex[c >> 4];
      aus += hex[c & 0xF];
    }
  }
  return aus;
}

}  // namespace fk
