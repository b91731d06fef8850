// The report of one chart: the facts a reading stands on (balance,
// dignities, rulers, patterns), the chart summary's facts (the minutes to
// the next ascendant sign are found by stepping the sidereal angle) and the
// whole text with its reading and bridges.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "chart/ChartEngine.h"
#include "chart/ChartFacts.h"
#include "chart/ChartSummary.h"
#include "chart/Report.h"
#include "platform/RichText.h"
#include "platform/TextCatalogue.h"
#include "tests/support/RecordingCanvas.h"
#include "tests/support/SampleBirth.h"

namespace {

const Chart& SampleChart() {
  static const Chart chart = [] {
    RecordingPicture picture(kPictureWidth, kPictureHeight);
    MemoryRichText pane;
    ChartEngine engine(pane, picture);
    if (!engine.CastNatal(SampleBirth())) std::abort();
    return engine.CurrentChart();
  }();
  return chart;
}

void BM_FindChartFacts(benchmark::State& state) {
  const Chart& chart = SampleChart();
  for (auto _ : state) benchmark::DoNotOptimize(FindChartFacts(chart));
}
BENCHMARK(BM_FindChartFacts)->Unit(benchmark::kMicrosecond);

void BM_SummarizeChart(benchmark::State& state) {
  const Chart& chart = SampleChart();
  for (auto _ : state) benchmark::DoNotOptimize(SummarizeChart(chart));
}
BENCHMARK(BM_SummarizeChart)->Unit(benchmark::kMicrosecond);

void BM_ComposeReport(benchmark::State& state) {
  const Chart& chart = SampleChart();
  for (auto _ : state) benchmark::DoNotOptimize(ComposeReport(chart, BuiltInCatalogue()));
}
BENCHMARK(BM_ComposeReport)->Unit(benchmark::kMicrosecond);

}  // namespace
