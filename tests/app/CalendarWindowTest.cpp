// The 万年历 window: what it opens with, and each control, click and key
// going to the calendar and back into the window; one window at a time from
// the main window's menu.
#include <QCheckBox>

#include "DialogHelpers.h"
#include "WindowFixture.h"
#include "app/CalendarWindow.h"

namespace {

LocalDateTime At(int year, int month, int day, int hour = 12, int minute = 0) {
  LocalDateTime t;
  t.year = year, t.month = month, t.day = day, t.hour = hour, t.minute = minute;
  return t;
}

QStringList Items(QComboBox* box) {
  QStringList items;
  for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
  return items;
}

// The middle of a cell of the picture: column 0-6 (Monday first), row 0 the
// headings, 1-6 the weeks (cells of 64 × 47 pixels).
QPoint CellAt(int column, int row) { return QPoint(column * 64 + 32, row * 47 + 23); }

class CalendarWindowTest : public WindowTest {
 protected:
  CalendarWindow& Open(const LocalDateTime& now) {
    Clock::Set(now);
    calendar = new CalendarWindow(dialogs);
    calendar->show();
    return *calendar;
  }
  void TearDown() override {
    delete calendar.data();
    WindowTest::TearDown();
  }
  // The window's texts, and the controls, as one line each.
  QString Texts() {
    return calendar->animalLabel->text() + " " + calendar->titleLabel->text() + " " + calendar->termMemos[0]->text() +
           " " + calendar->termMemos[1]->text() + " " + calendar->pillarsMemo->text().replace('\n', ' ');
  }
  QString Controls() {
    return calendar->yearField->Text() + " " + calendar->monthBox->currentText() + " " +
           calendar->dayBox->currentText() + " " + calendar->hourBox->currentText() + " " +
           calendar->minuteBox->currentText();
  }
  void TypeYear(const QString& text) {
    calendar->yearField->selectAll();
    Type(calendar->yearField, text);
  }
  QImage Picture() { return calendar->PictureImage().copy(); }

  QPointer<CalendarWindow> calendar;
};

}  // namespace

TEST_F(CalendarWindowTest, OpensOnTheClockWithTheMonthItsTermsAndPillars) {
  CalendarWindow& c = Open(At(2000, 1, 1, 8, 30));
  EXPECT_EQ(c.windowTitle(), Q("Vardeno万年历"));
  EXPECT_TRUE(c.windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_TRUE(c.windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(c.windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_EQ(c.minimumSize(), c.maximumSize());
  EXPECT_EQ(c.palette().color(QPalette::Window), QColor(255, 255, 200));
  EXPECT_EQ(c.previousButton->toolTip(), Q("上一月"));
  EXPECT_EQ(c.nextButton->toolTip(), Q("下一月"));
  EXPECT_EQ(c.nowButton->toolTip(), Q("当前时间"));
  EXPECT_EQ(c.byTermsBox->text(), Q("节气换月"));
  EXPECT_FALSE(c.byTermsBox->isChecked());
  EXPECT_EQ(Items(c.monthBox).size(), 12);
  EXPECT_EQ(Items(c.dayBox).last(), Q("31日"));
  EXPECT_EQ(Items(c.hourBox).join(" ").left(8), Q("0时 1时 2时"));
  EXPECT_EQ(Items(c.hourBox).last(), Q("23时"));
  EXPECT_EQ(Items(c.minuteBox).last(), Q("59分"));
  EXPECT_EQ(c.minuteBox->maxVisibleItems(), 15);
  EXPECT_EQ(c.picture->size(), QSize(450, 330));
  EXPECT_EQ(c.picture->cursor().shape(), Qt::PointingHandCursor);

  EXPECT_EQ(Controls(), Q("2000 1月 1日 8时 30分"));
  const MonthGrid& grid = c.Model().Grid();
  EXPECT_EQ(grid.title, "2000年1月");
  EXPECT_EQ(Texts(), Q("兔年 2000年1月 ") + Q(grid.termMemos[0].c_str()) + " " + Q(grid.termMemos[1].c_str()) + " " +
                         Q(grid.pillarsText.c_str()).replace('\n', ' '));
  EXPECT_TRUE(c.termMemos[0]->text().startsWith(Q("小寒6日")));
  EXPECT_TRUE(c.termMemos[1]->text().startsWith(Q("大寒21日")));
  EXPECT_EQ(c.termMemos[0]->palette().color(QPalette::WindowText), QColor(Qt::red));
  EXPECT_EQ(c.pillarsMemo->palette().color(QPalette::WindowText), QColor(Qt::blue));
  EXPECT_EQ(c.pillarsMemo->text().count('\n'), 3);

  // The picture is the month drawn: the 1st under 星期六, chosen and today.
  EXPECT_EQ(grid.firstColumn, 5);
  const QImage picture = Picture();
  EXPECT_EQ(picture.size(), QSize(450, 330) * c.picture->devicePixelRatioF());
  EXPECT_EQ(c.HintAt(CellAt(5, 1)), Q(grid.Hint(1).c_str()));
  EXPECT_TRUE(c.HintAt(CellAt(5, 1)).contains(Q("十一月廿五")));
  EXPECT_TRUE(c.HintAt(CellAt(0, 0)).isEmpty());  // the headings
  EXPECT_TRUE(c.HintAt(CellAt(0, 1)).isEmpty());  // before the 1st
}

TEST_F(CalendarWindowTest, Day31ThenAprilIsRefusedAndThePictureKeepsItsMonth) {
  CalendarWindow& c = Open(At(2000, 1, 15));
  Choose(c.dayBox, 30);
  const QImage january31 = Picture();
  const QString texts = Texts();
  Choose(c.monthBox, 3);
  EXPECT_EQ(dialogs.Messages(),
            (std::vector<Message>{{"不存在这个日期，请重新输入！", "日期不对", MessageIcon::Information}}));
  EXPECT_EQ(Picture(), january31);
  EXPECT_EQ(Texts(), texts);
  EXPECT_EQ(c.monthBox->currentText(), Q("4月"));  // the list keeps the choice

  // The month buttons go to day 1 and so never meet this.
  dialogs.Clear();
  c.nextButton->click();
  EXPECT_TRUE(dialogs.History().empty());
  EXPECT_EQ(c.titleLabel->text(), Q("2000年5月"));
  EXPECT_EQ(Controls(), Q("2000 5月 1日 12时 0分"));
}

TEST_F(CalendarWindowTest, TheMonthButtonsStopAtJanuary1900AndDecember2050) {
  CalendarWindow& c = Open(At(1900, 1, 20));
  const QImage first = Picture();
  c.previousButton->click();
  EXPECT_EQ(c.titleLabel->text(), Q("1900年1月"));
  EXPECT_EQ(Picture(), first);
  c.nextButton->click();
  EXPECT_EQ(c.titleLabel->text(), Q("1900年2月"));
  c.previousButton->click();
  c.previousButton->click();
  EXPECT_EQ(Controls(), Q("1900 1月 1日 12时 0分"));

  delete calendar.data();
  CalendarWindow& late = Open(At(2050, 12, 20));
  late.nextButton->click();
  EXPECT_EQ(late.titleLabel->text(), Q("2050年12月"));
  EXPECT_EQ(Controls(), Q("2050 12月 20日 12时 0分"));
  late.previousButton->click();
  EXPECT_EQ(Controls(), Q("2050 11月 1日 12时 0分"));
  // Across the year: the field follows.
  delete calendar.data();
  Open(At(2000, 1, 20)).previousButton->click();
  EXPECT_EQ(Controls(), Q("1999 12月 1日 12时 0分"));
  EXPECT_TRUE(dialogs.History().empty());
}

TEST_F(CalendarWindowTest, TheYearFieldTakesEnterAndItsArrowsStepTheShownYear) {
  CalendarWindow& c = Open(At(2000, 1, 20));
  TypeYear("2051");
  QTest::keyClick(c.yearField, Qt::Key_Return);
  EXPECT_EQ(dialogs.Messages(), (std::vector<Message>{{"年份在1900-2050之间", "错误", MessageIcon::Error}}));
  EXPECT_EQ(c.titleLabel->text(), Q("2000年1月"));
  EXPECT_EQ(c.yearField->Text(), Q("2051"));

  dialogs.Clear();
  TypeYear("1984");
  EXPECT_EQ(c.titleLabel->text(), Q("2000年1月"));  // typing alone draws nothing
  QTest::keyClick(c.yearField, Qt::Key_Enter);
  EXPECT_EQ(c.titleLabel->text(), Q("1984年1月"));

  // The arrows step from the year shown, whatever the field holds.
  TypeYear("abc");
  c.yearField->stepBy(1);
  EXPECT_EQ(c.titleLabel->text(), Q("1985年1月"));
  EXPECT_EQ(c.yearField->Text(), Q("1985"));
  c.yearField->stepBy(100);
  EXPECT_EQ(c.yearField->Text(), Q("2050"));
  EXPECT_EQ(c.titleLabel->text(), Q("2050年1月"));

  // A typed year without Enter counts at the next change of a list.
  TypeYear("1931");
  Choose(c.monthBox, 8);
  EXPECT_EQ(c.titleLabel->text(), Q("1931年9月"));
  // One the calendar does not have is refused there.
  TypeYear("1899");
  Choose(c.monthBox, 9);
  EXPECT_EQ(dialogs.Messages(), (std::vector<Message>{{"年份在1900-2050之间", "年份不对", MessageIcon::Error}}));
  EXPECT_EQ(c.titleLabel->text(), Q("1931年9月"));
  EXPECT_TRUE(dialogs.Problems().empty());
}

TEST_F(CalendarWindowTest, AClickOnADayChoosesItAndTheHeadingsAndEmptyCellsDoNothing) {
  CalendarWindow& c = Open(At(2000, 1, 1, 8, 30));
  const QImage start = Picture();
  const QString texts = Texts();
  for (QPoint at : {CellAt(3, 0), CellAt(0, 1), CellAt(1, 6), CellAt(6, 6)}) {
    QTest::mouseClick(c.picture, Qt::LeftButton, {}, at);
    EXPECT_EQ(Picture(), start);
    EXPECT_EQ(Texts(), texts);
    EXPECT_EQ(c.dayBox->currentIndex(), 0);
  }
  QTest::mouseClick(c.picture, Qt::RightButton, {}, CellAt(5, 3));  // only the left button counts
  EXPECT_EQ(c.dayBox->currentIndex(), 0);

  QTest::mouseClick(c.picture, Qt::LeftButton, {}, CellAt(5, 3));  // Saturday the 15th
  EXPECT_EQ(c.dayBox->currentText(), Q("15日"));
  EXPECT_EQ(c.Model().Grid().chosenDay, 15);
  EXPECT_NE(Picture(), start);
  EXPECT_EQ(c.pillarsMemo->text(), Q(c.Model().Grid().pillarsText.c_str()));
  EXPECT_NE(Texts(), texts);  // another day pillar
  EXPECT_TRUE(dialogs.History().empty());
}

TEST_F(CalendarWindowTest, PageKeysTurnTheMonthAndArrowKeysMoveTheDay) {
  CalendarWindow& c = Open(At(2000, 1, 31));
  c.picture->setFocus();
  QTest::keyClick(c.picture, Qt::Key_PageDown);
  EXPECT_EQ(Controls(), Q("2000 2月 29日 12时 0分"));  // the month's last day
  QTest::keyClick(c.picture, Qt::Key_Right);
  EXPECT_EQ(Controls(), Q("2000 3月 1日 12时 0分"));
  QTest::keyClick(c.picture, Qt::Key_Up);
  EXPECT_EQ(Controls(), Q("2000 2月 23日 12时 0分"));
  QTest::keyClick(c.picture, Qt::Key_Down);
  QTest::keyClick(c.picture, Qt::Key_Left);
  EXPECT_EQ(Controls(), Q("2000 2月 29日 12时 0分"));
  QTest::keyClick(c.picture, Qt::Key_PageUp);
  EXPECT_EQ(Controls(), Q("2000 1月 29日 12时 0分"));
  EXPECT_EQ(c.titleLabel->text(), Q("2000年1月"));
  // PageDown from the window itself (the check box does not use it).
  QTest::keyClick(c.byTermsBox, Qt::Key_PageDown);
  EXPECT_EQ(c.titleLabel->text(), Q("2000年2月"));
}

TEST_F(CalendarWindowTest, TheListsTheBoxAndNowDrawTheMonthAgain) {
  CalendarWindow& c = Open(At(1984, 2, 3, 12, 0));
  EXPECT_TRUE(c.pillarsMemo->text().startsWith(Q("甲子年")));  // from the lunar new year, 2 February
  c.byTermsBox->click();
  EXPECT_TRUE(c.Model().ByTerms());
  EXPECT_TRUE(c.pillarsMemo->text().startsWith(Q("癸亥年")));  // until 立春, 4 February 23:19
  Choose(c.dayBox, 3);
  Choose(c.hourBox, 23);
  Choose(c.minuteBox, 19);
  EXPECT_TRUE(c.pillarsMemo->text().startsWith(Q("甲子年")));
  EXPECT_EQ(c.pillarsMemo->text(), Q(c.Model().Grid().pillarsText.c_str()));
  EXPECT_EQ(c.animalLabel->text(), Q(c.Model().Grid().animalText.c_str()));

  Clock::Set(At(2024, 5, 17, 14, 35));
  c.nowButton->click();
  EXPECT_EQ(Controls(), Q("2024 5月 17日 14时 35分"));
  EXPECT_EQ(c.titleLabel->text(), Q("2024年5月"));
  EXPECT_TRUE(c.Model().Grid().Cell(17)->today);
}

TEST_F(CalendarWindowTest, TheMenuShowsOneWindowAndAFreshOneAfterItCloses) {
  MainWindow& w = OpenWindow();
  EXPECT_EQ(Parts().Calendar(), nullptr);
  ChooseMenuItem(w, Q("万年历"));
  CalendarWindow* first = Parts().Calendar();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->isVisible());
  EXPECT_EQ(first->Model().Grid().title, "2024年5月");
  first->nextButton->click();
  ChooseMenuItem(w, Q("万年历"));
  EXPECT_EQ(Parts().Calendar(), first);
  EXPECT_EQ(w.findChildren<CalendarWindow*>().size(), 1);
  EXPECT_EQ(first->titleLabel->text(), Q("2024年6月"));  // the same window, as it was left

  first->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(Parts().Calendar(), nullptr);
  EXPECT_TRUE(w.findChildren<CalendarWindow*>().isEmpty());

  Clock::Set(At(2030, 8, 1));
  ChooseMenuItem(w, Q("万年历"));
  ASSERT_NE(Parts().Calendar(), nullptr);
  EXPECT_EQ(Parts().Calendar()->titleLabel->text(), Q("2030年8月"));
  EXPECT_EQ(w.findChildren<CalendarWindow*>().size(), 1);
}
