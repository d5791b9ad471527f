#include <benchmark/benchmark.h>

#include "app/programm.h"
#include "surface/aufzeichnung.h"
#include "surface/raster.h"
#include "surface/svg.h"

namespace {

using fk::RasterFlaeche;

// One full redraw cycle: clear, repaint, tables, characteristic and time diagrams.
void BM_NeuZeichnenRaster(benchmark::State& state) {
  RasterFlaeche raster(fk::client_breite, fk::client_hoehe,
                       state.range(0) != 0 ? RasterFlaeche::TextModus::zeichnen
                                           : RasterFlaeche::TextModus::weglassen);
  fk::TProgramm p(raster);
  p.starten();
  for (auto _ : state) {
    p.neu_zeichnen();
    benchmark::DoNotOptimize(raster.pixel());
  }
}
BENCHMARK(BM_NeuZeichnenRaster)->ArgName("text")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// The coefficient button: analysis, results panel and both bar charts over the picture.
void BM_KoeffRaster(benchmark::State& state) {
  RasterFlaeche raster(fk::client_breite, fk::client_hoehe);
  fk::TProgramm p(raster);
  p.starten();
  p.kenn_click(static_cast<int>(state.range(0)) - 1);
  for (auto _ : state) {
    p.koeff();
    benchmark::DoNotOptimize(raster.pixel());
  }
}
BENCHMARK(BM_KoeffRaster)->ArgName("kurve")->Arg(1)->Arg(15)->Unit(benchmark::kMicrosecond);

// The same button on the recording surface: what the analysis and the panel's own code cost
// without any pixels.
void BM_KoeffAufzeichnung(benchmark::State& state) {
  fk::AufzeichnungsFlaeche aufzeichnung;
  fk::TProgramm p(aufzeichnung);
  p.starten();
  p.kenn_click(static_cast<int>(state.range(0)) - 1);
  for (auto _ : state) {
    aufzeichnung.leeren();
    p.koeff();
    benchmark::DoNotOptimize(aufzeichnung.operationen().data());
  }
}
BENCHMARK(BM_KoeffAufzeichnung)->ArgName("kurve")->Arg(1)->Arg(15)->Unit(benchmark::kMicrosecond);

// The same redraw cycle written as an SVG document.
void BM_NeuZeichnenSvg(benchmark::State& state) {
  fk::SvgFlaeche svg(fk::client_breite, fk::client_hoehe);
  fk::TProgramm p(svg);
  p.starten();
  for (auto _ : state) {
    p.neu_zeichnen();
    benchmark::DoNotOptimize(svg.svg_text());
  }
}
BENCHMARK(BM_NeuZeichnenSvg)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
