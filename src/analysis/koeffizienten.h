#pragma once

#include <cstdint>

#include "model/tabellen.h"

namespace fk {

// Coefficients of magnitude strictly below this are set to exactly zero.
inline constexpr long double null_schwelle = 1e-12L;

// Adds to a[0..200] and b[1..200] the exact Fourier integrals of the straight segment through
// (phi[i], y_abtast[i]) and (phi[j], y_abtast[j]), then cleans up (a[0] included). On the
// uniform grid the sines and cosines of n·phi are those of the exact angles (n·k mod 288)·π/144.
void segment_integrieren(TAnalyseTabellen& t, int i, int j);

// The analysis run: closed form, cleanup, numeric integration of the samples for curves
// 9 and 15, RMS value and distortion factor from the coefficients where the closed form
// leaves them to this stage.
TKennwerte koeffizienten_berechnen(TAnalyseTabellen& t, std::uint8_t kurve_nr, Eingang eingang,
                                   int n_abtast);

}  // namespace fk
