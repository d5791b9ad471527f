#pragma once

#include <string_view>

namespace fk {

// The program's title: the window's caption and the page's title.
inline constexpr std::string_view titel_text =
    "    PROGRAMM    FORMKURVE     Lehrprogramm Elektrotechnik    Version 07.01    Stand 06.09.15";

}  // namespace fk
