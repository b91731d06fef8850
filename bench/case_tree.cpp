// The case tree: building it for a store of 10 full data files (the file
// nodes and the 300 cases of the newest), and saving a chart into a file of
// 299 cases, the tree's update included. Runs offscreen.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "app/BirthPanel.h"
#include "app/CaseTreeCommands.h"
#include "app/ChartCommands.h"
#include "app/MainWindow.h"
#include "platform/qt/QtTimeZoneRules.h"
#include "store/CaseStore.h"
#include "store/StoreFiles.h"
#include "tests/support/RecordingClipboard.h"
#include "tests/support/RecordingPrinter.h"
#include "tests/support/RecordingShell.h"
#include "tests/support/ScopedGlobals.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WindowParts.h"

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteAll(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// A temporary folder for the benchmarks' stores, gone when the process ends.
const fs::path& BenchFolder() {
  static const TempFolder folder;
  static const fs::path path = folder.Path();
  return path;
}

// A full data file: 300 cases in ten categories of two Chinese characters,
// names of up to four.
const std::string& FullDataFile() {
  static const std::string bytes = [] {
    const std::string dir = (BenchFolder() / "make/").string();
    fs::create_directories(dir);
    CaseStore store(dir);
    CaseRecord r;
    r.year = 1985, r.month = 6, r.day = 15, r.hour = 8, r.minute = 30, r.male = true;
    r.longitude = 116.4f, r.latitude = 39.9f, r.zone = 8, r.note = "备注:";
    for (int c = 0; c < 10; ++c) (void)store.AddCategory(0, "类别" + std::to_string(c));
    for (int i = 0; i < 300; ++i) (void)store.AddCase(0, "类别" + std::to_string(i % 10), "人" + std::to_string(i), r);
    return ReadAll(dir + "ming0.dat");
  }();
  return bytes;
}

// A program folder whose store has `files` copies of `data`.
std::string ProgramWith(const std::string& name, int files, const std::string& data) {
  const std::string program = (BenchFolder() / name).string() + "/";
  fs::create_directories(program + "skydat");
  std::vector<std::string> names;
  for (int i = 0; i < files; ++i) {
    names.push_back(StoreFiles::DataFileName(i));
    WriteAll(program + "skydat/" + names.back(), data);
  }
  WriteAll(program + "skydat/ming.ind", StoreFiles::IndexBytes(names));
  return program;
}

struct Window {
  ScriptedDialogs dialogs;
  QtTimeZoneRules zones;
  RecordingShell shell;
  RecordingClipboard clipboard;
  RecordingPrinter printer;
  ScopedProgramFolder folder;
  std::unique_ptr<MainWindow> window;

  explicit Window(const std::string& program) : folder(program) {
    WindowApplication();
    window = std::make_unique<MainWindow>(DesktopPorts{dialogs, zones, shell, clipboard, printer});
    window->Open();
  }
  WindowParts Parts() const { return WindowParts(*window); }
};

void BM_BuildTreeFor10FullFiles(benchmark::State& state) {
  Window w(ProgramWith("ten", 10, FullDataFile()));
  for (auto _ : state) {
    w.Parts().Cases().BuildCaseTree();
    QApplication::processEvents();
  }
}
BENCHMARK(BM_BuildTreeFor10FullFiles)->Unit(benchmark::kMillisecond);

// The 300th case into a file of 299: the store's add and the new node
// selected and shown.
void BM_SaveIntoA299CaseFile(benchmark::State& state) {
  std::string data = FullDataFile();
  StoreFiles::PutI16(data, StoreFiles::kCaseCountOffset, 298);
  const std::string program = ProgramWith("save", 1, data);
  Window w(program);
  w.Parts().Panel()->nameEdit->setText(QString::fromUtf8("新人"));
  w.Parts().Chart().CastChart();
  if (!w.Parts().Chart().LastCastSucceeded()) state.SkipWithError("cast refused");
  CaseTreeCommands& cases = w.Parts().Cases();
  CaseStore store(program + "skydat/");
  for (auto _ : state) {
    // Back to 299 cases through the store, whose writes reach the disk before
    // the timing resumes.
    state.PauseTiming();
    (void)store.DeleteCase(0, "类别3", "新人");
    cases.ShowFileCases();
    QApplication::processEvents();
    state.ResumeTiming();
    cases.StoreChartAsCase("类别3", "备注:");
    QApplication::processEvents();
  }
  if (!store.CaseExists(0, "类别3", "新人")) state.SkipWithError("not saved");
}
BENCHMARK(BM_SaveIntoA299CaseFile)->Unit(benchmark::kMillisecond);

}  // namespace
