#include "app/ChartCommands.h"

#include <QDialog>
#include <QTabWidget>

#include "app/BirthPanel.h"
#include "app/MainWindow.h"
#include "app/WheelView.h"
#include "app/dialogs/TransitTimeDialog.h"
#include "chart/Chart.h"
#include "chart/ChartEngine.h"
#include "platform/UserDialogs.h"

ChartCommands::ChartCommands(std::string settingsPath, UserDialogs& dialogs, BirthPanel& panel, WheelView& wheel,
                             QTabWidget& pages, RichText& report, QWidget& window)
    : QObject(&window),
      settingsPath_(std::move(settingsPath)),
      dialogs_(dialogs),
      panel_(panel),
      wheel_(wheel),
      pages_(pages),
      window_(window),
      engine_(std::make_unique<ChartEngine>(report, wheel.Picture())) {
  setObjectName("chartCommands");
  wheel_.SetHintSource(
      [this](const WheelGeometry& geometry, int x, int y) { return engine_->HoverHint(geometry, x, y); });
  wheel_.SetDrawing(
      [this](Canvas& canvas) { return DrawPicture(canvas, kPictureWidth, kPictureHeight, WheelUse::View); });
}

ChartCommands::~ChartCommands() = default;

void ChartCommands::StartTransitAt(const LocalDateTime& now) {
  // Zone 8 of the zone list: China Standard Time, UTC+8.
  transit_ = TransitTime{static_cast<std::int16_t>(now.year),   static_cast<std::int16_t>(now.month),
                         static_cast<std::int16_t>(now.day),    static_cast<std::int16_t>(now.hour),
                         static_cast<std::int16_t>(now.minute), 8};
}

bool ChartCommands::ShowsChart() const { return engine_->Mode() != ChartMode::None; }

WheelGeometry ChartCommands::DrawPicture(Canvas& canvas, int width, int height, WheelUse use) const {
  if (!ShowsChart()) {
    canvas.SetPenColor(Colors::kBlack);
    canvas.SetBrushColor(Colors::kWhite);
    canvas.Rectangle(0, 0, width, height);
    return WheelGeometry{};
  }
  const TransitChart* transit =
      engine_->Mode() == ChartMode::Transit && engine_->CurrentTransit() ? &*engine_->CurrentTransit() : nullptr;
  const Chart& chart = engine_->CurrentChart();
  return DrawChartPicture(chart, transit, canvas, width, height, WheelOptionsFor(chart.settings, use));
}

void ChartCommands::CastChart() {
  castSucceeded_ = false;
  BirthData birth;
  BirthEntryRefusal refusal;
  if (!CheckBirthEntry(panel_.Input(), birth, refusal)) {
    dialogs_.Show(refusal.message);
    panel_.FocusField(refusal.focus);
    return;
  }
  birth_ = birth;
  caseRecord_ = CaseRecordOf(birth_);
  if (const Status cast = engine_->CastNatal(birth_, ReadChartSettings(settingsPath_)); !cast) {
    dialogs_.Show(Message{cast.Message(), "错误", MessageIcon::Error});
    return;
  }
  transit_.zone = static_cast<std::uint8_t>(birth_.zone);
  pages_.setCurrentIndex(MainWindow::kChartPage);
  castSucceeded_ = true;
  wheel_.update();
}

void ChartCommands::CastTransitChart() {
  if (!castSucceeded_) {
    dialogs_.Show(Message{"请先排一个本命盘。", "提示", MessageIcon::Information});
    return;
  }
  TransitTimeDialog dialog(transit_, dialogs_, &window_);
  if (dialog.exec() != QDialog::Accepted) return;
  transit_ = dialog.Moment();
  if (const Status cast = engine_->CastTransit(transit_, ReadChartSettings(settingsPath_)); !cast) {
    dialogs_.Show(Message{cast.Message(), "错误", MessageIcon::Error});
    return;
  }
  wheel_.update();
}
