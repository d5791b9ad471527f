#pragma once

#include <optional>

#include "analysis/leistungen.h"
#include "model/tabellen.h"

namespace fk {

// The split of the apparent power a textbook uses for a non-sinusoidal current:
// S² = P² + Q1² + D², with the power factor λ = P/S.
struct TLeistungsaufteilung {
  std::optional<long double> lambda;  // P/S; empty when no current flows (S = 0)
  long double Q1 = 0;                 // the fundamentals' reactive power U1·I1·sin φ1 in var
  long double D = 0;                  // distortion power √(S² − P² − Q1²) in var
};

// u = B + A·sin φ or B + A·cos φ drives i with the fundamental a1·cos φ + b1·sin φ; S, P and
// Q = √(S² − P²) as the analysis gives them. Q1 = (a_u·b1 − b_u·a1)/2 with u's fundamental
// a_u·cos φ + b_u·sin φ; D = √(Q² − Q1²) (0 where round-off makes Q1 the larger).
TLeistungsaufteilung leistungen_aufteilen(const TLeistungen& l, long double a1, long double b1,
                                          Eingang eingang, long double amplitude);

// λ = P/S for S > 0, kept within ±1: |P| <= S holds exactly, but the two are rounded apart (the
// driven straight line gave 1 + 2e-19).
long double leistungsfaktor(long double P, long double S);

// The distortion factor from the RMS value, the DC component and the fundamental a1, b1:
// √(H / (H + F)) with F = (a1² + b1²)/2 the fundamental's mean square and
// H = RMS² − DC² − F that of all harmonics (not only up to 200). A remainder H of round-off
// size (below 16 units in the last place of RMS²) counts as 0. Empty without a fundamental.
std::optional<long double> klirrfaktor_aus_kennwerten(long double effektivwert,
                                                      long double gleichanteil, long double a1,
                                                      long double b1);

}  // namespace fk
