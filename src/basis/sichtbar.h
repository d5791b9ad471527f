#pragma once

#include <string>
#include <string_view>

namespace fk {

// Characters that show as nothing or as a plain blank, or that turn the direction of the text
// around them: a message names them instead of printing them raw.
constexpr bool unsichtbares_zeichen(char32_t z) {
  return z == 0xA0 || z == 0xAD || z == 0x34F || z == 0x61C || z == 0x115F || z == 0x1160 ||
         z == 0x17B4 || z == 0x17B5 || z == 0x180E || (z >= 0x2000 && z <= 0x200F) ||
         (z >= 0x2028 && z <= 0x202F) || (z >= 0x205F && z <= 0x206F) || z == 0x3000 ||
         z == 0x3164 || z == 0xFEFF || z == 0xFFA0 || (z >= 0xFFF9 && z <= 0xFFFB) ||
         (z >= 0xE0000 && z <= 0xE007F);
}

// A text from outside (an argument, a file name, a formula) made safe to show on a terminal or
// in a box: control characters (below 0x20, 0x7F, and U+0080 … U+009F) are written as C
// escapes ("\n", "\t", "\x1b", "\u009b"), characters that show as nothing or a blank or that
// turn the text's direction likewise ("\u00a0", "\u200b", "\u202e"); everything else stays as
// it is.
inline std::string sichtbar(std::string_view text) {
  static constexpr char hex[] = "0123456789abcdef";
  const auto code = [&](std::string& aus, char32_t z) {
    aus += z > 0xFFFF ? "\\U" : "\\u";
    for (int stelle = z > 0xFFFF ? 28 : 12; stelle >= 0; stelle -= 4)
      aus += hex[(z >> stelle) & 0xF];
  };
  std::string aus;
  aus.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0xC2 && c <= 0xF4) {
      // One UTF-8 sequence: named when it is a C1 control or an invisible character.
      const std::size_t n = c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
      char32_t z = c & (n == 2 ? 0x1F : n == 3 ? 0x0F : 0x07);
      bool gut = i + n <= text.size();
      for (std::size_t k = 1; gut && k < n; ++k) {
        const auto f = static_cast<unsigned char>(text[i + k]);
        gut = (f & 0xC0) == 0x80;
        z = (z << 6) | (f & 0x3F);
      }
      if (gut && ((z >= 0x80 && z <= 0x9F) || unsichtbares_zeichen(z))) {
        code(aus, z);
        i += n - 1;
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
