// The tool windows as a user meets them: the 万年历 from its menu command to
// the first painted window, the next month to the painted picture, and the
// 经纬度设置 dialog on the shipped place table from opening to its first
// province and from one province to the next. Runs offscreen unless a display
// is named.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QToolButton>
#include <QWidget>
#include <filesystem>

#include "app/CalendarWindow.h"
#include "app/ShippedData.h"
#include "app/dialogs/PlaceEditorDialog.h"
#include "platform/FileIo.h"
#include "tests/support/ScopedGlobals.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WindowParts.h"

namespace {

// The application with the program's look and a clock fixed at 2000-01-01
// 08:30, both until the process ends.
void StartApplication() {
  WindowApplication();
  static const ScopedClock clock(FixedMoment(2000, 1, 1, 8, 30));
}

// The shipped place table in a folder of its own.
const std::string& ShippedTable() {
  static const TempFolder folder;
  static const std::string path = [] {
    const std::string file = folder.File("dili.ini");
    (void)FileIo::WriteAtomically(file, ShippedPlaceTable());
    return file;
  }();
  return path;
}

void BM_CalendarWindowOpen(benchmark::State& state) {
  StartApplication();
  ScriptedDialogs dialogs;
  for (auto _ : state) {
    auto* window = new CalendarWindow(dialogs);
    window->show();
    window->repaint();
    QApplication::processEvents();
    delete window;
  }
}
BENCHMARK(BM_CalendarWindowOpen)->Unit(benchmark::kMillisecond);

void BM_CalendarNextMonth(benchmark::State& state) {
  StartApplication();
  ScriptedDialogs dialogs;
  CalendarWindow window(dialogs);
  window.show();
  QApplication::processEvents();
  for (auto _ : state) {
    // Forth and back, each to the picture painted.
    window.nextButton->click();
    window.picture->repaint();
    window.previousButton->click();
    window.picture->repaint();
  }
  state.SetItemsProcessed(2 * state.iterations());
}
BENCHMARK(BM_CalendarNextMonth)->Unit(benchmark::kMicrosecond);

void BM_PlaceEditorOpen(benchmark::State& state) {
  StartApplication();
  ScriptedDialogs dialogs;
  const std::string& table = ShippedTable();
  for (auto _ : state) {
    PlaceEditorDialog dialog(table, dialogs);
    benchmark::DoNotOptimize(dialog.cityBox->count());
  }
}
BENCHMARK(BM_PlaceEditorOpen)->Unit(benchmark::kMillisecond);

void BM_PlaceEditorChooseProvince(benchmark::State& state) {
  StartApplication();
  ScriptedDialogs dialogs;
  PlaceEditorDialog dialog(ShippedTable(), dialogs);
  int province = 0;
  for (auto _ : state) {
    province = (province + 1) % dialog.provinceBox->count();
    dialog.provinceBox->setCurrentIndex(province);
    dialog.ChooseProvince(province);
    benchmark::DoNotOptimize(dialog.cityBox->count());
  }
}
BENCHMARK(BM_PlaceEditorChooseProvince)->Unit(benchmark::kMicrosecond);

}  // namespace
