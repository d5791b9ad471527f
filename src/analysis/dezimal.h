#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace fk {

// The value of an unsigned decimal number already checked for its form: digits with at most
// one decimal separator (a point or a comma), then optionally e or E, a sign and digits. The
// nearest long double for up to 19 significant digits and exponents within ±27 (one rounded
// operation on exact numbers); further digits are dropped, an error below one unit in the last
// place. Empty when the value is too large to be finite. Independent of the locale.
std::optional<long double> dezimal_wert(std::string_view ziffern);

// x as the messages show it: at most six decimals, the picture's decimal point, "−" as minus
// ("−0.333333").
std::string formel_x_text(long double x);

}  // namespace fk
