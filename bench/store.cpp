// The case store on a full data file (300 cases): lookups read the file from
// the start each time, and changes go to the disk before they return.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/FileIo.h"
#include "store/CaseStore.h"

namespace {

class StoreFolder {
 public:
  StoreFolder() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "sidero-bench-XXXXXX").string();
    path_ = ::mkdtemp(tmpl.data()) ? tmpl + "/" : std::string();
  }
  ~StoreFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::string& Path() const { return path_; }

  // An index and one data file holding `cases` cases, spread over `categories`.
  void Lay(int cases, int categories = 1) const {
    std::filesystem::remove(path_ + "ming1.dat");
    std::string index("vd0\0\0ming0.dat\0\0\0\0", 18);
    std::string data(394, '\0');
    data[0] = static_cast<char>(categories - 1);
    for (int j = 0; j < categories; ++j) data.replace(2 + 13 * j, 2, "k" + std::to_string(j));
    data[392] = static_cast<char>((cases - 1) & 0xFF);
    data[393] = static_cast<char>(((cases - 1) >> 8) & 0xFF);
    for (int i = 0; i < cases; ++i) {
      CaseRecord r;
      r.category = "k" + std::to_string(i % categories);
      r.name = "case" + std::to_string(i);
      r.note = std::string(400, 'n');
      data += r.ToBytes().Value();
    }
    (void)FileIo::WriteAtomically(path_ + "ming.ind", index);
    (void)FileIo::WriteAtomically(path_ + "ming0.dat", data);
  }

 private:
  std::string path_;
};

void BM_FindLastCaseOfAFullFile(benchmark::State& state) {
  StoreFolder folder;
  folder.Lay(300);
  CaseStore db(folder.Path());
  for (auto _ : state) benchmark::DoNotOptimize(db.CaseExists(0, "k0", "case299"));
}
BENCHMARK(BM_FindLastCaseOfAFullFile)->Unit(benchmark::kMicrosecond);

void BM_ListCasesOfAFullFile(benchmark::State& state) {
  StoreFolder folder;
  folder.Lay(300, 30);
  CaseStore db(folder.Path());
  for (auto _ : state) benchmark::DoNotOptimize(db.ListCaseCategories(0));
}
BENCHMARK(BM_ListCasesOfAFullFile)->Unit(benchmark::kMicrosecond);

void BM_AddTheLastCaseOfAFile(benchmark::State& state) {
  StoreFolder folder;
  for (auto _ : state) {
    state.PauseTiming();
    folder.Lay(299);
    CaseStore db(folder.Path());
    CaseRecord r;
    state.ResumeTiming();
    if (!db.AddCase(0, "k0", "new", r).status) state.SkipWithError("add failed");
  }
}
BENCHMARK(BM_AddTheLastCaseOfAFile)->Unit(benchmark::kMicrosecond);

void BM_AddToAFullFile(benchmark::State& state) {
  StoreFolder folder;
  for (auto _ : state) {
    state.PauseTiming();
    folder.Lay(300);
    CaseStore db(folder.Path());
    CaseRecord r;
    state.ResumeTiming();
    if (!db.AddCase(0, "k0", "new", r).newFile) state.SkipWithError("add failed");
  }
}
BENCHMARK(BM_AddToAFullFile)->Unit(benchmark::kMicrosecond);

void BM_DeleteFirstCaseOfAFullFile(benchmark::State& state) {
  StoreFolder folder;
  for (auto _ : state) {
    state.PauseTiming();
    folder.Lay(300);
    CaseStore db(folder.Path());
    state.ResumeTiming();
    if (!db.DeleteCase(0, "k0", "case0")) state.SkipWithError("delete failed");
  }
}
BENCHMARK(BM_DeleteFirstCaseOfAFullFile)->Unit(benchmark::kMicrosecond);

void BM_DeleteACategoryOfAFullFile(benchmark::State& state) {
  StoreFolder folder;
  for (auto _ : state) {
    state.PauseTiming();
    folder.Lay(300, 2);
    CaseStore db(folder.Path());
    state.ResumeTiming();
    if (!db.DeleteCategory(0, "k0")) state.SkipWithError("delete failed");
  }
}
BENCHMARK(BM_DeleteACategoryOfAFullFile)->Unit(benchmark::kMicrosecond);

}  // namespace
