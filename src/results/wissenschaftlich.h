#pragma once

#include <string>
#include <version>

namespace fk {

// A long double in scientific notation as printf's "%.*Le" writes it in the C locale, with
// `nachkomma` digits after the point: "-2.12206590789193781e-01". The digits are the exact
// binary value rounded to nearest, ties to even; the point is a point whatever the locale.
std::string wissenschaftlich(long double wert, int nachkomma);

// The two ways to the same text. std::to_chars where the standard library has it for long
// double; the C library's printf where it has not (the WebAssembly build), its decimal point
// replaced by a point.
#if defined(__cpp_lib_to_chars)
std::string wissenschaftlich_to_chars(long double wert, int nachkomma);
#endif
std::string wissenschaftlich_printf(long double wert, int nachkomma);

}  // namespace fk
