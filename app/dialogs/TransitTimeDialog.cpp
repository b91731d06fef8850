#include "app/dialogs/TransitTimeDialog.h"
#include "app/WidgetKit.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/YearField.h"
#include "app/dialogs/DialogFrame.h"
#include "calendar/ChineseCalendar.h"
#include "platform/Clock.h"
#include "platform/UserDialogs.h"

namespace {

void SelectIndex(QComboBox* box, int index) { box->setCurrentIndex(index >= 0 && index < box->count() ? index : -1); }

}  // namespace

TransitTimeDialog::TransitTimeDialog(const TransitTime& moment, UserDialogs& dialogs, QWidget* parent)
    : QDialog(parent), dialogs_(dialogs), moment_(moment) {
  setWindowTitle(Q("流年时间(公历)"));
  QFont bold = font();
  bold.setBold(true);

  nowButton = new QToolButton(this);
  nowButton->setAutoRaise(true);
  nowButton->setIcon(ClockIcon(devicePixelRatioF()));
  nowButton->setToolTip(Q("现在时间"));
  yearField = new YearField(kFirstTransitYear, kLastTransitYear, this);
  monthBox = new QComboBox(this);
  monthBox->setMaxVisibleItems(12);
  for (int m = 1; m <= 12; ++m) monthBox->addItem(QString::number(m) + Q("月"));
  dayBox = new QComboBox(this);
  for (int d = 1; d <= 31; ++d) dayBox->addItem(QString::number(d) + Q("日"));
  hourBox = new QComboBox(this);
  for (int h = 0; h < 24; ++h)
    hourBox->addItem(QString::number(h) + Q("时") + Q(ChineseCalendar::BranchNames[DoubleHourBranch(h)]));
  minuteBox = new QComboBox(this);
  minuteBox->setMaxVisibleItems(15);
  for (int m = 0; m < 60; ++m) minuteBox->addItem(QString::number(m) + Q("分"));
  for (QWidget* w : std::initializer_list<QWidget*>{yearField, monthBox, dayBox, hourBox, minuteBox}) w->setFont(bold);
  zoneBox = new QComboBox(this);
  zoneBox->setMaxVisibleItems(24);
  for (int i = 0; i < 24; ++i) zoneBox->addItem(Q(ZoneName(ZoneHours(i))));
  okButton = new QPushButton(Q("确定"), this);
  okButton->setDefault(true);
  cancelButton = new QPushButton(Q("取消"), this);

  auto* timeRow = new QHBoxLayout;
  timeRow->setSpacing(4);
  timeRow->addWidget(nowButton);
  for (QWidget* w : std::initializer_list<QWidget*>{yearField, monthBox, dayBox, hourBox, minuteBox})
    timeRow->addWidget(w);
  auto* zoneRow = new QHBoxLayout;
  zoneRow->setSpacing(4);
  zoneRow->addWidget(new QLabel(Q("时区"), this));
  zoneRow->addWidget(zoneBox);
  zoneRow->addStretch(1);
  zoneRow->addWidget(okButton);
  zoneRow->addWidget(cancelButton);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(timeRow);
  layout->addLayout(zoneRow);

  connect(nowButton, &QToolButton::clicked, this, &TransitTimeDialog::ShowNow);
  connect(okButton, &QPushButton::clicked, this, &TransitTimeDialog::Confirm);
  connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);

  SelectIndex(zoneBox, moment.zone);
  ShowMoment(moment.year, moment.month, moment.day, moment.hour, moment.minute);
  yearField->setFocus(Qt::OtherFocusReason);

  FixDialogFrame(*this);
  CentreOnScreen(*this);
}

void TransitTimeDialog::ShowMoment(int year, int month, int day, int hour, int minute) {
  yearField->SetYear(year);
  SelectIndex(monthBox, month - 1);
  SelectIndex(dayBox, day - 1);
  SelectIndex(hourBox, hour);
  SelectIndex(minuteBox, minute);
}

void TransitTimeDialog::ShowNow() {
  const LocalDateTime now = Clock::Now();
  const int year = now.year < kFirstTransitYear || now.year > kLastTransitYear ? kLastTransitYear : now.year;
  ShowMoment(year, now.month, now.day, now.hour, now.minute);
}

TransitEntry TransitTimeDialog::Entry() const {
  TransitEntry entry;
  entry.yearText = yearField->Text().toStdString();
  entry.monthIndex = monthBox->currentIndex();
  entry.dayIndex = dayBox->currentIndex();
  entry.hourIndex = hourBox->currentIndex();
  entry.minuteIndex = minuteBox->currentIndex();
  entry.zoneIndex = zoneBox->currentIndex();
  return entry;
}

void TransitTimeDialog::Confirm() {
  TransitTime moment;
  BirthEntryRefusal refusal;
  if (!CheckTransitEntry(Entry(), moment, refusal)) {
    dialogs_.Show(refusal.message);
    yearField->setFocus(Qt::OtherFocusReason);
    yearField->selectAll();
    return;
  }
  moment_ = moment;
  accept();
}
