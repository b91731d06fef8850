#include "app/BirthPanel.h"
#include "app/WidgetKit.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "app/ProgramLook.h"
#include "app/YearField.h"
#include "calendar/ChineseCalendar.h"
#include "chart/ChartTypes.h"
#include "platform/Gbk.h"
#include "platform/UserDialogs.h"

namespace {

// A label that reports clicks (the logo).
class ClickableLabel : public QLabel {
 public:
  ClickableLabel(std::function<void()> onClick, QWidget* parent) : QLabel(parent), onClick_(std::move(onClick)) {
    setCursor(Qt::PointingHandCursor);
  }

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) onClick_();
  }

 private:
  std::function<void()> onClick_;
};

QFont Bold(QFont font) {
  font.setBold(true);
  return font;
}

void SelectIndex(QComboBox* box, int index) { box->setCurrentIndex(index >= 0 && index < box->count() ? index : -1); }

}  // namespace

LocalDateTime WithinPanelYears(LocalDateTime now) {
  if (now.year < kFirstBirthYear || now.year > kLastBirthYear) now.year = kLastBirthYear;
  return now;
}

BirthPanel::BirthPanel(QComboBox& zone, UserDialogs& dialogs, const TimeZoneRules& zoneRules, QWidget* parent)
    : QWidget(parent), zoneBox(zone), dialogs_(dialogs), advisor_(zoneRules) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->setSpacing(4);

  // The logo box.
  auto* logoBox = new QFrame(this);
  logoBox->setFrameShape(QFrame::StyledPanel);
  auto* logoLayout = new QHBoxLayout(logoBox);
  logoLayout->setContentsMargins(4, 4, 4, 4);
  logoLayout->setSpacing(4);
  auto* logoImage = new ClickableLabel([this] { emit logoClicked(); }, logoBox);
  logoImage->setPixmap(ProgramLogo(24, devicePixelRatioF()));
  auto* logoText = new ClickableLabel([this] { emit logoClicked(); }, logoBox);
  logoText->setText(Q("Vardeno占星"));
  logoText->setFont(Bold(font()));
  logoText->setStyleSheet("color: red;");
  for (QLabel* l : {static_cast<QLabel*>(logoImage), static_cast<QLabel*>(logoText)})
    l->setToolTip(Q("去看看软件最新版"));
  logoLayout->addWidget(logoImage);
  logoLayout->addWidget(logoText, 1);
  layout->addWidget(logoBox);

  // The date mode.
  auto* dateMode = new QFrame(this);
  dateMode->setFrameShape(QFrame::StyledPanel);
  auto* dateLayout = new QVBoxLayout(dateMode);
  dateLayout->setContentsMargins(4, 2, 4, 2);
  dateLayout->setSpacing(2);
  dateLayout->addWidget(new QLabel(Q("日期方式"), dateMode));
  auto* modeRow = new QHBoxLayout;
  solarButton = new QRadioButton(Q("公历"), dateMode);
  lunarButton = new QRadioButton(Q("农历"), dateMode);
  solarButton->setChecked(true);
  modeRow->addWidget(solarButton);
  modeRow->addWidget(lunarButton);
  dateLayout->addLayout(modeRow);
  leapMonthBox = new QCheckBox(Q("农历闰月"), dateMode);
  dateLayout->addWidget(leapMonthBox);
  layout->addWidget(dateMode);

  // Year, the now button, month, day, hour, minute.
  auto* yearRow = new QHBoxLayout;
  yearField = new YearField(kFirstBirthYear, kLastBirthYear, this);
  yearField->setFont(Bold(font()));
  nowButton = new QToolButton(this);
  nowButton->setIcon(ClockIcon(devicePixelRatioF(), 14));
  nowButton->setToolTip(Q("现在时间"));
  yearRow->addWidget(yearField, 1);
  yearRow->addWidget(nowButton);
  layout->addLayout(yearRow);
  monthBox = new QComboBox(this);
  dayBox = new QComboBox(this);
  hourBox = new QComboBox(this);
  minuteBox = new QComboBox(this);
  // Month and day side by side, hour and minute below.
  for (auto [left, right] : {std::pair{monthBox, dayBox}, std::pair{hourBox, minuteBox}}) {
    auto* row = new QHBoxLayout;
    for (QComboBox* box : {left, right}) {
      box->setFont(Bold(font()));
      box->setMaxVisibleItems(24);
      row->addWidget(box, 1);
    }
    layout->addLayout(row);
  }

  // Name and sex.
  auto* nameRow = new QHBoxLayout;
  nameRow->addWidget(new QLabel(Q("姓名"), this));
  nameEdit = new QLineEdit(Q("某人"), this);
  nameEdit->setValidator(new GbkLengthValidator(kBirthNameBytes, nameEdit));
  nameRow->addWidget(nameEdit, 1);
  layout->addLayout(nameRow);
  auto* sex = new QWidget(this);
  auto* sexRow = new QHBoxLayout(sex);
  sexRow->setContentsMargins(0, 0, 0, 0);
  maleButton = new QRadioButton(Q("男"), sex);
  femaleButton = new QRadioButton(Q("女"), sex);
  maleButton->setChecked(true);
  sexRow->addWidget(maleButton);
  sexRow->addWidget(femaleButton);
  layout->addWidget(sex);

  // Blood type, province, city, coordinates.
  bloodTypeBox = new QComboBox(this);
  provinceBox = new QComboBox(this);
  provinceBox->setMaxVisibleItems(35);
  cityBox = new QComboBox(this);
  cityBox->setToolTip(Q("选择邻近城市"));
  cityBox->setMaxVisibleItems(20);
  layout->addWidget(bloodTypeBox);
  layout->addWidget(provinceBox);
  layout->addWidget(cityBox);
  longitudeEdit = new QLineEdit(Q("120:00"), this);
  longitudeEdit->setMaxLength(7);
  latitudeEdit = new QLineEdit(Q("30:00"), this);
  latitudeEdit->setMaxLength(6);
  for (auto [caption, edit] : {std::pair{"经度", longitudeEdit}, std::pair{"纬度", latitudeEdit}}) {
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(Q(caption), this));
    row->addWidget(edit, 1);
    layout->addLayout(row);
  }

  castButton = new QPushButton(Q("本命盘"), this);
  layout->addWidget(castButton);

  // The notices about the clock, hidden while there are none.
  for (std::size_t i = 0; i < noticeLabels.size(); ++i) {
    noticeLabels[i] = new QLabel(this);
    noticeLabels[i]->setWordWrap(true);
    // The notice wraps to the panel's width instead of widening it.
    noticeLabels[i]->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    noticeLabels[i]->setStyleSheet("color: #8a4b00;");
    noticeButtons[i] = new QPushButton(this);
    noticeLabels[i]->hide();
    noticeButtons[i]->hide();
    layout->addWidget(noticeLabels[i]);
    layout->addWidget(noticeButtons[i]);
    connect(noticeButtons[i], &QPushButton::clicked, this, [this, i] { ApplyNotice(static_cast<int>(i)); });
  }
  layout->addStretch(1);

  connect(castButton, &QPushButton::clicked, this, &BirthPanel::castRequested);
  connect(nowButton, &QToolButton::clicked, this, &BirthPanel::ShowNow);
  connect(provinceBox, &QComboBox::activated, this, &BirthPanel::ChooseProvince);
  connect(cityBox, &QComboBox::activated, this, &BirthPanel::ChooseCity);

  // Every control the notices read brings them up to date.
  connect(lunarButton, &QRadioButton::toggled, this, &BirthPanel::UpdateNotices);
  connect(leapMonthBox, &QCheckBox::toggled, this, &BirthPanel::UpdateNotices);
  connect(yearField, &YearField::textEdited, this, &BirthPanel::UpdateNotices);
  for (QComboBox* box : {monthBox, dayBox, hourBox, minuteBox, provinceBox, &zoneBox})
    connect(box, &QComboBox::currentIndexChanged, this, &BirthPanel::UpdateNotices);
}

BirthPanel::~BirthPanel() = default;

void BirthPanel::FillLists(const std::string& placeTablePath) {
  places_ = std::make_unique<PlaceChoice>(placeTablePath);
  showingState_ = true;
  zoneBox.clear();
  for (int i = 0; i < 24; ++i) zoneBox.addItem(Q(ZoneName(ZoneHours(i))));
  monthBox->clear();
  for (int m = 1; m <= 12; ++m) monthBox->addItem(QString::number(m) + Q("月"));
  hourBox->clear();
  for (int h = 0; h < 24; ++h)
    hourBox->addItem(QString::number(h) + Q("时") + Q(ChineseCalendar::BranchNames[DoubleHourBranch(h)]));
  dayBox->clear();
  for (int d = 1; d <= 31; ++d) dayBox->addItem(QString::number(d) + Q("日"));
  provinceBox->clear();
  for (const std::string& p : PlaceChoice::ProvinceNames()) provinceBox->addItem(Q(p));
  minuteBox->clear();
  for (int m = 0; m < 60; ++m) minuteBox->addItem(QString::number(m) + Q("分"));
  cityBox->clear();
  cityBox->addItem(Q(PlaceTable::kUnknownProvince));
  bloodTypeBox->clear();
  for (const char* b : {"A型血", "B型血", "AB型血", "O型血"}) bloodTypeBox->addItem(Q(b));
  showingState_ = false;
  UpdateNotices();
}

void BirthPanel::ShowMoment(const LocalDateTime& moment) {
  const LocalDateTime m = WithinPanelYears(moment);
  showingState_ = true;
  yearField->SetYear(m.year);
  SelectIndex(monthBox, m.month - 1);
  SelectIndex(dayBox, m.day - 1);
  SelectIndex(hourBox, m.hour);
  SelectIndex(minuteBox, m.minute);
  showingState_ = false;
  UpdateNotices();
}

void BirthPanel::SelectStartChoices() {
  showingState_ = true;
  provinceBox->setCurrentIndex(PlaceChoice::UnknownProvince());
  places_->ChooseProvince(PlaceChoice::UnknownProvince());
  cityBox->setCurrentIndex(0);
  zoneBox.setCurrentIndex(8);
  bloodTypeBox->setCurrentIndex(0);
  showingState_ = false;
  UpdateNotices();
}

void BirthPanel::ShowNow() {
  showingState_ = true;
  solarButton->setChecked(true);
  leapMonthBox->setChecked(false);
  showingState_ = false;
  ShowMoment(Clock::Now());
}

BirthPanelInput BirthPanel::Input() const {
  BirthPanelInput in;
  in.name = nameEdit->text().toStdString();
  in.yearText = yearField->Text().toStdString();
  in.monthIndex = monthBox->currentIndex();
  in.dayIndex = dayBox->currentIndex();
  in.hourIndex = hourBox->currentIndex();
  in.minuteIndex = minuteBox->currentIndex();
  in.zoneIndex = zoneBox.currentIndex();
  in.lunar = lunarButton->isChecked();
  in.leapMonth = leapMonthBox->isChecked();
  in.male = maleButton->isChecked();
  in.provinceIndex = provinceBox->currentIndex();
  in.cityIndex = cityBox->currentIndex();
  in.longitudeText = longitudeEdit->text().toStdString();
  in.latitudeText = latitudeEdit->text().toStdString();
  in.bloodTypeIndex = bloodTypeBox->currentIndex();
  return in;
}

void BirthPanel::ChooseProvince() {
  if (!places_ || provinceBox->currentIndex() < 0) return;
  const PlaceChoice::ProvinceResult result = places_->ChooseProvince(provinceBox->currentIndex());
  cityBox->clear();
  for (const std::string& name : result.cityNames) cityBox->addItem(Q(name));
  cityBox->setCurrentIndex(result.selectedCity);
  if (result.error) dialogs_.Show(*result.error);
  if (result.chooseCity) ChooseCity();
}

void BirthPanel::ChooseCity() {
  if (!places_ || provinceBox->currentIndex() < 0) return;
  if (const std::optional<CoordinateTexts> texts = places_->ChooseCity(cityBox->currentIndex())) {
    longitudeEdit->setText(Q(texts->longitude));
    latitudeEdit->setText(Q(texts->latitude));
  }
}

void BirthPanel::LoadCase(const CaseRecord& r) {
  showingState_ = true;
  (r.lunar ? lunarButton : solarButton)->setChecked(true);
  leapMonthBox->setChecked(r.leapMonth);
  yearField->SetYear(r.year);
  SelectIndex(monthBox, r.month - 1);
  SelectIndex(dayBox, r.day - 1);
  SelectIndex(hourBox, r.hour);
  SelectIndex(minuteBox, r.minute);
  (r.male ? maleButton : femaleButton)->setChecked(true);
  // The whole name, even one longer than a cast takes: the cast says so
  // rather than the name being cut unseen.
  nameEdit->setText(Q(r.name));
  SelectIndex(provinceBox, r.province);
  ChooseProvince();
  cityBox->setCurrentIndex(r.city < cityBox->count() ? std::max(-1, static_cast<int>(r.city)) : 0);
  if (provinceBox->currentIndex() != PlaceChoice::UnknownProvince()) ChooseCity();
  // A longitude below −500 says the case keeps no place of its own.
  if (r.longitude < -500) {
    longitudeEdit->setText(Q(PlaceChoice::DefaultTexts().longitude));
    latitudeEdit->setText(Q(PlaceChoice::DefaultTexts().latitude));
  }
  if (r.longitude > -180 && r.longitude < 180) {
    longitudeEdit->setText(Q(FormatDegMin(r.longitude)));
    latitudeEdit->setText(Q(FormatDegMin(r.latitude)));
  }
  SelectIndex(bloodTypeBox, r.bloodType);
  SelectIndex(&zoneBox, r.zone);
  showingState_ = false;
  UpdateNotices();
}

void BirthPanel::FocusField(BirthField field) {
  QWidget* target = nullptr;
  switch (field) {
    case BirthField::Name:
      target = nameEdit;
      break;
    case BirthField::Year:
      target = yearField;
      break;
    case BirthField::Longitude:
      target = longitudeEdit;
      break;
    case BirthField::Latitude:
      target = latitudeEdit;
      break;
    case BirthField::None:
      break;
  }
  if (target) target->setFocus(Qt::OtherFocusReason);
  if (field == BirthField::Year) yearField->selectAll();
}

void BirthPanel::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    emit castRequested();
    return;
  }
  QWidget::keyPressEvent(event);
}

BirthTimeState BirthPanel::TimeState() const {
  BirthTimeState s;
  s.moment.year = yearField->Year().value_or(0);
  s.moment.month = monthBox->currentIndex() + 1;
  s.moment.day = dayBox->currentIndex() + 1;
  s.moment.hour = hourBox->currentIndex();
  s.moment.minute = minuteBox->currentIndex();
  s.moment.lunar = lunarButton->isChecked();
  s.moment.leapMonth = leapMonthBox->isChecked();
  s.province = provinceBox->currentIndex();
  s.zoneIndex = zoneBox.currentIndex();
  return s;
}

void BirthPanel::ShowTimeState(const BirthTimeState& s) {
  showingState_ = true;
  (s.moment.lunar ? lunarButton : solarButton)->setChecked(true);
  leapMonthBox->setChecked(s.moment.leapMonth);
  if (yearField->Year() != s.moment.year) yearField->SetYear(s.moment.year);
  SelectIndex(monthBox, s.moment.month - 1);
  SelectIndex(dayBox, s.moment.day - 1);
  SelectIndex(hourBox, s.moment.hour);
  SelectIndex(minuteBox, s.moment.minute);
  SelectIndex(&zoneBox, s.zoneIndex);
  showingState_ = false;
}

void BirthPanel::UpdateNotices() {
  if (showingState_) return;
  notices_ = advisor_.Notices(TimeState());
  // The labels wrap to the width the other controls give the panel; their
  // height is set from it, so that the panel (and the window) makes room.
  const QMargins margins = layout()->contentsMargins();
  const int width = layout()->sizeHint().width() - margins.left() - margins.right();
  for (std::size_t i = 0; i < noticeLabels.size(); ++i) {
    const bool shown = i < notices_.size();
    if (shown) {
      noticeLabels[i]->setText(Q(notices_[i].text));
      noticeLabels[i]->setMinimumHeight(noticeLabels[i]->heightForWidth(width));
      noticeButtons[i]->setText(Q(notices_[i].action));
    }
    noticeLabels[i]->setVisible(shown);
    noticeButtons[i]->setVisible(shown && !notices_[i].action.empty());  // a skipped time has nothing to do
  }
}

void BirthPanel::ApplyNotice(int index) {
  if (index < 0 || index >= static_cast<int>(notices_.size())) return;
  ShowTimeState(advisor_.Apply(notices_[index].kind, TimeState()));
  UpdateNotices();
}
