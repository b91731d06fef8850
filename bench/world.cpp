// The world's places and the years around the calendar tables: what a user
// waits for. Every keystroke in the place search runs a search over the
// whole table (at most 20 ms each); the table is read at the first search,
// never at start-up; a year of the calendar outside its tables is reckoned
// a decade at a time at its first use.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "calendar/CalendarReckoning.h"
#include "tools/WorldPlaces.h"

std::string_view WorldPlacesText();

namespace {

// Reading the compiled-in table: the cost of the first search.
void BM_ReadWorldTable(benchmark::State& state) {
  for (auto _ : state) {
    Result<WorldPlaceTable> table = WorldPlaceTable::Parse(WorldPlacesText());
    benchmark::DoNotOptimize(table.IsOk());
  }
}
BENCHMARK(BM_ReadWorldTable)->Unit(benchmark::kMillisecond);

// What a user types, one search per keystroke (each prefix of the text).
void TypeInto(benchmark::State& state, const std::vector<std::string>& keystrokes) {
  const WorldPlaceTable& table = WorldPlaceTable::BuiltIn();
  for (auto _ : state) {
    for (const std::string& text : keystrokes) benchmark::DoNotOptimize(table.Search(text).size());
  }
  // items_per_second: keystrokes a second; one over it is the time per keystroke.
  state.SetItemsProcessed(state.iterations() * static_cast<long long>(keystrokes.size()));
}

void BM_SearchEnglishPerKeystroke(benchmark::State& state) {
  TypeInto(state, {"N", "Ne", "New", "New ", "New Y", "New Yo", "New Yor", "New York"});
}
BENCHMARK(BM_SearchEnglishPerKeystroke)->Unit(benchmark::kMicrosecond);

void BM_SearchPinyinPerKeystroke(benchmark::State& state) {
  TypeInto(state, {"n", "ni", "niu", "niuy", "niuyu", "niuyue"});
}
BENCHMARK(BM_SearchPinyinPerKeystroke)->Unit(benchmark::kMicrosecond);

void BM_SearchChinesePerKeystroke(benchmark::State& state) { TypeInto(state, {"纽", "纽约"}); }
BENCHMARK(BM_SearchChinesePerKeystroke)->Unit(benchmark::kMicrosecond);

// A decade of the calendar outside the shipped tables.
void BM_ReckonCalendarDecade(benchmark::State& state) {
  for (auto _ : state) {
    std::vector<CalendarReckoning::YearRows> rows;
    CalendarReckoning::Problems problems;
    benchmark::DoNotOptimize(CalendarReckoning::ReckonYears(1850, 1859, rows, problems));
  }
}
BENCHMARK(BM_ReckonCalendarDecade)->Unit(benchmark::kMillisecond);

}  // namespace
