// The birth panel and CastChart: every check in order with its message, the
// place lists, loading a case, the year field, Enter, and the clock notices.
#include <QTabWidget>
#include <map>

#include "WindowFixture.h"
#include "app/WheelView.h"
#include "chart/ChartEngine.h"
#include "platform/Gbk.h"
#include "tests/support/BirthRefusals.h"

namespace {

// A place table with a plain province, one without cities, one south and
// west, and one with a value that is no number.
const char* kPlaces =
    "[北京市]\r\n北京=116:24*39:54\r\n朝阳=116:26*39:55\r\n"
    "[天津市]\r\n"
    "[河北省]\r\n南方=-73:30*-40:15\r\n"
    "[山西省]\r\n太原=112:33*37:52\r\n坏=abc*1:0\r\n";

class CastChartTest : public WindowTest {
 protected:
  MainWindow& OpenActive() {
    MainWindow& w = OpenWindow();
    w.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
    return w;
  }
  QImage Picture() { return Parts().Wheel()->Picture().Image().copy(); }
};

}  // namespace

TEST_F(CastChartTest, EachCheckRefusesWithItsMessageAndFocusesItsField) {
  OpenActive();
  BirthPanel& p = Panel();
  const std::map<BirthField, QWidget*> focus = {{BirthField::Name, p.nameEdit},
                                                {BirthField::Year, p.yearField},
                                                {BirthField::Longitude, p.longitudeEdit},
                                                {BirthField::Latitude, p.latitudeEdit}};
  for (const BirthRefusal& r : BirthRefusals()) {
    EnterBirth();  // the sample birth, as SamplePanelInput() has it
    p.castButton->setFocus();
    const QString value = QString::fromStdString(r.value);
    switch (r.text) {
      case PanelText::Name:
        p.nameEdit->setText(value);
        break;
      case PanelText::Year:
        p.yearField->SetText(value);
        break;
      case PanelText::Longitude:
        p.longitudeEdit->setText(value);
        break;
      case PanelText::Latitude:
        p.latitudeEdit->setText(value);
        break;
    }
    dialogs.Clear();
    p.castButton->click();
    ASSERT_EQ(dialogs.Messages().size(), 1u) << Label(r);
    EXPECT_EQ(dialogs.Messages()[0], r.message) << Label(r);
    EXPECT_EQ(dialogs.History()[0].buttons, DialogButtons::Ok) << Label(r);
    if (r.focus != BirthField::None) {
      EXPECT_EQ(QApplication::focusWidget(), focus.at(r.focus)) << Label(r);
    }
    EXPECT_FALSE(Chart().LastCastSucceeded()) << Label(r);
  }
}

TEST_F(CastChartTest, CoordinatesAtTheEdgesAndWestOrSouthAreTakenAsWritten) {
  OpenWindow();
  struct Case {
    const char* longitude;
    const char* latitude;
    float lon, lat;
  };
  for (const Case& c : {Case{"179:59", "89:59", 179 + 59 / 60.0f, 89 + 59 / 60.0f},
                        Case{"-73:30", "-40:15", -73.5f, -40.25f}, Case{"-0:30", "0:30", -0.5f, 0.5f}}) {
    EnterBirth();
    Panel().longitudeEdit->setText(Q(c.longitude));
    Panel().latitudeEdit->setText(Q(c.latitude));
    Chart().CastChart();
    EXPECT_TRUE(Chart().LastCastSucceeded()) << c.longitude;
    EXPECT_FLOAT_EQ(Chart().Birth().longitude, c.lon) << c.longitude;
    EXPECT_FLOAT_EQ(Chart().Birth().latitude, c.lat) << c.longitude;
  }
  EXPECT_TRUE(dialogs.Messages().empty());
}

TEST_F(CastChartTest, ACastFillsTheBirthAndTheCaseAndShowsTheChartPage) {
  OpenWindow();
  EnterBirth("张三", 1985, 6, 15, 8, 30);
  Panel().femaleButton->setChecked(true);
  Panel().bloodTypeBox->setCurrentIndex(2);
  Parts().ZoneBox()->setCurrentIndex(9);
  Parts().Pages()->setCurrentIndex(MainWindow::kReportPage);
  Chart().CastChart();
  ASSERT_TRUE(Chart().LastCastSucceeded());
  EXPECT_EQ(Parts().Pages()->currentIndex(), MainWindow::kChartPage);
  const BirthData& b = Chart().Birth();
  EXPECT_EQ(b.name, "张三");
  EXPECT_EQ(std::make_tuple(b.year, b.month, b.day, b.hour, b.minute), std::make_tuple(1985, 6, 15, 8, 30));
  EXPECT_EQ(b.zone, 9);
  EXPECT_EQ(b.male, 0);
  EXPECT_EQ(b.bloodType, 2);
  EXPECT_EQ(b.province, 34);
  EXPECT_EQ(b.city, 0);
  EXPECT_EQ(Chart().CaseToSave().name, "张三");
  EXPECT_EQ(Chart().CaseToSave().zone, 9);
  EXPECT_EQ(Chart().CaseToSave().bloodType, 2);
  // The transit moment takes the birth's zone and keeps its own time.
  EXPECT_EQ(Chart().TransitMoment().zone, 9);
  EXPECT_EQ(Chart().TransitMoment().year, 2024);
  EXPECT_EQ(Chart().Engine().Mode(), ChartMode::Natal);
  EXPECT_FALSE(Parts().Report()->toPlainText().isEmpty());
}

TEST_F(CastChartTest, AFailedCastKeepsTheLastChartAndSavingAndTransitsRefuse) {
  OpenWindow();
  EnterBirth();
  Chart().CastChart();
  ASSERT_TRUE(Chart().LastCastSucceeded());
  const QImage picture = Picture();
  const QString report = Parts().Report()->toPlainText();
  const BirthData good = Chart().Birth();

  // A refused check: nothing of the last cast changes.
  Panel().nameEdit->clear();
  Chart().CastChart();
  EXPECT_FALSE(Chart().LastCastSucceeded());
  EXPECT_EQ(Chart().Birth().name, good.name);
  EXPECT_EQ(Picture(), picture);
  EXPECT_EQ(Parts().Report()->toPlainText(), report);

  dialogs.Clear();
  Parts().SaveButton()->click();
  Parts().TransitButton()->click();
  EXPECT_EQ(dialogs.Messages(), (std::vector<Message>{{"请先排一个正确的盘后再保存", "提示", MessageIcon::Information},
                                                      {"请先排一个本命盘。", "提示", MessageIcon::Information}}));

  // The engine refuses a day past the month's end: the new input is kept as
  // the last input, yet cannot be saved, and the chart stays.
  Panel().nameEdit->setText(Q("李四"));
  Panel().dayBox->setCurrentIndex(30);  // June 31
  dialogs.Clear();
  Chart().CastChart();
  EXPECT_FALSE(Chart().LastCastSucceeded());
  ASSERT_EQ(dialogs.Messages().size(), 1u);
  EXPECT_EQ(dialogs.Messages()[0], (Message{"不存在这个日期", "错误", MessageIcon::Error}));
  EXPECT_EQ(Chart().Birth().name, "李四");
  EXPECT_EQ(Chart().CaseToSave().day, 31);
  EXPECT_EQ(Picture(), picture);
  dialogs.Clear();
  CaseCommands().SaveChartAsCase();
  EXPECT_EQ(dialogs.Messages()[0].text, "请先排一个正确的盘后再保存");

  // Before any cast both refuse as well.
  window.reset();
  OpenWindow();
  dialogs.Clear();
  Chart().CastTransitChart();
  EXPECT_EQ(dialogs.Messages()[0].text, "请先排一个本命盘。");
}

TEST_F(CastChartTest, EnterInThePanelCasts) {
  OpenWindow();
  EnterBirth();
  QTest::keyClick(Panel().nameEdit, Qt::Key_Return);
  EXPECT_TRUE(Chart().LastCastSucceeded());
  Panel().nameEdit->clear();
  QTest::keyClick(Panel().hourBox, Qt::Key_Enter);
  EXPECT_FALSE(Chart().LastCastSucceeded());
  EXPECT_EQ(dialogs.Messages().back().text, "姓名不能为空");
  Panel().nameEdit->setText(Q("张三"));
  QTest::keyClick(Panel().yearField, Qt::Key_Return);
  EXPECT_TRUE(Chart().LastCastSucceeded());
}

TEST_F(CastChartTest, TheYearArrowsStepFromTheTypedYear) {
  OpenWindow();
  YearField* year = Panel().yearField;
  year->SetText("");
  QTest::keyClicks(year, "1985");
  QTest::keyClick(year, Qt::Key_Up);
  EXPECT_EQ(year->Text(), Q("1986"));
  year->stepBy(-10);
  EXPECT_EQ(year->Text(), Q("1976"));
  // Out of range: the arrows bring it back to the nearest year they reach.
  year->SetText("3000");
  year->stepBy(1);
  EXPECT_EQ(year->Text(), Q("2050"));
  year->stepBy(1);
  EXPECT_EQ(year->Text(), Q("2050"));
  year->SetText("1800");
  year->stepBy(-1);
  EXPECT_EQ(year->Text(), Q("1900"));
  // Text that is no year stays until the cast refuses it; the arrows start
  // from the last year the field held.
  year->SetText("1990");
  year->SetText("abcd");
  EXPECT_EQ(year->Text(), Q("abcd"));
  year->stepBy(1);
  EXPECT_EQ(year->Text(), Q("1991"));
  year->SetText("12345");
  EXPECT_EQ(year->Text(), Q("1234"));  // four characters at most
}

TEST_F(CastChartTest, TheNameFieldTakesNoMoreThanACaseKeeps) {
  OpenWindow();
  Panel().nameEdit->clear();
  Type(Panel().nameEdit, Q("张三李四王"));
  EXPECT_EQ(Panel().nameEdit->text(), Q("张三李四"));
  Panel().nameEdit->clear();
  QTest::keyClicks(Panel().nameEdit, Q("abcdefghij"));
  EXPECT_EQ(Panel().nameEdit->text(), Q("abcdefgh"));
}

TEST_F(CastChartTest, ProvincesFillTheCityListAndCitiesTheCoordinates) {
  WriteDataFile("dili.ini", *Gbk::EncodeGbk(kPlaces));
  OpenWindow();
  BirthPanel& p = Panel();
  Choose(p.provinceBox, IndexOf(p.provinceBox, "北京市"));
  EXPECT_EQ(p.cityBox->count(), 2);
  EXPECT_EQ(p.cityBox->currentText(), Q("北京"));
  EXPECT_EQ(p.longitudeEdit->text(), Q("116:24"));
  EXPECT_EQ(p.latitudeEdit->text(), Q("39:54"));
  Choose(p.cityBox, 1);
  EXPECT_EQ(p.longitudeEdit->text(), Q("116:26"));

  // A place south and west.
  Choose(p.provinceBox, IndexOf(p.provinceBox, "河北省"));
  EXPECT_EQ(p.longitudeEdit->text(), Q("-73:30"));
  EXPECT_EQ(p.latitudeEdit->text(), Q("-40:15"));

  // "未知地" leaves the coordinates alone; its one city sets the default.
  Choose(p.provinceBox, IndexOf(p.provinceBox, "未知地"));
  EXPECT_EQ(p.cityBox->count(), 1);
  EXPECT_EQ(p.cityBox->currentText(), Q("未知地"));
  EXPECT_EQ(p.longitudeEdit->text(), Q("-73:30"));
  Choose(p.cityBox, 0);
  EXPECT_EQ(p.longitudeEdit->text(), Q("120:00"));
  EXPECT_EQ(p.latitudeEdit->text(), Q("30:00"));

  // A province without cities: an empty list, the typed coordinates, and a
  // cast with no city.
  p.longitudeEdit->setText(Q("117:12"));
  p.latitudeEdit->setText(Q("39:08"));
  Choose(p.provinceBox, IndexOf(p.provinceBox, "天津市"));
  EXPECT_EQ(p.cityBox->count(), 0);
  EXPECT_EQ(p.longitudeEdit->text(), Q("117:12"));
  Chart().CastChart();
  ASSERT_TRUE(Chart().LastCastSucceeded());
  EXPECT_EQ(Chart().Birth().city, -1);
  EXPECT_EQ(Chart().Birth().province, IndexOf(p.provinceBox, "天津市"));
  EXPECT_FLOAT_EQ(Chart().Birth().longitude, 117.2f);

  // A value that is no number: a message, the cities read before it, none
  // chosen and the coordinates unchanged.
  dialogs.Clear();
  Choose(p.provinceBox, IndexOf(p.provinceBox, "山西省"));
  ASSERT_EQ(dialogs.Messages().size(), 1u);
  EXPECT_EQ(dialogs.Messages()[0].caption, "地名表错误");
  EXPECT_EQ(dialogs.Messages()[0].icon, MessageIcon::Error);
  EXPECT_EQ(p.cityBox->count(), 1);
  EXPECT_EQ(p.cityBox->currentIndex(), -1);
  EXPECT_EQ(p.longitudeEdit->text(), Q("117:12"));
}

TEST_F(CastChartTest, LoadingACasePutsEveryFieldIntoThePanel) {
  WriteDataFile("dili.ini", *Gbk::EncodeGbk(kPlaces));
  OpenWindow();
  BirthPanel& p = Panel();
  CaseRecord r;
  r.name = "李四";
  r.year = 1990;
  r.month = 2;
  r.day = 3;
  r.hour = 23;
  r.minute = 5;
  r.lunar = true;
  r.leapMonth = true;
  r.male = false;
  r.province = static_cast<std::int16_t>(IndexOf(p.provinceBox, "北京市"));
  r.city = 1;
  r.longitude = -1000;  // no place of its own
  r.latitude = 0;
  r.bloodType = 3;
  r.zone = 9;
  Panel().LoadCase(r);
  EXPECT_TRUE(p.lunarButton->isChecked());
  EXPECT_TRUE(p.leapMonthBox->isChecked());
  EXPECT_EQ(p.yearField->Text(), Q("1990"));
  EXPECT_EQ(p.monthBox->currentIndex(), 1);
  EXPECT_EQ(p.dayBox->currentIndex(), 2);
  EXPECT_EQ(p.hourBox->currentText(), Q("23时子"));
  EXPECT_EQ(p.minuteBox->currentIndex(), 5);
  EXPECT_TRUE(p.femaleButton->isChecked());
  EXPECT_EQ(p.nameEdit->text(), Q("李四"));
  EXPECT_EQ(p.provinceBox->currentText(), Q("北京市"));
  EXPECT_EQ(p.cityBox->currentText(), Q("朝阳"));
  EXPECT_EQ(p.longitudeEdit->text(), Q("120:00"));  // not the city's 116:26
  EXPECT_EQ(p.latitudeEdit->text(), Q("30:00"));
  EXPECT_EQ(p.bloodTypeBox->currentText(), Q("O型血"));
  EXPECT_EQ(Parts().ZoneBox()->currentIndex(), 9);

  // A place of its own replaces the city's; a city past the list is city 0.
  r.lunar = false;
  r.leapMonth = false;
  r.male = true;
  r.city = 7;
  r.longitude = 117.8f;
  r.latitude = 25.7f;
  Panel().LoadCase(r);
  EXPECT_TRUE(p.solarButton->isChecked());
  EXPECT_FALSE(p.leapMonthBox->isChecked());
  EXPECT_TRUE(p.maleButton->isChecked());
  EXPECT_EQ(p.cityBox->currentIndex(), 0);
  EXPECT_EQ(p.longitudeEdit->text(), Q("117:48"));
  EXPECT_EQ(p.latitudeEdit->text(), Q("25:42"));
  Chart().CastChart();
  EXPECT_TRUE(Chart().LastCastSucceeded());
  EXPECT_FLOAT_EQ(Chart().Birth().longitude, 117.8f);

  // A stored name longer than a cast takes is shown whole; the cast says so.
  r.name = "欧阳文忠公";
  Panel().LoadCase(r);
  EXPECT_EQ(p.nameEdit->text(), Q("欧阳文忠公"));
  dialogs.Clear();
  Chart().CastChart();
  EXPECT_EQ(dialogs.Messages().at(0).text, "姓名最长8个字节(4个汉字)");
}

TEST_F(CastChartTest, SummerTimeIsNoticedAndTheHourSubtractedOnlyOnAClick) {
  OpenWindow();
  BirthPanel& p = Panel();
  EnterBirth("张三", 1988, 7, 1, 10, 0);
  Choose(p.provinceBox, IndexOf(p.provinceBox, "北京市"));
  ASSERT_EQ(p.Notices().size(), 1u);
  EXPECT_TRUE(p.noticeLabels[0]->isVisible());
  EXPECT_EQ(p.noticeLabels[0]->text(), Q("该时间处于夏令时，钟表比标准时间快1小时"));
  EXPECT_EQ(p.noticeButtons[0]->text(), Q("减去1小时"));
  EXPECT_EQ(p.hourBox->currentIndex(), 10);  // nothing changed by itself

  p.noticeButtons[0]->click();
  EXPECT_EQ(p.hourBox->currentIndex(), 9);
  EXPECT_EQ(p.Notices().at(0).kind, TimeNoticeKind::SummerTimeSubtracted);
  Chart().CastChart();
  EXPECT_EQ(Chart().Birth().hour, 9);
  p.noticeButtons[0]->click();  // undo
  EXPECT_EQ(p.hourBox->currentIndex(), 10);

  // None in 1985, none with the summer zone chosen, none for an unknown place.
  p.yearField->SetYear(1985);
  EXPECT_TRUE(p.Notices().empty());
  EXPECT_FALSE(p.noticeLabels[0]->isVisible());
  p.yearField->SetYear(1988);
  EXPECT_EQ(p.Notices().size(), 1u);
  Parts().ZoneBox()->setCurrentIndex(9);
  EXPECT_TRUE(p.Notices().empty());
  Parts().ZoneBox()->setCurrentIndex(8);
  Choose(p.provinceBox, IndexOf(p.provinceBox, "未知地"));
  EXPECT_TRUE(p.Notices().empty());
}

TEST_F(CastChartTest, ABirthInXinjiangIsRemindedOfXinjiangTime) {
  OpenWindow();
  BirthPanel& p = Panel();
  EnterBirth("张三", 1995, 7, 1, 10, 0);
  Choose(p.provinceBox, IndexOf(p.provinceBox, "新疆"));
  ASSERT_EQ(p.Notices().size(), 1u);
  EXPECT_EQ(p.Notices()[0].kind, TimeNoticeKind::XinjiangTime);
  EXPECT_EQ(Parts().ZoneBox()->currentIndex(), 8);
  p.noticeButtons[0]->click();
  EXPECT_EQ(Parts().ZoneBox()->currentText(), Q("东六区"));
  EXPECT_TRUE(p.Notices().empty());
}
