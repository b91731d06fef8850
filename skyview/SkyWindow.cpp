#include "skyview/SkyWindow.h"
#include "platform/qt/QtText.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>
#include <cmath>
#include <cstdio>

#include "sky/SkyInfo.h"
#include "skyview/Render.h"
#include "skyview/SkyWidget.h"

namespace {

constexpr const char* kSpeedNames[sky::kPlaySpeedCount] = {"实时", "1分钟/秒", "10分钟/秒", "1小时/秒", "1天/秒"};

struct StepSpec {
  sky::TimeStep unit;
  int count;
  const char* text;
  const char* tip;
};
// Backward steps from the largest, then forward steps to the largest.
constexpr StepSpec kSteps[8] = {
    {sky::TimeStep::Month, -1, "−1月", "往前一个月"}, {sky::TimeStep::Day, -1, "−1日", "往前一天"},
    {sky::TimeStep::Hour, -1, "−1时", "往前一小时"},  {sky::TimeStep::Minute, -1, "−1分", "往前一分钟"},
    {sky::TimeStep::Minute, 1, "+1分", "往后一分钟"}, {sky::TimeStep::Hour, 1, "+1时", "往后一小时"},
    {sky::TimeStep::Day, 1, "+1日", "往后一天"},      {sky::TimeStep::Month, 1, "+1月", "往后一个月"},
};

QDateTime ToQDateTime(const sky::CivilTime& t) {
  return QDateTime(QDate(t.year, t.month, t.day), QTime(t.hour, t.minute), Qt::UTC);
}

QString ZoneText(int index) {
  const int hours = ZoneHours(index);
  return Q(ZoneName(hours)) + QString(" (UTC%1%2)").arg(hours < 0 ? "−" : "+").arg(std::abs(hours));
}

}  // namespace

SkyWindow::SkyWindow(const sky::SkySettings& settings, const sky::SkyStart& start,
                     const std::vector<std::string>& problems)
    : clock_(start.julianDate, start.zone),
      observer_(start.observer),
      province_(settings.province),
      city_(settings.city),
      placeName_(start.placeName),
      speed_(settings.speed),
      places_(PlaceTable::OfProgram()) {
  observer_.latitude = std::clamp(observer_.latitude, -sky::kMaxLatitude, sky::kMaxLatitude);
  BuildControls();
  skyWidget_->SetView(start.view);
  {
    const QSignalBlocker blockView(viewBox_);
    viewBox_->setCurrentIndex(start.view.mode == sky::ViewMode::Panorama ? 1 : 0);
  }
  LoadProvince(Q(province_), placeName_.empty() ? std::string() : city_);
  WritePlaceFields();
  Refresh();
  QStringList messages;
  for (const std::string& p : problems) messages << Q(p);
  if (!messages.isEmpty()) ShowStatus(messages.join("；"));
  resize(1100, 900);
}

SkyWindow::~SkyWindow() = default;

void SkyWindow::BuildControls() {
  auto* central = new QWidget(this);
  auto* column = new QVBoxLayout(central);
  column->setContentsMargins(6, 6, 6, 2);
  column->setSpacing(4);

  // Time.
  auto* timeRow = new QHBoxLayout;
  nowButton_ = new QPushButton(Q("现在"), central);
  nowButton_->setToolTip(Q("回到此刻"));
  timeRow->addWidget(nowButton_);
  connect(nowButton_, &QPushButton::clicked, this, [this] { OnNow(); });
  dateTimeEdit_ = new QDateTimeEdit(central);
  dateTimeEdit_->setTimeSpec(Qt::UTC);
  dateTimeEdit_->setDisplayFormat("yyyy-MM-dd HH:mm");
  dateTimeEdit_->setDateTimeRange(QDateTime(QDate(sky::kFirstYear, 1, 1), QTime(0, 0), Qt::UTC),
                                  QDateTime(QDate(sky::kLastYear, 12, 31), QTime(23, 59), Qt::UTC));
  dateTimeEdit_->setToolTip(Q("所选时区的钟点时间 (1900–2100 年)"));
  for (int i = 0; i < 8; ++i) {
    auto* b = new QPushButton(Q(kSteps[i].text), central);
    b->setToolTip(Q(kSteps[i].tip));
    b->setAutoRepeat(true);
    b->setMaximumWidth(56);
    stepButtons_[i] = b;
    connect(b, &QPushButton::clicked, this, [this, i] { OnStep(kSteps[i].unit, kSteps[i].count); });
    if (i == 4) timeRow->addWidget(dateTimeEdit_);
    timeRow->addWidget(b);
  }
  connect(dateTimeEdit_, &QDateTimeEdit::dateTimeChanged, this, [this] { OnDateTimeEdited(); });
  playButton_ = new QPushButton(Q("播放"), central);
  playButton_->setCheckable(true);
  playButton_->setToolTip(Q("按所选速度让时间走动"));
  timeRow->addWidget(playButton_);
  connect(playButton_, &QPushButton::toggled, this, [this](bool on) { OnPlayToggled(on); });
  speedBox_ = new QComboBox(central);
  for (const char* name : kSpeedNames) speedBox_->addItem(Q(name));
  speedBox_->setCurrentIndex(std::clamp(speed_, 0, sky::kPlaySpeedCount - 1));
  speedBox_->setToolTip(Q("播放速度"));
  timeRow->addWidget(speedBox_);
  connect(speedBox_, &QComboBox::currentIndexChanged, this, [this](int i) { speed_ = std::max(0, i); });
  zoneBox_ = new QComboBox(central);
  for (int i = 0; i < sky::kZoneIndexCount; ++i) zoneBox_->addItem(ZoneText(i));
  zoneBox_->setCurrentIndex(clock_.Zone());
  zoneBox_->setToolTip(Q("时区: 日期时间按此时区的钟点显示和输入"));
  timeRow->addWidget(zoneBox_);
  connect(zoneBox_, &QComboBox::currentIndexChanged, this, [this](int i) { OnZoneChosen(i); });
  timeRow->addStretch(1);
  column->addLayout(timeRow);

  // Place and view.
  auto* placeRow = new QHBoxLayout;
  provinceBox_ = new QComboBox(central);
  for (const std::string& p : PlaceTable::Provinces()) provinceBox_->addItem(Q(p));
  provinceBox_->setToolTip(Q("省份 (地点表 dili.ini)"));
  placeRow->addWidget(provinceBox_);
  cityBox_ = new QComboBox(central);
  cityBox_->setMinimumContentsLength(6);
  cityBox_->setToolTip(Q("城市"));
  placeRow->addWidget(cityBox_);
  connect(provinceBox_, &QComboBox::currentIndexChanged, this, [this](int i) { OnProvinceChosen(i); });
  connect(cityBox_, &QComboBox::activated, this, [this](int i) { OnCityChosen(i); });
  placeRow->addWidget(new QLabel(Q("经度"), central));
  longitudeEdit_ = new QLineEdit(central);
  longitudeEdit_->setMaximumWidth(72);
  longitudeEdit_->setToolTip(Q("度:分, 东经为正, 例如 116:24"));
  placeRow->addWidget(longitudeEdit_);
  placeRow->addWidget(new QLabel(Q("纬度"), central));
  latitudeEdit_ = new QLineEdit(central);
  latitudeEdit_->setMaximumWidth(72);
  latitudeEdit_->setToolTip(Q("度:分, 北纬为正, 例如 39:54"));
  placeRow->addWidget(latitudeEdit_);
  connect(longitudeEdit_, &QLineEdit::editingFinished, this, [this] { OnCoordinatesEdited(); });
  connect(latitudeEdit_, &QLineEdit::editingFinished, this, [this] { OnCoordinatesEdited(); });
  placeRow->addSpacing(12);
  viewBox_ = new QComboBox(central);
  viewBox_->addItems({Q("全天"), Q("地平")});
  viewBox_->setToolTip(Q("全天: 天顶在中心; 地平: 朝一个方向看, 可拖动和缩放"));
  placeRow->addWidget(viewBox_);
  connect(viewBox_, &QComboBox::currentIndexChanged, this, [this](int i) { OnViewChosen(i); });
  gridBox_ = new QComboBox(central);
  gridBox_->addItems({Q("无网格"), Q("地平网格"), Q("赤道网格")});
  placeRow->addWidget(gridBox_);
  figuresBox_ = new QCheckBox(Q("星座连线"), central);
  namesBox_ = new QCheckBox(Q("星座名"), central);
  starNamesBox_ = new QCheckBox(Q("星名"), central);
  eclipticBox_ = new QCheckBox(Q("黄道"), central);
  for (QCheckBox* box : {figuresBox_, namesBox_, starNamesBox_, eclipticBox_}) {
    placeRow->addWidget(box);
    connect(box, &QCheckBox::toggled, this, [this] { OnLayersChanged(); });
  }
  connect(gridBox_, &QComboBox::currentIndexChanged, this, [this] { OnLayersChanged(); });
  placeRow->addStretch(1);
  column->addLayout(placeRow);

  skyWidget_ = new SkyWidget(central);
  column->addWidget(skyWidget_, 1);
  connect(skyWidget_, &SkyWidget::Hovered, this, [this](sky::SkyObject o, QPoint p) { OnHovered(o, p); });
  connect(skyWidget_, &SkyWidget::Clicked, this, [this](sky::SkyObject o) { OnClicked(o); });

  infoLabel_ = new QLabel(Q("点击天体或恒星, 在这里显示它的位置和升落时刻; 拖动转动天空, 滚轮缩放。"), central);
  infoLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  column->addWidget(infoLabel_);
  setCentralWidget(central);

  statusLabel_ = new QLabel(this);
  statusBar()->addWidget(statusLabel_, 1);

  playTimer_ = new QTimer(this);
  playTimer_->setInterval(16);
  connect(playTimer_, &QTimer::timeout, this, [this] { OnTick(); });
}

void SkyWindow::OnLayersChanged() {
  sky::ViewSettings v = skyWidget_->View();
  v.figures = figuresBox_->isChecked();
  v.constellationNames = namesBox_->isChecked();
  v.starNames = starNamesBox_->isChecked();
  v.ecliptic = eclipticBox_->isChecked();
  v.grid = static_cast<sky::GridKind>(std::clamp(gridBox_->currentIndex(), 0, 2));
  skyWidget_->SetView(v);
}

QPushButton* SkyWindow::StepButton(sky::TimeStep unit, bool forward) const {
  for (int i = 0; i < 8; ++i)
    if (kSteps[i].unit == unit && (kSteps[i].count > 0) == forward) return stepButtons_[i];
  return nullptr;
}

QString SkyWindow::StatusText() const { return statusLabel_->text(); }
QString SkyWindow::InfoText() const { return infoLabel_->text(); }

void SkyWindow::ShowStatus(const QString& text) { statusLabel_->setText(text); }

sky::SkySettings SkyWindow::CurrentSettings() const {
  sky::SkySettings s;
  s.province = province_;
  s.city = city_;
  s.observer = observer_;
  s.zone = clock_.Zone();
  s.view = skyWidget_->View();
  s.speed = speed_;
  return s;
}

void SkyWindow::Refresh() {
  snapshot_.Compute(clock_.JulianDate(), observer_);
  skyWidget_->SetSky(&snapshot_, SkyCaption(placeName_, observer_, clock_.JulianDate(), clock_.Zone()));
  WriteTimeControls();
  setWindowTitle(Q("星空") + (placeName_.empty() ? QString() : Q(" - ") + Q(placeName_)));
}

void SkyWindow::WriteTimeControls() {
  const QSignalBlocker blockTime(dateTimeEdit_);
  dateTimeEdit_->setDateTime(ToQDateTime(clock_.Local()));
  // The layer switches follow the view (it may come from the settings).
  const sky::ViewSettings& v = skyWidget_->View();
  const QSignalBlocker b1(figuresBox_), b2(namesBox_), b3(starNamesBox_), b4(eclipticBox_), b5(gridBox_);
  figuresBox_->setChecked(v.figures);
  namesBox_->setChecked(v.constellationNames);
  starNamesBox_->setChecked(v.starNames);
  eclipticBox_->setChecked(v.ecliptic);
  gridBox_->setCurrentIndex(static_cast<int>(v.grid));
}

void SkyWindow::WritePlaceFields() {
  longitudeEdit_->setText(Q(FormatDegMin(observer_.longitude)));
  latitudeEdit_->setText(Q(FormatDegMin(observer_.latitude)));
}

void SkyWindow::LoadProvince(const QString& province, const std::string& selectCity) {
  const QSignalBlocker blockProvince(provinceBox_);
  const QSignalBlocker blockCity(cityBox_);
  const int index = provinceBox_->findText(province);
  provinceBox_->setCurrentIndex(index);
  cityBox_->clear();
  cities_.clear();
  if (index < 0) return;
  if (!places_.ReadCities(S(province), cities_)) ShowStatus(Q(places_.LastError()));
  int selected = -1;
  for (std::size_t i = 0; i < cities_.size(); ++i) {
    cityBox_->addItem(Q(cities_[i].name));
    if (cities_[i].name == selectCity) selected = static_cast<int>(i);
  }
  cityBox_->setCurrentIndex(selected);
}

void SkyWindow::OnNow() {
  clock_.Set(sky::CurrentJulianDate());
  Refresh();
}

void SkyWindow::OnStep(sky::TimeStep unit, int count) {
  if (!clock_.Step(unit, count)) ShowStatus(Q("只能看 1900–2100 年的天空"));
  Refresh();
}

void SkyWindow::OnPlayToggled(bool playing) {
  playButton_->setText(playing ? Q("暂停") : Q("播放"));
  if (playing) {
    playClock_.start();
    playTimer_->start();
  } else {
    playTimer_->stop();
  }
}

void SkyWindow::OnTick() {
  const double seconds = playClock_.restart() / 1000.0;
  if (!clock_.Advance(seconds, sky::kPlaySpeeds[std::clamp(speed_, 0, sky::kPlaySpeedCount - 1)])) {
    playButton_->setChecked(false);
    ShowStatus(Q("已到 2100 年末, 播放停止"));
  }
  Refresh();
}

void SkyWindow::OnDateTimeEdited() {
  const QDateTime t = dateTimeEdit_->dateTime();
  sky::CivilTime local{t.date().year(), t.date().month(), t.date().day(), t.time().hour(), t.time().minute(), 0.0};
  clock_.SetLocal(local);
  Refresh();
}

void SkyWindow::OnZoneChosen(int index) {
  if (!sky::IsZoneIndex(index)) return;
  // The clock reading stays and is now read in the new zone, as a chart's
  // birth time is entered first and its zone chosen after.
  const sky::CivilTime local = clock_.Local();
  clock_.SetZone(index);
  if (!clock_.SetLocal(local)) ShowStatus(Q("只能看 1900–2100 年的天空"));
  Refresh();
}

void SkyWindow::OnProvinceChosen(int index) {
  if (index < 0) return;
  LoadProvince(provinceBox_->itemText(index), {});
  if (!cities_.empty()) {
    const QSignalBlocker blockCity(cityBox_);
    cityBox_->setCurrentIndex(0);
    OnCityChosen(0);
  }
}

void SkyWindow::OnCityChosen(int index) {
  if (index < 0 || index >= static_cast<int>(cities_.size())) return;
  province_ = S(provinceBox_->currentText());
  city_ = cities_[index].name;
  placeName_ = city_;
  observer_.longitude = cities_[index].longitude;
  observer_.latitude = std::clamp(cities_[index].latitude, -sky::kMaxLatitude, sky::kMaxLatitude);
  WritePlaceFields();
  ShowStatus({});
  Refresh();
}

void SkyWindow::OnCoordinatesEdited() {
  const std::string lonText = S(longitudeEdit_->text());
  const std::string latText = S(latitudeEdit_->text());
  const auto lon = sky::ParseCoordinate(lonText);
  const auto lat = sky::ParseCoordinate(latText);
  if (!lon || *lon < -180.0 || *lon > 180.0) {
    ShowStatus(Q("经度 " + lonText + " 无效: 应为 度:分, 东经为正, -180:0 至 180:0"));
    WritePlaceFields();
    return;
  }
  if (!lat || *lat < -90.0 || *lat > 90.0) {
    ShowStatus(Q("纬度 " + latText + " 无效: 应为 度:分, 北纬为正, -90:0 至 90:0"));
    WritePlaceFields();
    return;
  }
  if (std::fabs(*lon - observer_.longitude) < 1e-9 && std::fabs(*lat - observer_.latitude) < 1e-9) return;
  observer_.longitude = *lon;
  observer_.latitude = std::clamp(*lat, -sky::kMaxLatitude, sky::kMaxLatitude);
  if (std::fabs(*lat) > sky::kMaxLatitude)
    ShowStatus(Q("纬度 " + latText + " 在极点上, 那里方位和上升点没有意义; 已按 89.99° 计算"));
  else
    ShowStatus({});
  // A place of one's own: no city of the list any more.
  placeName_.clear();
  {
    const QSignalBlocker blockCity(cityBox_);
    cityBox_->setCurrentIndex(-1);
  }
  Refresh();
}

void SkyWindow::OnViewChosen(int index) {
  sky::ViewSettings v = skyWidget_->View();
  v.SetMode(index == 1 ? sky::ViewMode::Panorama : sky::ViewMode::Dome);
  skyWidget_->SetView(v);
}

const sky::RiseSetTimes& SkyWindow::RiseSetOf(const sky::SkyObject& object) {
  const double day = sky::LocalDayStart(clock_.JulianDate(), clock_.Zone());
  if (day != riseSetDay_ || observer_.longitude != riseSetPlace_.longitude ||
      observer_.latitude != riseSetPlace_.latitude) {
    riseSetDay_ = day;
    riseSetPlace_ = observer_;
    bodyRiseSet_.reset();
    starRiseSetIndex_ = -1;
  }
  if (object.kind == sky::SkyObject::Kind::Body) {
    if (!bodyRiseSet_) bodyRiseSet_ = sky::AllBodiesRiseSet(day, observer_);
    return (*bodyRiseSet_)[object.index];
  }
  if (object.kind == sky::SkyObject::Kind::Star) {
    const auto& stars = sky::StarCatalogue::BuiltIn().Stars();
    if (object.index < 0 || object.index >= static_cast<int>(stars.size())) return noRiseSet_;
    if (starRiseSetIndex_ != object.index) {
      starRiseSet_ = sky::StarRiseSet(stars[object.index], day, observer_);
      starRiseSetIndex_ = object.index;
    }
    return starRiseSet_;
  }
  return noRiseSet_;
}

std::string SkyWindow::Describe(const sky::SkyObject& object) {
  return sky::DescribeObject(object, snapshot_, sky::StarCatalogue::BuiltIn(), RiseSetOf(object), clock_.Zone());
}

void SkyWindow::OnHovered(const sky::SkyObject& object, const QPoint& globalPosition) {
  if (object.kind == sky::SkyObject::Kind::None) {
    QToolTip::hideText();
    return;
  }
  QToolTip::showText(globalPosition, Q(Describe(object)), skyWidget_);
}

void SkyWindow::OnClicked(const sky::SkyObject& object) {
  if (object.kind == sky::SkyObject::Kind::None) return;
  QString text = Q(Describe(object));
  text.replace('\n', Q("    "));
  infoLabel_->setText(text);
}

void SkyWindow::closeEvent(QCloseEvent* event) {
  playTimer_->stop();
  std::string error;
  if (!sky::SaveSkySettings(sky::SkySettingsPath(), CurrentSettings(), error))
    std::fprintf(stderr, "sidero-sky: 设置未能保存: %s\n", error.c_str());
  event->accept();
}
