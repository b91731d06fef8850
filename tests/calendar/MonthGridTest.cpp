// The perpetual calendar's month: its cells, memos, festivals, hit-testing,
// and its picture as the recording canvas sees it.
#include "calendar/MonthGrid.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <tuple>

#include "calendar/MonthGridDrawing.h"
#include "tests/support/RecordingCanvas.h"

namespace {

MonthGridRequest Request(int year, int month, int day, CalendarDay today = {}) {
  MonthGridRequest request;
  request.year = year;
  request.month = month;
  request.day = day;
  request.today = today;
  return request;
}

MonthGrid Month(int year, int month, int day = 1, CalendarDay today = {}) {
  const MonthGridRequest request = Request(year, month, day, today);
  MonthGrid grid;
  Message refusal;
  EXPECT_TRUE(BuildMonthGrid(ChineseCalendar(), request, grid, refusal)) << refusal.text;
  return grid;
}

constexpr int kCw = MonthGrid::kPictureWidth / 7;   // 64
constexpr int kCh = MonthGrid::kPictureHeight / 7;  // 47

TEST(MonthGrid, January2000) {
  const MonthGrid g = Month(2000, 1);
  EXPECT_EQ(g.days, 31);
  EXPECT_EQ(g.firstColumn, 5);  // a Saturday, the sixth column
  EXPECT_EQ(g.title, "2000年1月");
  EXPECT_EQ(g.termMemos[0], "小寒6日9时1分");
  EXPECT_EQ(g.termMemos[1], "大寒21日2时23分");
  EXPECT_EQ(g.Cell(1)->lunarText, "十一月廿五");
  EXPECT_EQ(g.Cell(7)->lunarText, "十二月初一");
  EXPECT_EQ(g.Cell(26)->lunarText, "十二月二十");
  EXPECT_EQ(g.Cell(27)->lunarText, "十二月廿一");
  EXPECT_EQ(g.Cell(2)->column, 6);
  EXPECT_EQ(g.Cell(3)->column, 0);
  EXPECT_EQ(g.Cell(3)->row, 2);
  EXPECT_EQ(g.Cell(31)->row, 6);
  for (const MonthCell& c : g.cells) {
    const bool term = c.day == 6 || c.day == 21;
    EXPECT_EQ(c.termDay, term) << c.day;
    EXPECT_EQ(c.dayText, std::to_string(c.day) + (c.day == 6 ? " 小寒" : c.day == 21 ? " 大寒" : "")) << c.day;
  }
}

TEST(MonthGrid, LeapMonthsFirstMonthsAndTheRange) {
  EXPECT_EQ(Month(1900, 9).Cell(24)->lunarText, "闰八月初一");
  EXPECT_EQ(Month(1900, 9).Cell(23)->lunarText, "八月三十");
  EXPECT_EQ(Month(1900, 1).Cell(31)->lunarText, "正月初一");
  EXPECT_EQ(Month(2050, 12).days, 31);
  EXPECT_EQ(Month(2000, 2).days, 29);
  EXPECT_EQ(Month(1900, 2).days, 28);

  const ChineseCalendar calendar;
  const struct {
    MonthGridRequest request;
    Message refusal;
  } refused[] = {
      {Request(1799, 12, 1), {"年份在1800-2200之间", "年份不对", MessageIcon::Error}},
      {Request(2201, 1, 1), {"年份在1800-2200之间", "年份不对", MessageIcon::Error}},
      {Request(2001, 2, 29), {"不存在这个日期，请重新输入！", "日期不对", MessageIcon::Information}},
      {Request(2000, 4, 31), {"不存在这个日期，请重新输入！", "日期不对", MessageIcon::Information}},
  };
  for (const auto& r : refused) {
    MonthGrid grid = Month(2000, 1);
    Message message;
    EXPECT_FALSE(BuildMonthGrid(calendar, r.request, grid, message)) << r.request.year;
    EXPECT_EQ(message, r.refusal) << r.request.year;
    EXPECT_EQ(grid.title, "2000年1月");  // untouched
  }
}

TEST(MonthGrid, FestivalsAndHints) {
  const ChineseCalendar calendar;
  const struct {
    int y, m, d;
    std::string_view festival;
  } days[] = {
      {2024, 2, 10, "春节"},  {2024, 2, 24, "元宵"}, {2024, 4, 4, "清明"},
      {2024, 6, 10, "端午"},  {2024, 8, 10, "七夕"}, {2024, 9, 17, "中秋"},
      {2024, 10, 11, "重阳"}, {2024, 1, 18, "腊八"}, {2024, 2, 9, "除夕"},  // the 30th of a big twelfth month
      {2025, 1, 28, "除夕"},                                                // the 29th of a small one
      {2025, 1, 27, ""},      {2024, 2, 11, ""},     {1995, 9, 9, "中秋"},
      {1995, 10, 9, ""},  // the 15th of the leap eighth month
      {2024, 4, 5, ""},
  };
  for (const auto& d : days) {
    const SolarDate date{static_cast<int16_t>(d.y), static_cast<int16_t>(d.m), static_cast<int16_t>(d.d), 0, 0};
    EXPECT_EQ(calendar.TraditionalFestival(date), d.festival) << d.y << "-" << d.m << "-" << d.d;
  }

  const MonthGrid feb = Month(2000, 2);
  EXPECT_EQ(feb.Hint(5), "农历庚辰年正月初一\n" + ChineseCalendar::CycleName(feb.Cell(5)->dayCycle) + "日\n春节");
  EXPECT_EQ(feb.Hint(4), "农历己卯年十二月廿九\n" + ChineseCalendar::CycleName(feb.Cell(4)->dayCycle) + "日\n除夕");
  EXPECT_EQ(Month(2000, 1).Hint(1), "农历己卯年十一月廿五\n戊午日");  // 2000-01-01 is a 戊午 day
  EXPECT_EQ(feb.Hint(30), "");
}

TEST(MonthGrid, HitTesting) {
  const MonthGrid g = Month(2000, 1);  // the 1st in column 5, the 31st in column 0 of row 6
  const struct {
    int x, y;
    std::optional<int> day;
  } points[] = {
      {5 * kCw + 10, kCh / 2, std::nullopt},  // the headings
      {10, kCh + 10, std::nullopt},           // empty cells before the 1st
      {4 * kCw + 63, kCh + 46, std::nullopt},
      {5 * kCw, kCh, 1},
      {6 * kCw + 63, kCh + 46, 2},
      {0, 2 * kCh, 3},
      {3 * kCw + 32, 2 * kCh + 20, 6},
      {10, 6 * kCh + 10, 31},
      {kCw + 10, 6 * kCh + 10, std::nullopt},  // after the last day
      {7 * kCw, 6 * kCh + 10, std::nullopt},   // the strip right of the seventh column
      {10, 7 * kCh, std::nullopt},             // the strip under the last row
      {-1, 2 * kCh, std::nullopt},
  };
  for (const auto& p : points) EXPECT_EQ(g.DayAt(p.x, p.y), p.day) << p.x << "," << p.y;
}

// A text centred in the box (x, y, w, h): its margins differ by a pixel at most.
void ExpectCentred(const RecordingCanvas::Op* op, int x, int y, int w, int h) {
  ASSERT_NE(op, nullptr);
  EXPECT_LE(std::abs((op->x1 - x) - (x + w - op->x2)), 1) << op->text;
  EXPECT_LE(std::abs((op->y1 - y) - (y + h - op->y2)), 1) << op->text;
}

TEST(MonthGridDrawing, January2000OnTheRecordingCanvas) {
  RecordingPicture picture(MonthGrid::kPictureWidth, MonthGrid::kPictureHeight);
  const MonthGridGeometry geometry = DrawMonthGrid(Month(2000, 1, 15, {2000, 1, 20}), picture.GetCanvas());
  EXPECT_EQ(geometry.cellWidth, kCw);
  EXPECT_EQ(geometry.cellHeight, kCh);
  const RecordingCanvas& r = picture.Recording();

  const auto rects = r.OpsOf(RecordingCanvas::Kind::Rectangle);
  ASSERT_FALSE(rects.empty());
  EXPECT_EQ(rects[0].x2, MonthGrid::kPictureWidth);
  EXPECT_EQ(rects[0].y2, MonthGrid::kPictureHeight);
  EXPECT_EQ(rects[0].brush, MonthGridColors::kBackground);
  EXPECT_EQ(rects[0].brush, 13172735u);

  // Headings: green, Saturday and Sunday red, centred in row 0.
  for (int column = 0; column < 7; ++column) {
    const auto* op = r.FindText(MonthGrid::WeekdayNames[static_cast<std::size_t>(column)]);
    ExpectCentred(op, column * kCw, 0, kCw, kCh);
    EXPECT_EQ(op->font.color, column >= 5 ? Colors::kRed : Colors::kGreen);
    EXPECT_EQ(op->font.points, 13);
    EXPECT_EQ(op->font.name, "宋体");
  }

  // The 1st (column 5, row 1): blue 14 pt, lunar date 9 pt, upper and lower half.
  const auto* one = r.FindText("1");
  ExpectCentred(one, 5 * kCw, kCh, kCw, kCh / 2);
  EXPECT_EQ(one->font.color, Colors::kBlue);
  EXPECT_EQ(one->font.points, 14);
  const auto* lunar = r.FindText("十一月廿五");
  ExpectCentred(lunar, 5 * kCw, kCh + kCh / 2, kCw, kCh / 2);
  EXPECT_EQ(lunar->font.points, 9);
  EXPECT_EQ(lunar->y1, kCh + 23 + (23 - 12) / 2);

  // Term days: red, 10 pt, their lunar dates red too.
  for (auto [text, column, row] : {std::tuple{"6 小寒", 3, 2}, std::tuple{"21 大寒", 4, 4}}) {
    const auto* op = r.FindText(text);
    ExpectCentred(op, column * kCw, row * kCh, kCw, kCh / 2);
    EXPECT_EQ(op->font.color, Colors::kRed) << text;
    EXPECT_EQ(op->font.points, 10) << text;
  }
  EXPECT_EQ(r.FindText("十一月三十")->font.color, Colors::kRed);

  // The chosen 15th (column 5, row 3) under the green glass: its texts dark on
  // green, a black frame; today, the 20th (column 3, row 4), framed in orange.
  const auto* chosen = r.FindText("15");
  EXPECT_EQ(chosen->font.color, 0u);
  EXPECT_EQ(chosen->brush, Colors::kGreen);
  auto inCell = [](const RecordingCanvas::Op& l, int column, int row) {
    return l.x1 >= column * kCw && l.x2 >= column * kCw && l.x1 < (column + 1) * kCw && l.x2 < (column + 1) * kCw &&
           l.y1 >= row * kCh && l.y2 >= row * kCh && l.y1 < (row + 1) * kCh && l.y2 < (row + 1) * kCh;
  };
  int black = 0, orange = 0;
  for (const auto& l : r.OpsOf(RecordingCanvas::Kind::Line)) {
    EXPECT_TRUE(l.x1 == l.x2 || l.y1 == l.y2) << "slanted line";
    if (l.pen == MonthGridColors::kToday) {
      ++orange;
      EXPECT_TRUE(inCell(l, 3, 4)) << l.x1 << "," << l.y1;
    } else if (l.pen == Colors::kBlack && inCell(l, 5, 3)) {
      ++black;
    }
  }
  EXPECT_EQ(orange, 8);  // two rings of four lines
  EXPECT_EQ(black, 12);  // three rings
}

TEST(MonthGridDrawing, EveryTextStaysInsideItsCell) {
  // December 2033 has the six-character dates of a leap eleventh month.
  for (auto [year, month] : {std::pair{2000, 1}, std::pair{1900, 9}, std::pair{2033, 12}}) {
    RecordingPicture picture(MonthGrid::kPictureWidth, MonthGrid::kPictureHeight);
    DrawMonthGrid(Month(year, month), picture.GetCanvas());
    for (const auto& op : picture.Recording().OpsOf(RecordingCanvas::Kind::Text)) {
      const int column = (op.x1 + op.x2) / 2 / kCw, row = (op.y1 + op.y2) / 2 / kCh;
      EXPECT_GT(op.x1, column * kCw) << year << "-" << month << " " << op.text;
      EXPECT_LT(op.x2, (column + 1) * kCw) << year << "-" << month << " " << op.text;
      EXPECT_GT(op.y1, row * kCh) << year << "-" << month << " " << op.text;
      EXPECT_LT(op.y2, (row + 1) * kCh) << year << "-" << month << " " << op.text;
    }
  }
}

}  // namespace
