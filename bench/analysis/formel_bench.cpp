// A formula as the user types it: reading it and checking it on the driven band (break points,
// finiteness); and the true analysis of a formula with kinks and jumps, 201 orders.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "analysis/eigene_kennlinie.h"
#include "analysis/formel_band.h"
#include "analysis/tabellen_analyse.h"
#include "analysis/wahre_analyse.h"
#include "gemeinsam/schwere_formeln.h"

namespace {

double kleinster(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

// A formula of the full 500 characters: many terms, kinks and functions.
std::string lange_formel() {
  std::string f = "0,1*x";
  const char* teile[] = {"+0,01*tanh(3*x)", "-0,02*abs(x-0,3)", "+0,03*max(x;-0,2;0,1*x)",
                         "+0,01*(x>0,4)",   "+0,02*sin(2*x)^2", "-0,01*exp(-x^2)"};
  for (int i = 0; f.size() < 470; ++i) f += teile[i % 6];
  return f;
}

std::string formel_nr(std::int64_t nr) {
  switch (nr) {
    case 0:
      return "tanh(3*x)";
    case 1:
      return "max(x;0) + 0,3*abs(x-0,2) - 0,2*(x>0,5) + min(x;-0,4)";
    default:
      return lange_formel();
  }
}

// range(0): 0 smooth, 1 kinked and with a jump, 2 the 500 characters; band of 0.20 + 0.80·sin.
void BM_FormelPruefen(benchmark::State& state) {
  const std::string text = formel_nr(state.range(0));
  for (auto _ : state) {
    fk::TFormelFehler fehler;
    const std::optional<fk::TFormel> f = fk::TFormel::lesen(text, fehler);
    fk::TFormelImBand band = fk::formel_im_band(*f, -0.6L, 1.0L);
    benchmark::DoNotOptimize(band);
  }
}
BENCHMARK(BM_FormelPruefen)
    ->ArgName("formel")
    ->DenseRange(0, 2)
    ->ComputeStatistics("min", kleinster)
    ->Unit(benchmark::kMillisecond);

// The check as the dialogs run it: the band's search and whether the analysis can resolve the
// formula there. range(0) as above, and 3 a steep smooth curve, 4 a steep step the check refuses;
// range(1) 1: the Gauss rules kept from one check to the next, as the dialogs keep them (the
// first check of a program run makes them), 0: made afresh each time.
void BM_EigenePruefen(benchmark::State& state) {
  const std::string text = state.range(0) == 3   ? "exp(-(x/0,01)^2) + tanh(100*x)"
                           : state.range(0) == 4 ? "tanh(1e30*x)"
                                                 : formel_nr(state.range(0));
  fk::TFormelFehler fehler;
  fk::TEigeneKennlinie k;
  k.formel = std::make_shared<const fk::TFormel>(*fk::TFormel::lesen(text, fehler));
  fk::TGaussVorrat vorrat;
  for (auto _ : state) {
    auto f = fk::eigene_pruefen(k, {0.8L, 0.1L}, state.range(1) != 0 ? &vorrat : nullptr);
    benchmark::DoNotOptimize(f);
  }
}
BENCHMARK(BM_EigenePruefen)
    ->ArgNames({"formel", "regeln_behalten"})
    ->ArgsProduct({benchmark::CreateDenseRange(0, 4, 1), {0, 1}})
    ->ComputeStatistics("min", kleinster)
    ->Unit(benchmark::kMillisecond);

// The analysis of an accepted formula at a new drive: band check and the true analysis.
void BM_FormelAnalyse(benchmark::State& state) {
  fk::TFormelFehler fehler;
  const auto f =
      std::make_shared<const fk::TFormel>(*fk::TFormel::lesen(formel_nr(state.range(0)), fehler));
  fk::TGaussVorrat vorrat;
  for (auto _ : state) {
    fk::TFormelImBand band = fk::formel_im_band(*f, -0.6L, 1.0L);
    const fk::TKennlinie k = fk::formel_kennlinie(f, std::move(band.bruchstellen));
    auto w = fk::wahre_analyse(k, fk::Eingang::sinus, {0.8L, 0.2L}, vorrat);
    benchmark::DoNotOptimize(w);
  }
}
BENCHMARK(BM_FormelAnalyse)
    ->ArgName("formel")
    ->DenseRange(0, 2)
    ->ComputeStatistics("min", kleinster)
    ->Unit(benchmark::kMillisecond);

// A measured table's closed-form analysis: range(0) points of a soft clipper over −1 … 1,
// all but the outer fifth crossed by the drive 0.20 + 0.80·sin.
void BM_TabellenAnalyse(benchmark::State& state) {
  fk::TTabelle t;
  const auto n = state.range(0);
  for (std::int64_t k = 0; k < n; ++k) {
    const long double x = -1 + 2.0L * k / (n - 1);
    t.x.push_back(x);
    t.y.push_back(tanhl(2 * x));
  }
  for (auto _ : state) {
    auto w = fk::tabellen_analyse(t, fk::Eingang::sinus, {0.8L, 0.2L});
    benchmark::DoNotOptimize(w);
  }
}
BENCHMARK(BM_TabellenAnalyse)
    ->ArgName("punkte")
    ->Arg(41)
    ->Arg(1000)
    ->Arg(10000)
    ->ComputeStatistics("min", kleinster)
    ->Unit(benchmark::kMillisecond);

}  // namespace

// The check of the costliest formulas of 500 characters (tests/gemeinsam/schwere_formeln.h) at
// A = 1, B = 0, as the dialogs run it, and the analysis of those it accepts: each within the
// allowance of work, about 50 ms on a desktop.
void BM_SchwersteFormeln(benchmark::State& state) {
  const fk::test::TSchwereFormel f = fk::test::schwere_formeln().at(state.range(0));
  fk::TFormelFehler fehler;
  fk::TEigeneKennlinie k;
  k.formel = std::make_shared<const fk::TFormel>(*fk::TFormel::lesen(f.formel, fehler));
  fk::TGaussVorrat vorrat;
  const bool analyse = state.range(1) != 0;
  if (analyse && f.meldung != nullptr) {
    state.SkipWithError("refused: no analysis");
    return;
  }
  for (auto _ : state) {
    if (analyse) {
      benchmark::DoNotOptimize(fk::eigene_analyse(k, fk::Eingang::kosinus, {1, 0}, vorrat));
    } else {
      benchmark::DoNotOptimize(fk::eigene_pruefen(k, {1, 0}, &vorrat));
    }
  }
}
BENCHMARK(BM_SchwersteFormeln)
    ->ArgNames({"formel", "analyse"})
    ->ArgsProduct({benchmark::CreateDenseRange(0, 11, 1), {0, 1}})
    ->ComputeStatistics("min", kleinster)
    ->Unit(benchmark::kMillisecond);
