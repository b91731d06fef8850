// 流年时间(公历) and the 流年盘 button: the lists, the year's limits with the
// dialog kept open, "现在时间", and the transit cast with its refusals.
#include <QLineEdit>

#include "DialogHelpers.h"
#include "WindowFixture.h"
#include "app/WheelView.h"
#include "app/dialogs/TransitTimeDialog.h"
#include "chart/ChartEngine.h"

namespace {

QStringList Items(QComboBox* box) {
  QStringList items;
  for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
  return items;
}

class TransitDialogTest : public WindowTest {
 protected:
  void SetClockYear(int year) {
    LocalDateTime now{year, 3, 9, 21, 7, 0, 0};
    Clock::Set(now);
  }
};

}  // namespace

TEST_F(TransitDialogTest, OpensOnTheMomentWithItsListsAndConfirmGivesTheChoice) {
  TransitTimeDialog dialog(TransitTime{1999, 12, 31, 23, 59, 13}, dialogs);
  EXPECT_EQ(dialog.windowTitle(), Q("流年时间(公历)"));
  EXPECT_EQ(dialog.nowButton->toolTip(), Q("现在时间"));
  EXPECT_EQ(dialog.okButton->text(), Q("确定"));
  EXPECT_TRUE(dialog.okButton->isDefault());
  EXPECT_EQ(dialog.cancelButton->text(), Q("取消"));
  EXPECT_EQ(Items(dialog.monthBox).join(" "), Q("1月 2月 3月 4月 5月 6月 7月 8月 9月 10月 11月 12月"));
  EXPECT_EQ(Items(dialog.dayBox).size(), 31);
  EXPECT_EQ(Items(dialog.dayBox).last(), Q("31日"));
  const QStringList hours = Items(dialog.hourBox);
  ASSERT_EQ(hours.size(), 24);
  EXPECT_EQ(hours[0], Q("0时子"));
  EXPECT_EQ(hours[1], Q("1时丑"));
  EXPECT_EQ(hours[2], Q("2时丑"));
  EXPECT_EQ(hours[3], Q("3时寅"));
  EXPECT_EQ(hours[22], Q("22时亥"));
  EXPECT_EQ(hours[23], Q("23时子"));
  EXPECT_EQ(Items(dialog.minuteBox).size(), 60);
  EXPECT_EQ(dialog.monthBox->maxVisibleItems(), 12);
  EXPECT_EQ(dialog.minuteBox->maxVisibleItems(), 15);
  EXPECT_EQ(Items(dialog.zoneBox).join(" "),
            Q("零时区 东一区 东二区 东三区 东四区 东五区 东六区 东七区 东八区 东九区 东十区 东十一区 中十二区 "
              "西一区 西二区 西三区 西四区 西五区 西六区 西七区 西八区 西九区 西十区 西十一区"));
  EXPECT_TRUE(dialog.yearField->font().bold());
  EXPECT_TRUE(dialog.hourBox->font().bold());

  EXPECT_EQ(dialog.yearField->Text(), Q("1999"));
  EXPECT_EQ(dialog.monthBox->currentIndex(), 11);
  EXPECT_EQ(dialog.dayBox->currentIndex(), 30);
  EXPECT_EQ(dialog.hourBox->currentIndex(), 23);
  EXPECT_EQ(dialog.minuteBox->currentIndex(), 59);
  EXPECT_EQ(dialog.zoneBox->currentText(), Q("西一区"));

  dialog.yearField->SetText(Q("2100"));
  dialog.monthBox->setCurrentIndex(3);
  dialog.dayBox->setCurrentIndex(30);  // 31 April: the cast refuses it, not the dialog
  dialog.hourBox->setCurrentIndex(0);
  dialog.minuteBox->setCurrentIndex(5);
  dialog.zoneBox->setCurrentIndex(8);
  dialog.okButton->click();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  const TransitTime m = dialog.Moment();
  EXPECT_EQ((std::array<int, 6>{m.year, m.month, m.day, m.hour, m.minute, m.zone}),
            (std::array<int, 6>{2100, 4, 31, 0, 5, 8}));
  EXPECT_TRUE(dialogs.History().empty());
}

TEST_F(TransitDialogTest, AYearOutside1900To2100IsRefusedWithTheDialogKeptOpen) {
  for (const char* year : {"2101", "1899", "abc", ""}) {
    SCOPED_TRACE(year);
    dialogs.Clear();
    TransitTimeDialog dialog(TransitTime{2024, 5, 17, 14, 35, 8}, dialogs);
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    dialog.yearField->SetText(Q(year));
    dialog.okButton->setFocus();
    dialog.okButton->click();
    EXPECT_EQ(dialogs.Messages(), (std::vector<Message>{{"年份最大范围1900-2100", "年份错误", MessageIcon::Warning}}));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(dialog.Moment().year, 2024);
    EXPECT_TRUE(dialog.yearField->hasFocus());
  }
}

TEST_F(TransitDialogTest, TheYearArrowsFollowTheTypedYearWithin1900To2100) {
  TransitTimeDialog dialog(TransitTime{2024, 5, 17, 14, 35, 8}, dialogs);
  dialog.yearField->SetText(Q("1950"));
  dialog.yearField->stepBy(1);
  EXPECT_EQ(dialog.yearField->Text(), Q("1951"));
  dialog.yearField->SetText(Q("2099"));
  dialog.yearField->stepBy(5);
  EXPECT_EQ(dialog.yearField->Text(), Q("2100"));
  dialog.yearField->SetText(Q("1901"));
  dialog.yearField->stepBy(-5);
  EXPECT_EQ(dialog.yearField->Text(), Q("1900"));
}

TEST_F(TransitDialogTest, NowTakesTheClockWithItsYearWithinTheRangeAndKeepsTheZone) {
  for (const auto& [clockYear, shown] : {std::pair{2024, 2024}, {2150, 2100}, {1850, 2100}}) {
    SCOPED_TRACE(clockYear);
    SetClockYear(clockYear);
    TransitTimeDialog dialog(TransitTime{2000, 1, 1, 0, 0, 3}, dialogs);
    dialog.nowButton->click();
    EXPECT_EQ(dialog.yearField->Text(), QString::number(shown));
    EXPECT_EQ(dialog.monthBox->currentText(), Q("3月"));
    EXPECT_EQ(dialog.dayBox->currentText(), Q("9日"));
    EXPECT_EQ(dialog.hourBox->currentText(), Q("21时亥"));
    EXPECT_EQ(dialog.minuteBox->currentText(), Q("7分"));
    EXPECT_EQ(dialog.zoneBox->currentIndex(), 3);
  }
}

TEST_F(TransitDialogTest, TheButtonRefusesBeforeACastAndAfterAFailedOne) {
  OpenWindow();
  Parts().TransitButton()->click();  // no dialog opens
  EnterBirth();
  Panel().yearField->SetText(Q("1800"));
  Chart().CastChart();
  dialogs.Clear();
  Parts().TransitButton()->click();
  EXPECT_EQ(dialogs.Messages(), (std::vector<Message>{{"请先排一个本命盘。", "提示", MessageIcon::Information}}));
  EXPECT_EQ(Chart().Engine().Mode(), ChartMode::None);
}

TEST_F(TransitDialogTest, ConfirmCastsTheTransitCancelAndARefusedYearChangeNothing) {
  OpenWindow();
  EnterBirth();
  Parts().ZoneBox()->setCurrentIndex(9);
  Chart().CastChart();
  ASSERT_TRUE(Chart().LastCastSucceeded());
  const QImage natal = Parts().Wheel()->Picture().Image().copy();

  // 2101, then 取消: the warning, the dialog stays, the moment stays.
  WhenModal<TransitTimeDialog>([this](TransitTimeDialog& d) {
    EXPECT_EQ(d.yearField->Text(), Q("2024"));
    EXPECT_EQ(d.zoneBox->currentIndex(), 9);  // the birth's zone
    d.yearField->SetText(Q("2101"));
    d.okButton->click();
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(dialogs.Messages().size(), 1u);
    d.cancelButton->click();
  });
  dialogs.Clear();
  Parts().TransitButton()->click();
  EXPECT_EQ(Chart().TransitMoment().year, 2024);
  EXPECT_EQ(Chart().Engine().Mode(), ChartMode::Natal);
  EXPECT_EQ(Parts().Wheel()->Picture().Image(), natal);

  WhenModal<TransitTimeDialog>([](TransitTimeDialog& d) {
    d.yearField->SetText(Q("2030"));
    d.monthBox->setCurrentIndex(6);
    d.okButton->click();
  });
  dialogs.Clear();
  Parts().TransitButton()->click();
  EXPECT_TRUE(dialogs.History().empty());
  EXPECT_EQ(Chart().TransitMoment().year, 2030);
  EXPECT_EQ(Chart().TransitMoment().month, 7);
  EXPECT_EQ(Chart().Engine().Mode(), ChartMode::Transit);
  ASSERT_TRUE(Chart().Engine().CurrentTransit());
  EXPECT_EQ(Chart().Engine().CurrentTransit()->moment.year, 2030);
  EXPECT_NE(Parts().Wheel()->Picture().Image(), natal);
  EXPECT_TRUE(Chart().LastCastSucceeded());
}

TEST_F(TransitDialogTest, ARefusedTransitShowsTheEnginesMessageAndKeepsTheChart) {
  OpenWindow();
  EnterBirth();
  Chart().CastChart();
  ASSERT_TRUE(Chart().LastCastSucceeded());
  const QImage natal = Parts().Wheel()->Picture().Image().copy();
  const struct {
    int year, month, day;
    const char* message;
  } kRefused[] = {{2024, 4, 31, "不存在这个流年时间"}, {1950, 1, 1, "流年时间应大于出生时间。"}};
  for (const auto& [year, month, day, message] : kRefused) {
    SCOPED_TRACE(year);
    WhenModal<TransitTimeDialog>([&](TransitTimeDialog& d) {
      d.yearField->SetYear(year);
      d.monthBox->setCurrentIndex(month - 1);
      d.dayBox->setCurrentIndex(day - 1);
      d.okButton->click();
    });
    dialogs.Clear();
    Parts().TransitButton()->click();
    ASSERT_EQ(dialogs.Messages().size(), 1u);
    EXPECT_EQ(dialogs.Messages()[0], (Message{message, "错误", MessageIcon::Error}));
    EXPECT_EQ(Chart().Engine().Mode(), ChartMode::Natal);
    EXPECT_EQ(Parts().Wheel()->Picture().Image(), natal);
    // The dialog's moment is the window's, refused or not.
    EXPECT_EQ(Chart().TransitMoment().year, year);
    EXPECT_EQ(Chart().TransitMoment().day, day);
    EXPECT_TRUE(Chart().LastCastSucceeded());
  }
}
