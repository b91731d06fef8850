#include "calendar/PerpetualCalendar.h"

#include <algorithm>
#include <cmath>

#include "platform/NumberText.h"

namespace {

SolarDate Solar(int year, int month, int day) {
  return SolarDate{static_cast<int16_t>(year), static_cast<int16_t>(month), static_cast<int16_t>(day), 0, 0};
}

}  // namespace

std::string CalendarWindowTexts::MonthItem(int index) { return std::to_string(index + 1) + "月"; }
std::string CalendarWindowTexts::DayItem(int index) { return std::to_string(index + 1) + "日"; }
std::string CalendarWindowTexts::HourItem(int index) { return std::to_string(index) + "时"; }
std::string CalendarWindowTexts::MinuteItem(int index) { return std::to_string(index) + "分"; }

PerpetualCalendar::PerpetualCalendar(const LocalDateTime& now) {
  SetControls(now);
  Redraw();
}

void PerpetualCalendar::SetControls(const LocalDateTime& now) {
  // The clock is outside our hands; a date the calendar cannot show becomes
  // the nearest month it can, on a day that month has.
  const int year = std::clamp(now.year, MonthGrid::kFirstYear, MonthGrid::kLastYear);
  const int month = std::clamp(now.month, 1, 12);
  const int day = std::clamp(now.day, 1, DaysInMonth(calendar_, year, month));
  SetDate(year, month, day);
  hour_ = std::clamp(now.hour, 0, 23);
  minute_ = std::clamp(now.minute, 0, 59);
  today_ = CalendarDay{now.year, now.month, now.day};
}

void PerpetualCalendar::SetDate(int year, int month, int day) {
  yearPosition_ = year - MonthGrid::kFirstYear;
  yearText_ = std::to_string(year);
  monthIndex_ = month - 1;
  dayIndex_ = day - 1;
}

PerpetualCalendar::Change PerpetualCalendar::Refuse(Message message) {
  message_ = std::move(message);
  return Change::Refused;
}

PerpetualCalendar::Change PerpetualCalendar::Redraw() {
  // A text that is not a number reads as year 0, which is refused.
  const auto value = NumberText::IntegerOf(yearText_);
  MonthGridRequest request;
  request.year = value && *value >= -100000 && *value <= 100000 ? static_cast<int>(*value) : 0;
  request.month = monthIndex_ + 1;
  request.day = dayIndex_ + 1;
  request.hour = hour_;
  request.minute = minute_;
  request.byTerms = byTerms_;
  request.today = today_;
  // The window keeps to its own years, which the month's drawing would go beyond.
  if (request.year < MonthGrid::kFirstYear || request.year > MonthGrid::kLastYear)
    return Refuse(Message{"年份在1900-2050之间", "年份不对", MessageIcon::Error});
  Message refusal;
  if (!BuildMonthGrid(calendar_, request, grid_, refusal)) return Refuse(std::move(refusal));
  yearPosition_ = grid_.year - MonthGrid::kFirstYear;
  return Change::Redrawn;
}

void PerpetualCalendar::SetYearText(const std::string& text) { yearText_ = text; }

PerpetualCalendar::Change PerpetualCalendar::PressEnterInYear() {
  const auto value = NumberText::IntegerOf(yearText_);
  if (!value || *value < MonthGrid::kFirstYear || *value > MonthGrid::kLastYear)
    return Refuse(Message{"年份在1900-2050之间", "错误", MessageIcon::Error});
  return Redraw();
}

PerpetualCalendar::Change PerpetualCalendar::StepYear(int step) {
  yearPosition_ = std::clamp(yearPosition_ + step, 0, kLastYearPosition);
  yearText_ = std::to_string(yearPosition_ + MonthGrid::kFirstYear);
  return Redraw();
}

PerpetualCalendar::Change PerpetualCalendar::SelectMonth(int index) {
  if (index < 0 || index > 11) return Change::None;
  monthIndex_ = index;
  return Redraw();
}

PerpetualCalendar::Change PerpetualCalendar::SelectDay(int index) {
  if (index < 0 || index > 30) return Change::None;
  dayIndex_ = index;
  return Redraw();
}

PerpetualCalendar::Change PerpetualCalendar::SelectHour(int index) {
  if (index < 0 || index > 23) return Change::None;
  hour_ = index;
  return Redraw();
}

PerpetualCalendar::Change PerpetualCalendar::SelectMinute(int index) {
  if (index < 0 || index > 59) return Change::None;
  minute_ = index;
  return Redraw();
}

PerpetualCalendar::Change PerpetualCalendar::SetByTerms(bool byTerms) {
  byTerms_ = byTerms;
  return Redraw();
}

PerpetualCalendar::Change PerpetualCalendar::PreviousMonth() {
  if (yearPosition_ == 0 && monthIndex_ == 0) return Change::None;
  if (monthIndex_ > 0) {
    --monthIndex_;
  } else {
    --yearPosition_;
    yearText_ = std::to_string(yearPosition_ + MonthGrid::kFirstYear);
    monthIndex_ = 11;
  }
  dayIndex_ = 0;
  return Redraw();
}

PerpetualCalendar::Change PerpetualCalendar::NextMonth() {
  if (yearPosition_ == kLastYearPosition && monthIndex_ == 11) return Change::None;
  if (monthIndex_ < 11) {
    ++monthIndex_;
  } else {
    ++yearPosition_;
    yearText_ = std::to_string(yearPosition_ + MonthGrid::kFirstYear);
    monthIndex_ = 0;
  }
  dayIndex_ = 0;
  return Redraw();
}

PerpetualCalendar::Change PerpetualCalendar::GoToNow(const LocalDateTime& now) {
  SetControls(now);
  return Redraw();
}

PerpetualCalendar::Change PerpetualCalendar::ClickPicture(int x, int y) {
  const auto day = grid_.DayAt(x, y);
  if (!day) return Change::None;
  dayIndex_ = *day - 1;
  return Redraw();
}

PerpetualCalendar::Change PerpetualCalendar::MoveMonth(int step) {
  int year = grid_.year, month = grid_.month + step;
  if (month < 1) month = 12, --year;
  if (month > 12) month = 1, ++year;
  if (year < MonthGrid::kFirstYear || year > MonthGrid::kLastYear) return Change::None;
  SetDate(year, month, std::min(grid_.chosenDay, DaysInMonth(calendar_, year, month)));
  return Redraw();
}

PerpetualCalendar::Change PerpetualCalendar::MoveDay(int days) {
  const SolarDate from = Solar(grid_.year, grid_.month, grid_.chosenDay);
  const SolarDate to = calendar_.DateFromJulianDay(calendar_.JulianDay(from) + days);
  if (to.year < MonthGrid::kFirstYear || to.year > MonthGrid::kLastYear) return Change::None;
  SetDate(to.year, to.month, to.day);
  return Redraw();
}
