// One drag step of the drive panel with the results shown: the runner's new drive (redraw
// cycle on the raster, the true output's analysis, results panel and bar charts), alternating
// between two neighbouring drives so every step is a real change.
#include <benchmark/benchmark.h>

#include "app/lauf.h"
#include "app/programm.h"
#include "surface/raster.h"

namespace {

void BM_ZiehschrittMitErgebnissen(benchmark::State& state) {
  fk::RasterFlaeche raster(fk::client_breite, fk::client_hoehe);
  fk::TProgramm p(raster);
  fk::TLauf lauf(p);
  p.starten();
  lauf.auswahl("CB_kenn", static_cast<int>(state.range(0)) - 1);
  lauf.klick("B_kenn");
  fk::TAussteuerung s[2];
  s[0].amplitude = 0.80L;
  s[0].offset = 0.20L;
  s[1].amplitude = 0.79L;
  s[1].offset = 0.20L;
  int i = 0;
  for (auto _ : state) {
    lauf.aussteuerung(s[i ^= 1]);
    benchmark::DoNotOptimize(raster.pixel());
  }
  if (!lauf.ergebnisse_gezeigt()) state.SkipWithError("results not shown");
}
BENCHMARK(BM_ZiehschrittMitErgebnissen)
    ->ArgName("kurve")
    ->Arg(15)
    ->Arg(7)
    ->Arg(8)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
