// One Gregorian month of the perpetual calendar (万年历) as it is shown: the
// grid of day cells with their lunar dates and solar terms, the two term
// memos, and the four pillars and animal of the chosen day and time. Built
// from the calendar service alone, so the window, sidero-cli and the tests
// all see the same month.
//
// The grid has seven columns, Monday first, and seven rows: the weekday
// headings, then up to six weeks. Its picture is 450 × 330 pixels, a cell
// being a seventh of each (64 × 47).
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calendar/ChineseCalendar.h"
#include "platform/Message.h"

// A Gregorian date without a time.
struct CalendarDay {
  int year = 0, month = 0, day = 0;
  bool operator==(const CalendarDay&) const = default;
};

struct MonthCell {
  int day = 0;     // 1-31
  int column = 0;  // 0 Monday … 6 Sunday
  int row = 0;     // 1-6; row 0 holds the weekday headings
  // The day's number, or on the day of one of the month's two terms its
  // number, a blank and the term's name ("6 小寒").
  std::string dayText;
  std::string termName;   // the term the cell shows, or ""
  std::string lunarText;  // "十一月廿五", "闰八月初一"
  LunarDate lunar{};
  int dayCycle = 0;           // cyclic number of the day (its day pillar)
  std::string_view festival;  // "春节" … "清明", or ""
  bool termDay = false;       // drawn in red, the number smaller
  bool today = false;
  bool chosen = false;
};

// What the month shows besides its cells.
struct MonthGrid {
  static constexpr int kPictureWidth = 450;
  static constexpr int kPictureHeight = 330;
  // The perpetual calendar window's years.
  static constexpr int kFirstYear = 1900;
  static constexpr int kLastYear = 2050;
  // The headings of the seven columns, Monday first; the last two are red.
  static const std::array<std::string_view, 7> WeekdayNames;

  int year = 0, month = 0;
  int days = 0;         // length of the month
  int firstColumn = 0;  // column of the 1st, Monday = 0
  int chosenDay = 0, hour = 0, minute = 0;
  bool byTerms = false;

  // [0] the sectional term (节), [1] the mid-term (中气) of the month.
  std::array<SolarDate, 2> terms{};
  std::array<std::string, 2> termNames;
  std::array<std::string, 2> termMemos;  // name + "%d日%d时%d分"

  FourPillarsResult pillars{};  // of the chosen day and time
  std::string title;            // "%d年%d月"
  std::string animalText;       // "%s年" with the year's animal
  std::string pillarsText;      // "庚辰年\n戊寅月\n…日\n…时"

  std::vector<MonthCell> cells;  // day d is cells[d - 1]

  // The cell of `day`, or nullptr.
  const MonthCell* Cell(int day) const;
  // The day whose cell holds the point (x, y) of a picture of width ×
  // height; nothing on the headings, on the cells before the 1st and after
  // the last day, and outside the seven columns and rows.
  std::optional<int> DayAt(int x, int y, int width = kPictureWidth, int height = kPictureHeight) const;
  // The hover hint of a day: its full lunar date, its day pillar and, where
  // the day is one, its festival, one per line ("农历己卯年十一月廿五\n戊午日").
  // "" for a day the month does not have.
  std::string Hint(int day) const;
};

// Everything the month is built from: the window's controls.
struct MonthGridRequest {
  int year = 0;
  int month = 1;  // 1-12
  int day = 1;    // the chosen day
  int hour = 0, minute = 0;
  bool byTerms = false;  // 节气换月
  CalendarDay today;     // marked when it lies in the month
};

// Builds the month. Refuses a year outside the calendar's years
// ("年份在1800-2200之间", caption "年份不对", error icon; the perpetual
// calendar's window keeps to 1900-2050 before it asks) and then a chosen day past the month's end
// ("不存在这个日期，请重新输入！", caption "日期不对", information icon):
// false, the message in `refusal`, `grid` untouched. A month or a time
// outside its list is refused like a day the month lacks.
bool BuildMonthGrid(const ChineseCalendar& calendar, const MonthGridRequest& request, MonthGrid& grid,
                    Message& refusal);

// Length of a Gregorian month, by the calendar's month-length rule.
int DaysInMonth(const ChineseCalendar& calendar, int year, int month);

// Weekday of a Gregorian date, Monday = 0 … Sunday = 6.
int WeekdayColumn(const ChineseCalendar& calendar, const CalendarDay& date);
