// The place table: choosing a province reads all its cities with their
// coordinates, so a province of 4000 cities must still come up at once.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/FileIo.h"
#include "platform/Gbk.h"
#include "tools/PlaceTable.h"

namespace {

// A dili.ini with one province of `cities` cities (and a small one after it),
// in GBK with CR LF line ends, as the table is kept.
std::string PlaceFile(int cities) {
  std::string text = "[福建省]\r\n";
  for (int i = 0; i < cities; ++i)
    text += "城" + std::to_string(i) + "=" + std::to_string(100 + i % 80) + ":" + std::to_string(i % 60) + "*" +
            std::to_string(20 + i % 30) + ":" + std::to_string((i * 7) % 60) + "\r\n";
  text += "[北京市]\r\n北京=116:24*39:54\r\n";
  return *Gbk::EncodeGbk(text);
}

void BM_ReadCitiesOfAProvince(benchmark::State& state) {
  std::string tmpl = (std::filesystem::temp_directory_path() / "sidero-bench-XXXXXX").string();
  if (!::mkdtemp(tmpl.data())) {
    state.SkipWithError("no temporary folder");
    return;
  }
  const std::string path = tmpl + "/dili.ini";
  (void)FileIo::WriteAtomically(path, PlaceFile(static_cast<int>(state.range(0))));
  PlaceTable table(path);
  std::vector<City> cities;
  for (auto _ : state) {
    if (!table.ReadCities("福建省", cities)) state.SkipWithError("read failed");
    benchmark::DoNotOptimize(cities.data());
  }
  state.counters["cities"] = static_cast<double>(cities.size());
  std::error_code ec;
  std::filesystem::remove_all(tmpl, ec);
}
BENCHMARK(BM_ReadCitiesOfAProvince)->Arg(100)->Arg(500)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond);

}  // namespace
