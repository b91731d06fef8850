// The sky viewer: one full frame as the window draws it while time plays
// (the sky computed for a new instant, then every star, line, label and body
// drawn on the Qt raster canvas), its pieces, and the day's rise and set.
// The goal for a frame is 8 ms, for 60 frames a second. Start to the first
// frame of the window is measured on the program itself:
//   SIDERO_SKY_QUIT_AFTER_FIRST_FRAME=1 hyperfine build/sidero-sky
#include <benchmark/benchmark.h>

#include "platform/qt/QtCanvas.h"
#include "sky/RiseSet.h"
#include "sky/SkyRenderer.h"
#include "sky/SkyTime.h"
#include "tests/support/RecordingCanvas.h"

// The star table compiled into sidero_sky.
std::string_view StarTableText();

namespace {

const sky::Observer kBeijing{116.4, 39.9};
const double kStart = sky::UniversalJulianDate({2025, 1, 1, 20, 0, 0.0}, 8);

sky::ViewSettings View(int mode, int grid) {
  sky::ViewSettings v;
  v.SetMode(mode == 0 ? sky::ViewMode::Dome : sky::ViewMode::Panorama);
  v.azimuth = mode == 0 ? 180.0 : 110.0;
  v.grid = static_cast<sky::GridKind>(grid);
  return v;
}

// Arguments: picture width, height (layout pixels), view (0 dome,
// 1 panorama), grid (0, 1, 2), device pixels per layout pixel (2 on a
// high-density screen).
void BM_SkyFrame(benchmark::State& state) {
  const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
  const sky::ViewSettings view = View(static_cast<int>(state.range(2)), static_cast<int>(state.range(3)));
  QtPicture picture(w, h, static_cast<int>(state.range(4)));
  picture.BlendHairlines(true);  // as the window draws
  sky::SkySnapshot snapshot;
  sky::SkyRenderer renderer;
  const std::vector<std::string> caption = {"北京  116°24′E  39°54′N", "2025-01-01 20:00  东八区"};
  double jd = kStart;
  for (auto _ : state) {
    jd += 10.0 / 1440.0;  // ten minutes a frame: the planets move on
    snapshot.Compute(jd, kBeijing);
    renderer.Draw(picture.GetCanvas(), w, h, snapshot, view, caption);
    benchmark::DoNotOptimize(picture.Image().constBits());
  }
}
BENCHMARK(BM_SkyFrame)
    ->Args({1000, 1000, 0, 0, 1})
    ->Args({1000, 1000, 0, 2, 1})
    ->Args({1600, 1000, 1, 1, 1})
    ->Args({1920, 1080, 0, 2, 1})
    ->Args({1000, 800, 0, 0, 2})
    ->Unit(benchmark::kMillisecond);

// The model alone: the ephemeris, the frame rotations and the bodies.
void BM_SkySnapshot(benchmark::State& state) {
  sky::SkySnapshot snapshot;
  double jd = kStart;
  for (auto _ : state) {
    jd += 0.01;
    snapshot.Compute(jd, kBeijing);
    benchmark::DoNotOptimize(snapshot.Body(sky::kMoon).horizontal.altitude);
  }
}
BENCHMARK(BM_SkySnapshot)->Unit(benchmark::kMicrosecond);

// Every catalogue star to the horizon (precession, nutation, aberration,
// refraction), without drawing.
void BM_AllStarsToHorizon(benchmark::State& state) {
  sky::SkySnapshot snapshot;
  snapshot.Compute(kStart, kBeijing);
  const auto& stars = sky::StarCatalogue::BuiltIn().Stars();
  for (auto _ : state) {
    double sum = 0;
    for (const sky::Star& s : stars) sum += snapshot.FromCatalogue(s.direction).z;
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_AllStarsToHorizon)->Unit(benchmark::kMicrosecond);

// The same frame on the recording canvas: the drawing code without Qt.
void BM_SkyFrameRecorded(benchmark::State& state) {
  sky::SkySnapshot snapshot;
  snapshot.Compute(kStart, kBeijing);
  sky::SkyRenderer renderer;
  RecordingCanvas canvas;
  for (auto _ : state) {
    canvas.Clear();
    renderer.Draw(canvas, 1000, 1000, snapshot, View(0, 0), {});
    benchmark::DoNotOptimize(canvas.Ops().size());
  }
}
BENCHMARK(BM_SkyFrameRecorded)->Unit(benchmark::kMillisecond);

// Rise and set of the ten bodies for a day (the hover hint's first call).
void BM_RiseSetAllBodies(benchmark::State& state) {
  double day = sky::LocalDayStart(kStart, 8);
  for (auto _ : state) {
    benchmark::DoNotOptimize(sky::AllBodiesRiseSet(day, kBeijing));
    day += 1.0;
  }
}
BENCHMARK(BM_RiseSetAllBodies)->Unit(benchmark::kMillisecond);

// Reading the compiled-in catalogue, as the program does once at start.
void BM_LoadCatalogue(benchmark::State& state) {
  const auto& built = sky::StarCatalogue::BuiltIn();
  (void)built;
  for (auto _ : state) {
    sky::StarCatalogue c;
    benchmark::DoNotOptimize(c.Load(StarTableText(), {}, {}));
  }
}
BENCHMARK(BM_LoadCatalogue)->Unit(benchmark::kMillisecond);

}  // namespace
