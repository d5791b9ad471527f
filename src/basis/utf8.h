#pragma once

#include <string>

namespace fk {

// Appends the character `z` to `aus` in UTF-8 (one to four bytes).
inline void utf8_anhaengen(std::string& aus, char32_t z) {
  if (z < 0x80) {
    aus += static_cast<char>(z);
  } else if (z < 0x800) {
    aus += static_cast<char>(0xC0 | (z >> 6));
    aus += static_cast<char>(0x80 | (z & 0x3F));
  } else if (z < 0x10000) {
    aus += static_cast<char>(0xE0 | (z >> 12));
    aus += static_cast<char>(0x80 | ((z >> 6) & 0x3F));
    aus += static_cast<char>(0x80 | (z & 0x3F));
  } else {
    aus += static_cast<char>(0xF0 | (z >> 18));
    aus += static_cast<char>(0x80 | ((z >> 12) & 0x3F));
    aus += static_cast<char>(0x80 | ((z >> 6) & 0x3F));
    aus += static_cast<char>(0x80 | (z & 0x3F));
  }
}

}  // namespace fk
