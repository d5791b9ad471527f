#pragma once

#include <array>
#include <cstdint>

namespace fk {

// Sampling intervals per period of the input; the phase grid has 289 points.
inline constexpr int n_abtast_max = 288;
// Orders of the coefficient arrays; 201 only receives the last term of the odd series.
inline constexpr int n_ordnung_max = 200;

// The input signal: item 0 of the phase selector is the sine, any other item the cosine.
enum class Eingang { sinus, kosinus };
inline Eingang eingang_aus_index(int item_index) {
  return item_index == 0 ? Eingang::sinus : Eingang::kosinus;
}

// Series convention: y(φ) = a[0] + Σ (a[n]·cos nφ + b[n]·sin nφ), n = 1..200.
struct TAnalyseTabellen {
  std::array<long double, n_abtast_max + 1> phi{};
  std::array<long double, n_abtast_max + 1> y_abtast{};
  std::array<long double, n_ordnung_max + 2> a{};
  std::array<long double, n_ordnung_max + 2> b{};  // b[0] is never used
};

struct TKennwerte {
  long double effektivwert = 0;
  long double klirrfaktor = 0;  // a fraction: 0.25 means 25 %
};

// phi[k] := k·2π/n_abtast for k = 0..n_abtast; y_abtast, a[0..200] and b[1..200] := 0.
// a[201] and b[201] keep their value. n_abtast outside 1..288 is taken as the nearest of these.
void tabellen_zuruecksetzen(TAnalyseTabellen& t, int n_abtast);

// Phase of sample k: (k·π)/144, bit for bit the same value as phi[k].
long double abtast_phase(int k);

// Input at sample k: sin or cos of abtast_phase(k).
long double eingang_abtastwert(Eingang eingang, int k);

// Output at sample k: kurven_wert(kurve_nr, eingang_abtastwert(eingang, k)).
long double ausgang_abtastwert(std::uint8_t kurve_nr, Eingang eingang, int k);

// Stores the 289 output samples y_abtast[0..288], as the output time diagram does.
void ausgang_abtasten(TAnalyseTabellen& t, std::uint8_t kurve_nr, Eingang eingang);

}  // namespace fk
