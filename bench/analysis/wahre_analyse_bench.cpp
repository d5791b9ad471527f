// The true output's analysis at a drive other than the program's own: 201 orders, DC, RMS,
// distortion factors and powers.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "analysis/wahre_analyse.h"

namespace {

// On a shared machine the fastest repetition shows the code, the mean also the neighbours.
double kleinster(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

// range(0) is the curve, range(1) the phase (0 sine, 1 cosine); the drive is 0.20 + 0.80·sin.
// The Gauss rules are made once and kept, as a program that analyses drag after drag would.
void BM_WahreAnalyse(benchmark::State& state) {
  const auto kurve = static_cast<std::uint8_t>(state.range(0));
  const fk::Eingang eingang = state.range(1) == 0 ? fk::Eingang::sinus : fk::Eingang::kosinus;
  const fk::TKennlinie kennlinie = fk::kennlinie_der_kurve(kurve);
  const fk::TAussteuerung aussteuerung{0.8L, 0.2L};
  fk::TGaussVorrat vorrat;
  for (auto _ : state) {
    auto w = fk::wahre_analyse(kennlinie, eingang, aussteuerung, vorrat);
    benchmark::DoNotOptimize(w);
  }
}
BENCHMARK(BM_WahreAnalyse)
    ->ArgNames({"kurve", "kosinus"})
    ->Args({15, 0})
    ->Args({7, 0})  // both kinks crossed: four pieces
    ->Args({7, 1})
    ->Args({8, 0})  // arcsine with the band's top at 1
    ->ComputeStatistics("min", kleinster)
    ->Unit(benchmark::kMillisecond);

// The first analysis of a fresh program: the Gauss rules are computed on the way.
void BM_WahreAnalyseErsteMal(benchmark::State& state) {
  const fk::TKennlinie kennlinie = fk::kennlinie_der_kurve(7);
  for (auto _ : state) {
    fk::TGaussVorrat vorrat;
    auto w = fk::wahre_analyse(kennlinie, fk::Eingang::sinus, {0.8L, 0.2L}, vorrat);
    benchmark::DoNotOptimize(w);
  }
}
BENCHMARK(BM_WahreAnalyseErsteMal)
    ->ComputeStatistics("min", kleinster)
    ->Unit(benchmark::kMillisecond);

}  // namespace
