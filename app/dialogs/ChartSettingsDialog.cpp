#include "app/dialogs/ChartSettingsDialog.h"
#include "app/WidgetKit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

#include "app/dialogs/DialogFrame.h"
#include "chart/Chart.h"
#include "platform/IniFile.h"
#include "platform/UserDialogs.h"
#include "platform/qt/QtCanvas.h"

namespace {

// The names of the house methods, in HouseMethod order.
constexpr std::string_view kMethodNames[] = {"经典", "精确"};

}  // namespace

ChartSettingsDialog::ChartSettingsDialog(std::string settingsPath, UserDialogs& dialogs, QWidget* parent)
    : QDialog(parent), path_(std::move(settingsPath)), dialogs_(dialogs) {
  setWindowTitle(Q("排盘设置"));

  auto* colourGroup = new QGroupBox(Q("背景色"), this);
  auto* colourLayout = new QHBoxLayout(colourGroup);
  swatch = new QLabel(colourGroup);
  swatch->setFixedSize(49, 49);
  swatch->setFrameShape(QFrame::Box);
  swatch->setAutoFillBackground(true);
  colorButton = new QPushButton(Q("设置"), colourGroup);
  colourLayout->addWidget(swatch);
  colourLayout->addWidget(colorButton, 0, Qt::AlignVCenter);

  auto* orbLabel = new QLabel(Q("相位最大允许误差值(度)"), this);
  orbBox = new QSpinBox(this);
  orbBox->setRange(kFirstOrb, kLastOrb);
  orbBox->setWrapping(false);
  orbBox->setAlignment(Qt::AlignRight);
  // The arrows and the arrow keys choose the orb; its text is not typed.
  if (auto* edit = orbBox->findChild<QLineEdit*>()) edit->setReadOnly(true);
  boundaryBox = new QCheckBox(Q("显示星座界线"), this);
  degreesBox = new QCheckBox(Q("行星旁显示度数"), this);
  degreesBox->setToolTip(Q("窗口中的星盘在每颗行星旁写出它在星座中的度数和分数"));
  aspectLinesBox = new QCheckBox(Q("显示相位线"), this);
  aspectLinesBox->setToolTip(Q("在星盘中心画出有相位的行星之间的连线"));
  methodBox = new QComboBox(this);
  for (std::string_view name : kMethodNames) methodBox->addItem(Q(name));
  systemBox = new QComboBox(this);
  for (std::string_view name : HouseSystemNames) systemBox->addItem(Q(name));

  auto* chartLayout = new QGridLayout;
  chartLayout->addWidget(orbLabel, 0, 0);
  chartLayout->addWidget(orbBox, 0, 1, Qt::AlignLeft);
  chartLayout->addWidget(boundaryBox, 1, 0, 1, 2);
  chartLayout->addWidget(degreesBox, 2, 0, 1, 2);
  chartLayout->addWidget(aspectLinesBox, 3, 0, 1, 2);
  chartLayout->addWidget(new QLabel(Q("宫位算法"), this), 4, 0);
  chartLayout->addWidget(methodBox, 4, 1);
  chartLayout->addWidget(new QLabel(Q("分宫制"), this), 5, 0);
  chartLayout->addWidget(systemBox, 5, 1);

  auto* top = new QHBoxLayout;
  top->addWidget(colourGroup, 0, Qt::AlignTop);
  top->addSpacing(8);
  top->addLayout(chartLayout, 1);

  defaultsButton = new QPushButton(Q("默认值"), this);
  okButton = new QPushButton(Q("确认"), this);
  cancelButton = new QPushButton(Q("取消"), this);
  okButton->setDefault(true);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(defaultsButton);
  buttons->addStretch(1);
  buttons->addWidget(okButton);
  buttons->addWidget(cancelButton);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addLayout(buttons);

  connect(colorButton, &QPushButton::clicked, this, &ChartSettingsDialog::ChooseColor);
  connect(defaultsButton, &QPushButton::clicked, this, &ChartSettingsDialog::SetDefaults);
  connect(okButton, &QPushButton::clicked, this, &ChartSettingsDialog::Confirm);
  connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);

  ChartSettings settings = ReadChartSettings(path_);
  read_ = settings;
  // The orb as stored, put within the arrows' range (a stored 25 shows as 10).
  settings.orb = static_cast<std::uint8_t>(
      std::clamp(IniFile(path_).ReadInteger("pan", "pos", ChartSettings::kDefaultOrb), kFirstOrb, kLastOrb));
  Show(settings);

  FixDialogFrame(*this);
  CentreOnScreen(*this);
}

void ChartSettingsDialog::Show(const ChartSettings& s) {
  orbBox->setValue(s.orb);
  SetBackground(s.bkcolor);
  boundaryBox->setChecked(s.line != 0);
  degreesBox->setChecked(s.degrees);
  aspectLinesBox->setChecked(s.aspectLines);
  methodBox->setCurrentIndex(static_cast<int>(s.houseMethod));
  systemBox->setCurrentIndex(static_cast<int>(s.houseSystem));
}

void ChartSettingsDialog::SetBackground(ColorRef color) {
  background_ = color;
  QPalette palette = swatch->palette();
  palette.setColor(QPalette::Window, ToQColor(color));
  swatch->setPalette(palette);
}

ChartSettings ChartSettingsDialog::Settings() const {
  ChartSettings s = read_;
  s.orb = static_cast<std::uint8_t>(orbBox->value());
  s.line = boundaryBox->isChecked() ? 1 : 0;
  s.degrees = degreesBox->isChecked();
  s.aspectLines = aspectLinesBox->isChecked();
  s.bkcolor = background_;
  s.houseMethod = methodBox->currentIndex() == 1 ? HouseMethod::Exact : HouseMethod::Classic;
  s.houseSystem = static_cast<HouseSystem>(std::clamp(systemBox->currentIndex(), 0, kHouseSystemCount - 1));
  return s;
}

void ChartSettingsDialog::ChooseColor() {
  if (const std::optional<ColorRef> chosen = dialogs_.AskColor(background_)) SetBackground(*chosen);
}

void ChartSettingsDialog::SetDefaults() { Show(ChartSettings{}); }

void ChartSettingsDialog::Confirm() {
  if (const Status written = WriteChartSettings(path_, Settings()); !written) {
    dialogs_.Show(Message{"排盘设置无法保存：" + written.Message(), "错误", MessageIcon::Error});
    return;
  }
  accept();
}
