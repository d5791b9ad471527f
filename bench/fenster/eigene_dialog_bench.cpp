// A keystroke in the dialog "Eigene Kennlinie": the field's new text read and checked on the
// driven band, the message line and OK set, as the user sees it after each key. On Qt's
// offscreen platform unless another is set.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <string>
#include <vector>

#include "fenster/eigene_dialog.h"

namespace {

double kleinster(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

// The last of these is the longest formula the field takes, with kinks and a jump.
QString formel_nr(std::int64_t nr) {
  switch (nr) {
    case 0:
      return QStringLiteral("tanh(3*x)");
    case 1:
      return QStringLiteral("max(x;0) + 0,3*abs(x-0,2) - 0,2*(x>0,5) + min(x;-0,4)");
    default: {
      QString f = QStringLiteral("0,1*x");
      const char* teile[] = {"+0,01*tanh(3*x)", "-0,02*abs(x-0,3)", "+0,03*max(x;-0,2;0,1*x)",
                             "+0,01*(x>0,4)",   "+0,02*sin(2*x)^2", "-0,01*exp(-x^2)"};
      for (int i = 0; f.size() < 470; ++i) f += QString::fromLatin1(teile[i % 6]);
      return f;
    }
  }
}

// range(0): 0 smooth, 1 kinked and with a jump, 2 about 480 characters; drive 0.20 + 0.80·sin.
// Each iteration types one more character (a blank, which changes no value) or takes it back.
void BM_EigeneDialogTaste(benchmark::State& state) {
  fk::TEigeneDialog dialog(nullptr, {});
  fk::TAussteuerung s;
  s.amplitude = 0.8L;
  s.offset = 0.2L;
  dialog.oeffnen(s, nullptr, {});
  const QString text = formel_nr(state.range(0));
  const QString texte[] = {text, text + QLatin1Char(' ')};
  int i = 0;
  for (auto _ : state) {
    dialog.formel_feld->setText(texte[i ^= 1]);
    benchmark::DoNotOptimize(dialog.ok_knopf->isEnabled());
  }
  if (!dialog.ok_knopf->isEnabled()) state.SkipWithError("the formula was refused");
  dialog.reject();
}
BENCHMARK(BM_EigeneDialogTaste)
    ->ArgName("formel")
    ->DenseRange(0, 2)
    ->ComputeStatistics("min", kleinster)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication anwendung(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
