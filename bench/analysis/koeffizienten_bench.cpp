// The analysis run behind the coefficient button, on the samples the redraw cycle stores.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "analysis/koeffizienten.h"

namespace {

// On a shared machine the fastest repetition shows the code, the mean also the neighbours.
double kleinster(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

fk::TAnalyseTabellen abgetastet(std::uint8_t kurve, fk::Eingang eingang) {
  fk::TAnalyseTabellen t;
  fk::tabellen_zuruecksetzen(t, fk::n_abtast_max);
  fk::ausgang_abtasten(t, kurve, eingang);
  return t;
}

// koeffizienten_berechnen as the button runs it; range(0) is the curve, range(1) the phase.
void BM_Analyse(benchmark::State& state) {
  const auto kurve = static_cast<std::uint8_t>(state.range(0));
  const fk::Eingang eingang = state.range(1) == 0 ? fk::Eingang::sinus : fk::Eingang::kosinus;
  fk::TAnalyseTabellen t = abgetastet(kurve, eingang);
  for (auto _ : state) {
    const fk::TKennwerte k = fk::koeffizienten_berechnen(t, kurve, eingang, fk::n_abtast_max);
    benchmark::DoNotOptimize(k);
    benchmark::DoNotOptimize(t.b[1]);
  }
}
BENCHMARK(BM_Analyse)
    ->ArgNames({"kurve", "kosinus"})
    ->Args({9, 0})
    ->Args({15, 1})
    ->Args({6, 0})  // closed form: the pulse series, 800 sines and cosines
    ->ComputeStatistics("min", kleinster)
    ->Unit(benchmark::kMillisecond);

// For comparison: the 288 segments one by one through segment_integrieren, which takes the
// sines and cosines of both ends from the table and stores every coefficient per segment.
void BM_SegmenteEinzeln(benchmark::State& state) {
  fk::TAnalyseTabellen t = abgetastet(9, fk::Eingang::sinus);
  for (auto _ : state) {
    for (int n = 0; n <= fk::n_ordnung_max; ++n) {
      t.a[n] = 0;
      t.b[n] = 0;
    }
    for (int i = 0; i < fk::n_abtast_max; ++i) {
      fk::segment_integrieren(t, i, i + 1);
    }
    benchmark::DoNotOptimize(t.b[1]);
  }
}
BENCHMARK(BM_SegmenteEinzeln)->ComputeStatistics("min", kleinster)->Unit(benchmark::kMillisecond);

}  // namespace
