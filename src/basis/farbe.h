/*
 * Defines named colour constants, inline so that the including files share one object for each.
 */
#pragma once

#include <cstdint>

namespace fk {

// A colour as 0xRRGGBB.
using TColor = std::uint32_t;

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clFuchsia = 0xFF00FF;
inline constexpr TColor clSilver = 0xC0C0C0;
inline constexpr TColor clGray = 0x808080;
// Full green plus full blue, with the red byte zero.
inline constexpr TColor clAqua = 0x00FFFF;
inline constexpr TColor clBlue = 0x0000FF;
inline constexpr TColor clYellow = 0xFFFF00;
inline constexpr TColor clRed = 0xFF0000;

}  // namespace fk
