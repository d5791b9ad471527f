#pragma once

// What the drive panel's controls take: its limits in hundredths, as the sliders count, and the
// numbers typed into its fields.

#include <optional>
#include <string>
#include <string_view>

namespace fk {

// A in 0.05 … 1, B in −0.95 … 0.95, in steps of 0.01 (the limits of analysis/aussteuerung.h).
inline constexpr int amplitude_min_hundertstel = 5;
inline constexpr int amplitude_max_hundertstel = 100;
inline constexpr int offset_max_hundertstel = 95;

// The limits as a JSON object for the page's sliders: {"a_min":5,"a_max":100,"b_max":95}.
std::string aussteuerungs_grenzen_json();

// A number typed into A's or B's field, in hundredths: a sign ("-", "+" or "−") and digits with
// one decimal point or comma, blanks around it allowed (the Unicode spaces too: "0,8", ".5",
// "−0.20", " 1 "). Rounded to the nearest hundredth, halves away from zero, from the digits
// themselves; beyond ±10 000 it is held there (far outside either limit). Empty for anything
// else. The same whatever the locale.
std::optional<int> hundertstel_lesen(std::string_view text);

// Whether `text` can still become a number as typed ("", "-", "0,"): the characters of one.
bool zahl_im_werden(std::string_view text);

}  // namespace fk
