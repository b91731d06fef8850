// A whole cast as the main window runs it: positions, houses, the wheel and
// legend drawn on the Qt raster canvas, the report assembled and coloured; in
// the classic and the exact house method.
#include <benchmark/benchmark.h>

#include "chart/ChartEngine.h"
#include "chart/ChartPoints.h"
#include "platform/RichText.h"
#include "platform/qt/QtCanvas.h"
#include "tests/support/RecordingCanvas.h"
#include "tests/support/SampleBirth.h"

namespace {

// Placidus cusps to convergence at the sidereal time of the moment.
ChartSettings ExactHouses() {
  ChartSettings settings;
  settings.houseMethod = HouseMethod::Exact;
  return settings;
}

void BM_NatalCast(benchmark::State& state) {
  QtPicture picture(kPictureWidth, kPictureHeight);
  MemoryRichText report;
  ChartEngine engine(report, picture);
  const BirthData birth = SampleBirth();
  for (auto _ : state) {
    if (!engine.CastNatal(birth)) state.SkipWithError("cast refused");
    benchmark::DoNotOptimize(report.Length());
  }
}
BENCHMARK(BM_NatalCast)->Unit(benchmark::kMillisecond);

// The same cast with exact houses (sidereal time of the moment, Placidus to
// convergence).
void BM_NatalCastExact(benchmark::State& state) {
  QtPicture picture(kPictureWidth, kPictureHeight);
  MemoryRichText report;
  ChartEngine engine(report, picture);
  const BirthData birth = SampleBirth();
  for (auto _ : state) {
    if (!engine.CastNatal(birth, ExactHouses())) state.SkipWithError("cast refused");
    benchmark::DoNotOptimize(report.Length());
  }
}
BENCHMARK(BM_NatalCastExact)->Unit(benchmark::kMillisecond);

// The chart step alone (angles, houses, aspects, pillars) for positions
// already computed: classic Placidus, then exact houses of each system.
void BM_ComputeChart(benchmark::State& state) {
  const ChineseCalendar calendar;
  const Result<BirthTimes> prepared = PrepareBirthTime(SampleBirth(), calendar);
  if (!prepared) state.SkipWithError("birth refused");
  const BirthTimes times = prepared ? *prepared : BirthTimes{};
  const std::array<double, kBodyCount> longitudes = EphemerisPositions(times.referenceTime);
  ChartSettings settings;
  if (state.range(0) >= 0) {
    settings.houseMethod = HouseMethod::Exact;
    settings.houseSystem = static_cast<HouseSystem>(state.range(0));
  }
  for (auto _ : state) benchmark::DoNotOptimize(ComputeChart(times, longitudes, settings, calendar));
}
BENCHMARK(BM_ComputeChart)->Arg(-1)->DenseRange(0, kHouseSystemCount - 1)->Unit(benchmark::kMicrosecond);

void BM_TransitCast(benchmark::State& state) {
  QtPicture picture(kPictureWidth, kPictureHeight);
  MemoryRichText report;
  ChartEngine engine(report, picture);
  if (!engine.CastNatal(SampleBirth())) state.SkipWithError("cast refused");
  const TransitTime moment{2024, 6, 1, 12, 0, 8};
  for (auto _ : state) {
    if (!engine.CastTransit(moment)) state.SkipWithError("transit refused");
  }
}
BENCHMARK(BM_TransitCast)->Unit(benchmark::kMillisecond);

// The part of a cast that is not drawing: the same natal cast on a canvas that
// only records.
void BM_NatalCastRecorded(benchmark::State& state) {
  RecordingPicture picture(kPictureWidth, kPictureHeight);
  MemoryRichText report;
  ChartEngine engine(report, picture);
  const BirthData birth = SampleBirth();
  for (auto _ : state) {
    picture.Recording().Clear();
    if (!engine.CastNatal(birth)) state.SkipWithError("cast refused");
  }
}
BENCHMARK(BM_NatalCastRecorded)->Unit(benchmark::kMillisecond);

// With `withPoints`, all five chart points switched on (chart/ChartPoints.h):
// computed in the cast and read in the report; without, all switched off.
void CastRecordedExact(benchmark::State& state, bool withPoints) {
  RecordingPicture picture(kPictureWidth, kPictureHeight);
  MemoryRichText report;
  ChartEngine engine(report, picture);
  ChartSettings settings = ExactHouses();
  settings.points.fill(withPoints);
  settings.pointsInPicture = true;
  const BirthData birth = SampleBirth();
  for (auto _ : state) {
    picture.Recording().Clear();
    if (!engine.CastNatal(birth, settings)) state.SkipWithError("cast refused");
  }
}

void BM_NatalCastRecordedExact(benchmark::State& state) { CastRecordedExact(state, false); }
BENCHMARK(BM_NatalCastRecordedExact)->Unit(benchmark::kMillisecond);

// A cast with the points: BM_ChartPoints more, and their section of the report.
void BM_NatalCastRecordedExactWithPoints(benchmark::State& state) { CastRecordedExact(state, true); }
BENCHMARK(BM_NatalCastRecordedExactWithPoints)->Unit(benchmark::kMillisecond);

void BM_HoverHint(benchmark::State& state) {
  RecordingPicture picture(kPictureWidth, kPictureHeight);
  MemoryRichText report;
  ChartEngine engine(report, picture);
  if (!engine.CastNatal(SampleBirth())) state.SkipWithError("cast refused");
  int x = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(engine.HoverHint(40 + x, 187));
    x = (x + 7) % 300;
  }
}
BENCHMARK(BM_HoverHint);

// The chart points (Chiron, Lilith, the true node, Fortune, the Vertex, each
// with its daily motion) of a cast chart: what a cast with the points costs
// more than one without.
void BM_ChartPoints(benchmark::State& state) {
  RecordingPicture picture(kPictureWidth, kPictureHeight);
  MemoryRichText report;
  ChartEngine engine(report, picture);
  if (!engine.CastNatal(SampleBirth())) state.SkipWithError("cast refused");
  for (auto _ : state) benchmark::DoNotOptimize(ComputeChartPoints(engine.CurrentChart()));
}
BENCHMARK(BM_ChartPoints)->Unit(benchmark::kMicrosecond);

}  // namespace
