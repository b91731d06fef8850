// The calendar's hot paths: one conversion each way, the pillars of a moment,
// everything the perpetual calendar reads to draw one month, the month's
// model, and its picture on the recording and on the Qt canvas.
#include <benchmark/benchmark.h>

#include <string>

#include "calendar/ChineseCalendar.h"
#include "calendar/MonthGrid.h"
#include "calendar/MonthGridDrawing.h"
#include "calendar/PerpetualCalendar.h"
#include "platform/qt/QtCanvas.h"
#include "tests/support/RecordingCanvas.h"

namespace {

SolarDate Day(int year, int month, int day) {
  return SolarDate{static_cast<int16_t>(year), static_cast<int16_t>(month), static_cast<int16_t>(day), 12, 0};
}

}  // namespace

static void BM_SolarToLunar(benchmark::State& state) {
  ChineseCalendar calendar;
  int day = 1;
  for (auto _ : state) {
    benchmark::DoNotOptimize(calendar.SolarToLunar(Day(1984, 10, day)));
    day = day == 31 ? 1 : day + 1;
  }
}
BENCHMARK(BM_SolarToLunar);

static void BM_LunarToSolar(benchmark::State& state) {
  ChineseCalendar calendar;
  LunarDate lunar{1984, 10, 1, 12, 0, 1};
  SolarDate out{};
  std::string message;
  for (auto _ : state) {
    benchmark::DoNotOptimize(calendar.LunarToSolar(lunar, true, out, message));
    lunar.day = static_cast<int16_t>(lunar.day == 29 ? 1 : lunar.day + 1);
  }
}
BENCHMARK(BM_LunarToSolar);

static void BM_FourPillarsByTerms(benchmark::State& state) {
  ChineseCalendar calendar;
  for (auto _ : state) benchmark::DoNotOptimize(calendar.FourPillars(Day(1984, 2, 4), true));
}
BENCHMARK(BM_FourPillarsByTerms);

// What one redraw of the month grid asks of the calendar.
static void BM_MonthGrid(benchmark::State& state) {
  for (auto _ : state) {
    ChineseCalendar calendar;
    SolarDate term{};
    calendar.SolarTerm(2000, 1, 1, term);
    calendar.SolarTerm(2000, 1, 2, term);
    for (int d = 1; d <= 31; ++d) {
      LunarDate lunar = calendar.SolarToLunar(Day(2000, 1, d));
      benchmark::DoNotOptimize(calendar.ChineseNumeralText(lunar.month));
      benchmark::DoNotOptimize(calendar.ChineseNumeralText(lunar.day));
    }
    benchmark::DoNotOptimize(calendar.FourPillars(Day(2000, 1, 1), true));
  }
}
BENCHMARK(BM_MonthGrid);

// The perpetual calendar's month: cells, memos, pillars, festivals.
static void BM_BuildMonthGrid(benchmark::State& state) {
  const ChineseCalendar calendar;
  MonthGridRequest request;
  request.year = 2000;
  request.month = 1;
  MonthGrid grid;
  Message refusal;
  for (auto _ : state) {
    benchmark::DoNotOptimize(BuildMonthGrid(calendar, request, grid, refusal));
    request.month = request.month == 12 ? 1 : request.month + 1;
  }
}
BENCHMARK(BM_BuildMonthGrid);

// One event of the window: a day chosen, the month built again.
static void BM_PerpetualCalendarSelectDay(benchmark::State& state) {
  LocalDateTime now;
  now.year = 2000, now.month = 1, now.day = 1, now.hour = 12;
  PerpetualCalendar calendar(now);
  int day = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(calendar.SelectDay(day));
    day = (day + 1) % 31;
  }
}
BENCHMARK(BM_PerpetualCalendarSelectDay);

static void BM_DrawMonthGridRecording(benchmark::State& state) {
  const PerpetualCalendar calendar(LocalDateTime{2000, 1, 15, 12, 0, 0, 6});
  RecordingPicture picture(MonthGrid::kPictureWidth, MonthGrid::kPictureHeight);
  for (auto _ : state) {
    picture.Recording().Clear();
    benchmark::DoNotOptimize(DrawMonthGrid(calendar.Grid(), picture.GetCanvas()));
  }
}
BENCHMARK(BM_DrawMonthGridRecording);

// The window's repaint: the grid on a Qt raster picture (scale 1 and 2).
static void BM_DrawMonthGridQt(benchmark::State& state) {
  const PerpetualCalendar calendar(LocalDateTime{2000, 1, 15, 12, 0, 0, 6});
  QtPicture picture(MonthGrid::kPictureWidth, MonthGrid::kPictureHeight, static_cast<int>(state.range(0)));
  for (auto _ : state) {
    DrawMonthGrid(calendar.Grid(), picture.GetCanvas());
    benchmark::DoNotOptimize(picture.Image().constBits());
  }
}
BENCHMARK(BM_DrawMonthGridQt)->Arg(1)->Arg(2);
