// The ephemeris: one whole ApparentPositions (every body, both light-time passes, the
// Earth twice for its velocity) and its heaviest single pieces.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "ephemeris/ApparentPositions.h"
#include "ephemeris/EarthTheory.h"
#include "ephemeris/Frames.h"
#include "ephemeris/MercuryTheory.h"
#include "ephemeris/SaturnTheory.h"

namespace {

// A spread of clock readings across the range charts are cast for.
const ChinaClockReading kClocks[] = {{1850, 6, 15, 6, 45},   {1900, 1, 1, 8, 0},  {1949, 10, 1, 15, 0},
                                     {1987, 4, 10, 3, 21},   {2000, 1, 1, 20, 0}, {2024, 2, 29, 23, 59},
                                     {2049, 12, 31, 12, 30}, {2135, 8, 8, 8, 8}};
constexpr int kClockCount = sizeof kClocks / sizeof kClocks[0];

void BM_ApparentPositions(benchmark::State& state) {
  int i = 0;
  for (auto _ : state) {
    ApparentPositions pos(kClocks[i]);
    double lon, lat;
    pos.GetSun(lon, lat);
    benchmark::DoNotOptimize(lon);
    i = (i + 1) % kClockCount;
  }
}
BENCHMARK(BM_ApparentPositions);

// The ten bodies for a fixed spread of 500 instants of 1900-2100, as the
// positions command and the chart ask for them. A fixed count of iterations,
// so that bench/ephemeris_guard.sh can count its instructions.
void BM_TenBodiesFixed(benchmark::State& state) {
  std::vector<ChinaClockReading> clocks;
  std::mt19937 random(12345);
  for (int i = 0; i < 500; ++i)
    clocks.push_back({1900 + static_cast<int>(random() % 201), 1 + static_cast<int>(random() % 12),
                      1 + static_cast<int>(random() % 28), static_cast<int>(random() % 24),
                      static_cast<int>(random() % 60)});
  std::size_t next = 0;
  for (auto _ : state) {
    const ApparentPositions pos(clocks[next]);
    double v[20];
    pos.GetSun(v[0], v[1]);
    pos.GetMoon(v[2], v[3]);
    for (unsigned char p = 0; p < 8; ++p) pos.GetPlanet(v[4 + 2 * p], v[5 + 2 * p], p);
    benchmark::DoNotOptimize(v);
    next = (next + 1) % clocks.size();
  }
}
BENCHMARK(BM_TenBodiesFixed)->Iterations(500);

void BM_SaturnSeries(benchmark::State& state) {
  SeriesWorkspace workspace;
  long double jd = 2451545.0L;
  for (auto _ : state) {
    benchmark::DoNotOptimize(SaturnPosition(workspace, jd));
    jd += 37.25L;
  }
}
BENCHMARK(BM_SaturnSeries);

void BM_MercurySeries(benchmark::State& state) {
  SeriesWorkspace workspace;
  long double jd = 2451545.0L;
  for (auto _ : state) {
    benchmark::DoNotOptimize(MercuryPosition(workspace, jd));
    jd += 37.25L;
  }
}
BENCHMARK(BM_MercurySeries);

void BM_EarthPosition(benchmark::State& state) {
  EarthTheory earth;
  long double jd = 2451545.0L;
  for (auto _ : state) {
    benchmark::DoNotOptimize(earth.EarthPosition(jd));
    jd += 37.25L;
  }
}
BENCHMARK(BM_EarthPosition);

void BM_MoonPosition(benchmark::State& state) {
  EarthTheory earth;
  long double jd = 2451545.0L;
  for (auto _ : state) {
    benchmark::DoNotOptimize(earth.MoonPosition(jd));
    jd += 37.25L;
  }
}
BENCHMARK(BM_MoonPosition);

void BM_Nutation(benchmark::State& state) {
  CelestialCoord coord(Spherical{1.0, 0.1, 1.0}, 2451545.0L);
  long double jd = 2451545.0L;
  for (auto _ : state) {
    coord.ComputeNutation(jd);
    benchmark::DoNotOptimize(coord.DeltaPsi());
    jd += 37.25L;
  }
}
BENCHMARK(BM_Nutation);

}  // namespace
