// The wheel's drawing: the layout of the picture (labels spread round their
// rings, the legend) on a recording canvas, as the fixed picture, as the view
// with degrees, with a transit ring; and the view's image at twice the size,
// as a maximised window on a screen at 200 % draws it.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "chart/ChartEngine.h"
#include "platform/RichText.h"
#include "platform/qt/QtCanvas.h"
#include "tests/support/RecordingCanvas.h"

namespace {

// The stellium of 1962-2-5 8:00 北京 with its transits twelve hours later.
struct Stellium {
  Stellium() : picture(kPictureWidth, kPictureHeight), engine(report, picture) {
    BirthData b;
    b.name = "某人";
    b.year = 1962, b.month = 2, b.day = 5, b.hour = 8, b.minute = 0, b.zone = 8;
    b.longitude = 116.4f, b.latitude = 39.9f;
    if (!engine.CastNatal(b)) std::abort();
    natal = engine.CurrentChart();
    if (!engine.CastTransit(TransitTime{1962, 2, 5, 20, 0, 8})) std::abort();
    transit = *engine.CurrentTransit();
  }
  MemoryRichText report;
  RecordingPicture picture;
  ChartEngine engine;
  Chart natal;
  TransitChart transit;
};

Stellium& TheStellium() {
  static Stellium s;
  return s;
}

// 0: the fixed picture; 1: the view with degrees; 2: with the transit ring.
void BM_WheelLayout(benchmark::State& state) {
  const Stellium& s = TheStellium();
  const int kind = static_cast<int>(state.range(0));
  WheelOptions options = WheelOptionsFor(s.natal.settings, kind == 1 ? WheelUse::View : WheelUse::Picture);
  for (auto _ : state) {
    RecordingCanvas canvas;
    benchmark::DoNotOptimize(
        DrawChartPicture(s.natal, kind == 2 ? &s.transit : nullptr, canvas, kPictureWidth, kPictureHeight, options));
  }
}
BENCHMARK(BM_WheelLayout)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_WheelViewImage(benchmark::State& state) {
  EnsureGuiApplication();
  const Stellium& s = TheStellium();
  const double scale = static_cast<double>(state.range(0)) / 100;
  const WheelOptions options = WheelOptionsFor(s.natal.settings, WheelUse::View);
  for (auto _ : state) {
    QtPicture picture(kPictureWidth, kPictureHeight, scale);
    DrawChartPicture(s.natal, nullptr, picture.GetCanvas(), kPictureWidth, kPictureHeight, options);
    benchmark::DoNotOptimize(picture.Image().constBits());
  }
}
// Scale 1; a maximised window (about 1.9); the same at 200 % (about 3.8).
BENCHMARK(BM_WheelViewImage)->Arg(100)->Arg(190)->Arg(380)->Unit(benchmark::kMillisecond);

}  // namespace
