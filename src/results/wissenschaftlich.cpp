/*
 * Writes a long double in scientific notation with a point whatever the locale, through
 * std::to_chars where the library's feature macro is defined, otherwise through snprintf with the
 * separator replaced.
 */
#include "results/wissenschaftlich.h"

#include <charconv>
#include <cstdio>
#include <string_view>

namespace fk {

#if defined(__cpp_lib_to_chars)
std::string wissenschaftlich_to_chars(long double wert, int nachkomma) {
  char puffer[128];
  const auto r =
      std::to_chars(puffer, puffer + sizeof puffer, wert, std::chars_format::scientific, nachkomma);
  // to_chars writes no terminating zero, so the end comes from r.ptr.
  return std::string(puffer, r.ptr);
}
#endif

std::string wissenschaftlich_printf(long double wert, int nachkomma) {
  char puffer[128];
  const int n = std::snprintf(puffer, sizeof puffer, "%.*Le", nachkomma, wert);
  // A negative count means snprintf failed; the view is then empty and the index checks below skip
  // it.
  const std::string_view roh(puffer, n > 0 ? static_cast<std::size_t>(n) : 0);
  // Sign, first digit, then whatever the locale uses as decimal point up to the digits.
  std::string text;
  std::size_t i = 0;
  if (i < roh.size() && roh[i] == '-') {
    text.push_back(roh[i++]);
  }
  if (i < roh.size()) {
    text.push_back(roh[i++]);
  }
  if (nachkomma > 0) {
    text.push_back('.');
    // Skips a separator of any length: "2,50e+00" becomes "2.50e+00".
    while (i < roh.size() && (roh[i] < '0' || roh[i] > '9')) {
      ++i;
    }
  }
  text.append(roh.substr(i));
  return text;
}

std::string wissenschaftlich(long double wert, int nachkomma) {
#if defined(__cpp_lib_to_chars)
  return wissenschaftlich_to_chars(wert, nachkomma);
#else
  return wissenschaftlich_printf(wert, nachkomma);
#endif
}

}  // namespace fk
