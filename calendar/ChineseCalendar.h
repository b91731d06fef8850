// The Chinese calendar service: Gregorian <-> Chinese lunisolar dates for
// 1800-2200, the moments of the 24 solar terms, Chinese numerals and the
// sexagenary cycle. Everything is read from four tables of text rows (one row
// per year): for 1899-2051 the tables the build compiles into the program,
// for the years around them rows reckoned from the ephemeris in the same
// form (CalendarReckoning.h), once per year and kept. Every operation is a
// pure function of its arguments and of one or two rows.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace CalendarReckoning {
struct YearRows;
}

// A Gregorian civil date and clock time.
struct SolarDate {
  int16_t year, month, day, hour, minute;
};

// A Chinese lunar date. `year` is the Gregorian year in which the lunar
// year's first day falls; leap = 1 for the leap month that follows the
// ordinary month of the same number.
struct LunarDate {
  int16_t year, month, day, hour, minute;
  uint8_t leap;
};

// Cyclic numbers 0-59 (1 = 甲子 ... 59 = 壬戌, 0 = 癸亥); animal indexes ZodiacAnimals.
struct FourPillarsResult {
  int16_t year, month, day, hour;
  int16_t animal;
};

// One calendar table: text rows, one per year from `firstYear` on, separated
// by line ends. The text must outlive the table.
class CalendarTable {
 public:
  CalendarTable(int firstYear, std::string_view text);
  // The row of `year` without its line end; empty when the table has none.
  std::string_view Row(int year) const;
  int FirstYear() const { return firstYear_; }
  int LastYear() const { return firstYear_ + static_cast<int>(rows_.size()) - 1; }

 private:
  int firstYear_;
  std::vector<std::string_view> rows_;
};

struct CalendarTables {
  CalendarTable monthTerms;    // sectional terms (节), month.day.hour.minute*, UTC+8
  CalendarTable midTerms;      // mid-terms (中气), same form
  CalendarTable solarToLunar;  // 12 fields of 10 characters per Gregorian year
  CalendarTable lunarToSolar;  // 12 fields of 15 characters per lunar year
};

// Index into ChineseCalendar::BranchNames of the double hour (时辰) of a
// clock hour: 23:00–00:59 is 子, 01:00–02:59 丑, … 21:00–22:59 亥.
int DoubleHourBranch(int hour);

// The tables compiled into the program (resources/calendar/).
const CalendarTables& BuiltInCalendarTables();

// The rows of a year the built-in tables do not hold, reckoned from the
// ephemeris at the first call for that year and kept for the program's life
// (safe to call from several threads); nullptr outside 1799-2201.
const CalendarReckoning::YearRows* ReckonedCalendarRows(int year);

class ChineseCalendar {
 public:
  // The built-in tables and the years reckoned around them: 1800-2200.
  ChineseCalendar() : tables_(&BuiltInCalendarTables()), reckonsBeyondTables_(true) {}
  // Reads `tables` only, for the years 1900-2050 (tests, table checks); they
  // must outlive the object.
  explicit ChineseCalendar(const CalendarTables& tables) : tables_(&tables) {}

  // The years the conversions accept (Gregorian and lunar alike).
  int FirstYear() const { return reckonsBeyondTables_ ? 1800 : 1900; }
  int LastYear() const { return reckonsBeyondTables_ ? 2200 : 2050; }

  // Index 0 holds the last member of each cycle, so that cyclic number n has
  // the stem StemNames[n % 10] and the branch BranchNames[n % 12].
  static const std::array<std::string_view, 10> StemNames;
  static const std::array<std::string_view, 12> BranchNames;
  static const std::array<std::string_view, 12> ZodiacAnimals;
  static const std::array<std::string_view, 10> NumeralDigits;  // ○ 一 … 九
  // 24 two-character names, each followed by a blank: two per Gregorian
  // month, the sectional term first. Use MonthTermNames rather than offsets.
  static const std::string_view SolarTermNames;

  // The two term names of Gregorian month 1-12: [0] the sectional term (节),
  // [1] the mid-term (中气). Empty names for any other month.
  static std::array<std::string_view, 2> MonthTermNames(int month);

  // Cyclic number 0-59 of a stem 0-9 and a branch 0-11 of equal parity.
  int16_t SexagenaryIndex(int16_t stem, int16_t branch) const;
  // 1-9999 as Chinese numerals; "" for any other n.
  std::string ChineseNumeralText(int16_t n) const;

  // Astronomical Julian day of the date and clock time (Julian calendar
  // before 1582-10-15).
  double JulianDay(const SolarDate& date) const;
  SolarDate DateFromJulianDay(double jd) const;
  // The next calendar day, same clock time.
  void NextDay(SolarDate& date) const;
  // Whether the day is not past the end of its month (Gregorian leap years).
  // Years, months and days below 1 are the caller's to check.
  bool IsValidSolarDate(const SolarDate& date) const;

  // The moment (UTC+8) of the sectional term (kind 1) or mid-term (any other
  // kind) of Gregorian month `month` of `year`. False, `out` untouched, when
  // the tables have no such entry (outside FirstYear()-LastYear() and the
  // tables' own 1899-2051).
  bool SolarTerm(int16_t year, int16_t month, int16_t kind, SolarDate& out) const;

  // The lunar date of a Gregorian date of FirstYear()-LastYear(); hour and minute are
  // copied. Outside that range (or for a month outside 1-12) the result has
  // year, month and day 0.
  LunarDate SolarToLunar(const SolarDate& date) const;
  // The Gregorian date of lunar.year/month/day, in the leap month when `leap`
  // is set (lunar.leap is not read); hour and minute are copied. On refusal
  // returns false with the user's message in `message` and leaves `out` as it
  // was; `message` is not touched on success.
  bool LunarToSolar(const LunarDate& lunar, bool leap, SolarDate& out, std::string& message) const;

  // Cyclic numbers of the year, month, day and hour of a moment of FirstYear()-LastYear(),
  // and the year's animal. byTerms: months (and the year) change at the
  // sectional terms instead of following the lunar months.
  FourPillarsResult FourPillars(const SolarDate& date, bool byTerms) const;

  // The name of cyclic number n, its stem and branch: 1 → "甲子", 0 → "癸亥".
  static std::string CycleName(int n);
  // Cyclic number 0-59 of the civil day of `date` (its clock time is not
  // read: the day pillar's move at 23:00 is FourPillars' business).
  int16_t DayCycleNumber(const SolarDate& date) const;
  // The lunar month and day as calendars write them: "闰" before a leap
  // month, "正月" or the numeral and "月", then 初一 … 初十, 十一 … 二十,
  // 廿一 … 廿九, 三十. "" for a date without a month (out of range).
  std::string LunarMonthDayText(const LunarDate& lunar) const;
  // The traditional festival a Gregorian date of FirstYear()-LastYear() is, or "": 春节,
  // 元宵, 端午, 七夕, 中秋, 重阳, 腊八 and 除夕 (the last day of the twelfth
  // month) by the lunar date, never in a leap month; 清明 on the day of that
  // term.
  std::string_view TraditionalFestival(const SolarDate& date) const;

 private:
  enum class Table { MonthTerms, MidTerms, SolarToLunar, LunarToSolar };
  // A row of the tables, or of the reckoned years when the tables have none.
  std::string_view Row(Table table, int year) const;
  std::string_view ReckonedRow(Table table, int year) const;

  const CalendarTables* tables_;
  bool reckonsBeyondTables_ = false;
};
