#pragma once

#include <string>

namespace fk {

// The three number formats of the results. Independent of the process locale: the decimal
// separator is always a point. Each first rounds the magnitude to 18 significant digits
// (ties to even), then cuts to the digits it shows, rounding half up with carry.

// Scientific, four significant digits, exponent of at least three digits: -2.122E-001.
std::string koeffizient_format(long double wert);

// The same with `stellen` significant digits (1 … 18): -2.1E-001, and 1 gives -2E-001.
std::string e_format(long double wert, int stellen);

// Fixed point, four decimals, field of 6: 0.5000, -0.2122, 48.3400.
std::string wert_format(long double wert);

// Fixed point, one decimal, right-aligned in a field of 5: "  0.5", " 48.3".
std::string prozent_format(long double wert);

}  // namespace fk
