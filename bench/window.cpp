// The main window as a user meets it: from nothing to the first painted
// window with a data folder of 300 cases, and from a click on "本命盘" to the
// wheel painted (and the report page shown). Runs offscreen unless a display
// is named (QT_QPA_PLATFORM=xcb with DISPLAY to measure on X).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/BirthPanel.h"
#include "app/ChartCommands.h"
#include "app/MainWindow.h"
#include "app/ReportPane.h"
#include "app/WheelView.h"
#include "app/YearField.h"
#include "platform/qt/QtTimeZoneRules.h"
#include "store/CaseStore.h"
#include "tests/support/RecordingClipboard.h"
#include "tests/support/RecordingPrinter.h"
#include "tests/support/RecordingShell.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TemporaryProgramFolder.h"
#include "tests/support/WindowParts.h"

namespace {

using Clock_ = std::chrono::steady_clock;

// A program folder whose data folder holds one full data file: 300 cases in
// ten categories.
// It is made once and names the program's folder until the process ends.
const TemporaryProgramFolder& ProgramWith300Cases() {
  static const TemporaryProgramFolder program;
  static const bool filled = [] {
    CaseStore store(program.DataPath());
    CaseRecord r;
    r.year = 1985;
    r.month = 6;
    r.day = 15;
    r.hour = 8;
    r.minute = 30;
    r.male = true;
    r.longitude = 116.4f;
    r.latitude = 39.9f;
    r.zone = 8;
    for (int c = 0; c < 10; ++c) (void)store.AddCategory(0, "类别" + std::to_string(c));
    for (int i = 0; i < 300; ++i) (void)store.AddCase(0, "类别" + std::to_string(i % 10), "人" + std::to_string(i), r);
    return true;
  }();
  (void)filled;
  return program;
}

// Counts paint events of one widget.
class PaintCounter : public QObject {
 public:
  explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
  int count = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++count;
    return false;
  }
};

// Runs the event loop until `counter` has seen a paint beyond `seen`.
void WaitForPaint(const PaintCounter& counter, int seen) {
  const auto deadline = Clock_::now() + std::chrono::seconds(5);
  while (counter.count <= seen && Clock_::now() < deadline) QApplication::processEvents(QEventLoop::AllEvents, 5);
}

struct OpenWindow {
  ScriptedDialogs dialogs;
  QtTimeZoneRules zones;
  RecordingShell shell;
  RecordingClipboard clipboard;
  RecordingPrinter printer;
  std::unique_ptr<MainWindow> window;
  std::unique_ptr<PaintCounter> wheelPaints;

  void Open() {
    ProgramWith300Cases();
    window = std::make_unique<MainWindow>(DesktopPorts{dialogs, zones, shell, clipboard, printer});
    wheelPaints = std::make_unique<PaintCounter>(Parts().Wheel());
    window->Open();
    WaitForPaint(*wheelPaints, 0);
  }
  WindowParts Parts() const { return WindowParts(*window); }
};

// The first window of the process: the toolkit, its fonts, the window.
void BM_FirstStartToPaintedWindow(benchmark::State& state) {
  ProgramWith300Cases();
  for (auto _ : state) {
    const auto start = Clock_::now();
    WindowApplication();
    OpenWindow w;
    w.Open();
    state.SetIterationTime(std::chrono::duration<double>(Clock_::now() - start).count());
    benchmark::DoNotOptimize(w.window.get());
  }
}
BENCHMARK(BM_FirstStartToPaintedWindow)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// Every later start: the window, its lists, its settings and store, painted.
void BM_StartToPaintedWindow(benchmark::State& state) {
  WindowApplication();
  for (auto _ : state) {
    OpenWindow w;
    w.Open();
    benchmark::DoNotOptimize(w.window.get());
    state.PauseTiming();
    w.window.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StartToPaintedWindow)->Unit(benchmark::kMillisecond);

// A click on "本命盘" until the new wheel is painted; the report is written
// into its pane on the way.
void BM_CastClickToPaintedWheel(benchmark::State& state) {
  WindowApplication();
  OpenWindow w;
  w.Open();
  w.Parts().Panel()->yearField->SetYear(1985);
  int hour = 0;
  for (auto _ : state) {
    w.Parts().Panel()->hourBox->setCurrentIndex(hour++ % 24);  // a new chart each time
    const int seen = w.wheelPaints->count;
    w.Parts().Panel()->castButton->click();
    WaitForPaint(*w.wheelPaints, seen);
    if (!w.Parts().Chart().LastCastSucceeded()) state.SkipWithError("cast refused");
  }
}
BENCHMARK(BM_CastClickToPaintedWheel)->Unit(benchmark::kMillisecond);

// The same cast, then the report page: the report laid out and painted.
void BM_CastClickToPaintedReport(benchmark::State& state) {
  WindowApplication();
  OpenWindow w;
  w.Open();
  PaintCounter reportPaints(w.Parts().Report()->viewport());
  int hour = 0;
  for (auto _ : state) {
    w.Parts().Pages()->setCurrentIndex(MainWindow::kChartPage);
    w.Parts().Panel()->hourBox->setCurrentIndex(hour++ % 24);
    QApplication::processEvents();
    const int seen = reportPaints.count;
    w.Parts().Panel()->castButton->click();
    w.Parts().Pages()->setCurrentIndex(MainWindow::kReportPage);
    WaitForPaint(reportPaints, seen);
  }
}
BENCHMARK(BM_CastClickToPaintedReport)->Unit(benchmark::kMillisecond);

}  // namespace
