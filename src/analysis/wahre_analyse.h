#pragma once

// The true output of a driven characteristic: i(φ) = f(B + A·sin φ) or f(B + A·cos φ).
//
// With the cosine input the output is even in φ, so its series is a pure cosine series whose
// coefficients are c_n = (2/π)·∫₀^π f(B + A·cos θ)·cos nθ dθ (c_0 with 1/π); the sine input is
// the same output a quarter period later: a[n] = c_n·cos(nπ/2), b[n] = c_n·sin(nπ/2). [0, π] is
// cut where B + A·cos θ crosses a break point of f, each smooth piece is integrated by
// Gauss–Legendre, and DC, RMS, the distortion factor and the powers come from integrals of the
// same nodes (i, i², the residual after the fundamental, the part of i orthogonal to u).

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "analysis/aussteuerung.h"
#include "analysis/kennlinie.h"
#include "model/tabellen.h"

namespace fk {

// Nodes and weights of the n-point Gauss–Legendre rule on [−1, 1].
struct TGaussRegel {
  std::vector<long double> knoten;
  std::vector<long double> gewichte;
};

// The rules the analysis has needed so far, each computed once (Newton's method on the Legendre
// polynomial, in long double). The caller owns it and passes it to every analysis.
class TGaussVorrat {
 public:
  const TGaussRegel& regel(int punkte);

 private:
  std::map<int, TGaussRegel> regeln_;
};

// Nodes on a piece of length L: ⌈faktor·200·L/π⌉ + zuschlag, rounded up to a multiple of 8
// (so few distinct rules are made). 200·L/π follows the highest order's oscillations; the
// margin brings the rule to round-off. Tests raise both to check convergence.
struct TQuadraturFeinheit {
  long double faktor = 1;
  int zuschlag = 24;
};

// The work of a node of the analysis beside the curve's value (its θ, x and sine, its share of
// the probes and of the 200 orders' sums), in units of formel_aufwand: with the curve's own
// work per node (TKennlinie::aufwand) it bounds a formula's plan by formel_aufwand_max.
inline constexpr std::uint64_t knoten_aufwand = 100;

// Powers in the u/i reading: u is the driven input in V (its DC included), i the output in A.
struct TWahreLeistungen {
  long double U = 0;                  // RMS of u: √(B² + A²/2)
  long double S = 0;                  // apparent power U·I in VA
  long double P = 0;                  // active power, the mean of u·i, in W
  long double Q = 0;                  // √(S² − P²) in var
  std::optional<long double> lambda;  // P/S; empty when no current flows (S = 0)
  long double Q1 = 0;  // the fundamentals' reactive power U1·I1·sin φ1 (0 on a static curve)
  long double D = 0;   // distortion power √(S² − P² − Q1²)
};

struct TWahreAnalyse {
  // Series convention of the analysis tables: i = a[0] + Σ a[n]·cos nφ + b[n]·sin nφ.
  // b[0] is 0. Magnitudes below 1e-17 of the output's peak (round-off) are exactly 0.
  std::array<long double, n_ordnung_max + 1> a{};
  std::array<long double, n_ordnung_max + 1> b{};
  long double gleichwert = 0;    // DC, the mean of i (= a[0])
  long double effektivwert = 0;  // RMS of i, from ∫ i²
  // Harmonics (all, not only up to 200) against the whole alternating part; 0 without one.
  long double klirrfaktor = 0;
  // Harmonics 2..200 of the series against the fundamental; empty without a fundamental.
  std::optional<long double> thd;
  TWahreLeistungen leistungen;
  int knoten = 0;  // nodes the quadrature used
};

// The true output's analysis for a valid drive; empty for a drive aussteuerung_pruefen refuses
// and where the curve changes too fast to be integrated exactly (zu_schnell_bei).
// An end of the band within aussteuerung_toleranz of a break point touches it (is not split).
std::optional<TWahreAnalyse> wahre_analyse(const TKennlinie& kennlinie, Eingang eingang,
                                           const TAussteuerung& aussteuerung, TGaussVorrat& vorrat,
                                           TQuadraturFeinheit feinheit = {});

// Each piece of [0, π] between break points is integrated with its own rule when that agrees
// with the rules on two parts of it, cut at √2 − 1 of its length (∫i, ∫i², ∫i·cos kθ for
// k = 1, 199, 200); otherwise the parts are judged in turn. Where a piece cannot be divided further
// (θ no longer resolves it, or the nodes run out) the curve changes too fast for the analysis:
// wahre_analyse is empty, and this gives the x at that place (empty when every piece was resolved).
// An own formula's nodes are bounded by its work (TKennlinie::aufwand, formel_aufwand_max):
// where that ran out first, `zu_aufwendig` is set. `vorab` is work already spent on the same
// check (the search of the band), counted against the same allowance.
std::optional<long double> zu_schnell_bei(const TKennlinie& kennlinie,
                                          const TAussteuerung& aussteuerung, TGaussVorrat& vorrat,
                                          bool* zu_aufwendig = nullptr, std::uint64_t vorab = 0);

// The θ in [0, π] at which B + A·cos θ equals x, for x within the band [B − A, B + A]; exact
// near the band's ends (half-angle forms on the distances from them).
long double kreuzungswinkel(long double x, const TAussteuerung& s);

// (1/π)·∫₀^π (i − p − q·cos θ − r·u)² dθ with u = B + A·cos θ, for the p, q, r asked.
using TMittelQuadrat = std::function<long double(long double p, long double q, long double r)>;

// The results from the unrounded Chebyshev coefficients c_n of f(B + A·cos θ) (c_0 the mean)
// and the output's mean squares, however they were integrated; `spitze` is the largest |i|,
// the scale of what counts as round-off. `knoten` is left 0.
TWahreAnalyse analyse_aus_reihe(std::array<long double, n_ordnung_max + 1> c, long double spitze,
                                Eingang eingang, const TAussteuerung& aussteuerung,
                                const TMittelQuadrat& mittel_quadrat);

}  // namespace fk
