// The techniques beyond the natal chart, in process: a synastry (two casts
// and their comparison, and the comparison with its reading alone), a
// composite, a year's transit list (Jupiter … Pluto, and with the Sun …
// Mars), a progression, a solar and a lunar return with their charts.
#include <benchmark/benchmark.h>

#include "chart/ChartCast.h"
#include "chart/Composite.h"
#include "chart/DatedTransits.h"
#include "chart/ForecastReading.h"
#include "chart/Moments.h"
#include "chart/Progressions.h"
#include "chart/Returns.h"
#include "chart/Synastry.h"
#include "platform/TextCatalogue.h"

namespace {

BirthData Birth(int year, int month, int day, int hour, int minute, float longitude, float latitude) {
  BirthData b;
  b.name = "某人";
  b.year = static_cast<std::int16_t>(year);
  b.month = static_cast<std::int16_t>(month);
  b.day = static_cast<std::int16_t>(day);
  b.hour = static_cast<std::int16_t>(hour);
  b.minute = static_cast<std::int16_t>(minute);
  b.longitude = longitude;
  b.latitude = latitude;
  return b;
}

const BirthData kFirst = Birth(1985, 6, 15, 8, 30, 116.4f, 39.9f);
const BirthData kSecond = Birth(1987, 11, 2, 21, 10, 121.47f, 31.23f);

ChartSettings Exact() {
  ChartSettings settings;
  settings.houseMethod = HouseMethod::Exact;
  return settings;
}

// Both births cast (positions, houses, daily motions) and compared.
void BM_SynastryWithCasts(benchmark::State& state) {
  for (auto _ : state) {
    const Result<Chart> first = CastChart(kFirst, Exact());
    const Result<Chart> second = CastChart(kSecond, Exact());
    benchmark::DoNotOptimize(CompareCharts(*first, *second, 5));
  }
}
BENCHMARK(BM_SynastryWithCasts)->Unit(benchmark::kMillisecond);

// The comparison and its reading, for two charts already cast.
void BM_SynastryAndReading(benchmark::State& state) {
  const Chart first = *CastChart(kFirst, Exact());
  const Chart second = *CastChart(kSecond, Exact());
  for (auto _ : state) {
    const Synastry s = CompareCharts(first, second, 5);
    benchmark::DoNotOptimize(ComposeSynastryReading(first, second, s, BuiltInCatalogue()));
  }
}
BENCHMARK(BM_SynastryAndReading)->Unit(benchmark::kMicrosecond);

void BM_Composite(benchmark::State& state) {
  const Chart first = *CastChart(kFirst, Exact());
  const Chart second = *CastChart(kSecond, Exact());
  for (auto _ : state) benchmark::DoNotOptimize(CompositeOf(first, second, 5));
}
BENCHMARK(BM_Composite)->Unit(benchmark::kMicrosecond);

// A year's list (2025) with the orb edges, stations and ingresses.
void TransitYear(benchmark::State& state, bool fastPlanets) {
  const Chart natal = *CastChart(kFirst, Exact());
  TransitRequest request;
  request.from = UniversalTimeOf(ClockReading{2025, 1, 1, 0, 0}, 8);
  request.to = UniversalTimeOf(ClockReading{2026, 1, 1, 0, 0}, 8);
  request.fastPlanets = fastPlanets;
  std::size_t hits = 0;
  for (auto _ : state) {
    const Result<TransitList> list = FindTransits(natal, request);
    hits = list->hits.size();
    benchmark::DoNotOptimize(hits);
  }
  state.counters["hits"] = static_cast<double>(hits);
}
void BM_TransitYear(benchmark::State& state) { TransitYear(state, false); }
BENCHMARK(BM_TransitYear)->Unit(benchmark::kMillisecond);
void BM_TransitYearWithFastPlanets(benchmark::State& state) { TransitYear(state, true); }
BENCHMARK(BM_TransitYearWithFastPlanets)->Unit(benchmark::kMillisecond);

void BM_SecondaryProgression(benchmark::State& state) {
  const Chart natal = *CastChart(kFirst, Exact());
  const long double target = UniversalTimeOf(ClockReading{2025, 6, 15, 0, 0}, 8);
  for (auto _ : state) benchmark::DoNotOptimize(ProgressChart(natal, target, ProgressionKind::Secondary));
}
BENCHMARK(BM_SecondaryProgression)->Unit(benchmark::kMillisecond);

// The instant found to a millisecond and its chart cast.
void BM_SolarReturn(benchmark::State& state) {
  const Chart natal = *CastChart(kFirst, Exact());
  const ReturnPlace place{116.4, 39.9, 8};
  for (auto _ : state) benchmark::DoNotOptimize(SolarReturn(natal, 2025, place));
}
BENCHMARK(BM_SolarReturn)->Unit(benchmark::kMillisecond);

void BM_LunarReturn(benchmark::State& state) {
  const Chart natal = *CastChart(kFirst, Exact());
  const ReturnPlace place{116.4, 39.9, 8};
  for (auto _ : state) benchmark::DoNotOptimize(LunarReturn(natal, 2025, 3, place));
}
BENCHMARK(BM_LunarReturn)->Unit(benchmark::kMillisecond);

}  // namespace
