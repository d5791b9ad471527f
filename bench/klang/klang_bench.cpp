// The sound of the output: summing 2 s of PCM from the coefficients, as a click on "Ausgang
// anhören" does after the analysis.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <numbers>
#include <vector>

#include "ausgabe/analyse_ausgabe.h"
#include "klang/klang.h"

namespace {

double kleinster(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

// range(0): f0 in mHz; 0 stands for 100π Hz, a fundamental that never repeats exactly.
void BM_Klang(benchmark::State& state) {
  const fk::TAnalyseErgebnis e = fk::analyse_ausfuehren(15, fk::Eingang::sinus, false);
  const long double f0 =
      state.range(0) == 0 ? 100 * std::numbers::pi_v<long double> : state.range(0) / 1000.0L;
  const fk::TKlangParameter p{f0, 2.0L};
  for (auto _ : state) {
    const std::vector<std::int16_t> pcm =
        fk::klang_aus_koeffizienten(e.tabellen.a, e.tabellen.b, p);
    benchmark::DoNotOptimize(pcm.data());
  }
}
BENCHMARK(BM_Klang)
    ->ArgName("f0_mHz")
    ->Arg(220000)  // the window's sound: repeats after 2205 samples, 90 orders
    ->Arg(20000)   // 200 orders, repeats after 2205 samples
    ->Arg(220250)  // two decimals: repeats after 17640 samples
    ->Arg(0)       // summed sample by sample, 63 orders
    ->ComputeStatistics("min", kleinster)
    ->Unit(benchmark::kMillisecond);

}  // namespace
