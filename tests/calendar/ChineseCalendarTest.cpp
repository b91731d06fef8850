#include "calendar/ChineseCalendar.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

// Hand-made 1900 rows in the tables' text format. The term row is a coarse
// one, its moments about an hour late, so the reader is seen to take a row as
// it stands; the two month rows are exact.
constexpr std::string_view kOldMonthTerms1900 =
    "1.6.3.8*2.4.14.58*3.6.9.27*4.5.14.53*5.6.8.51*6.6.13.32*7.7.0.1*8.8.9.40*9.8.12.6*10.9.3.4*11.8.5.35*12.7.21.57*";
constexpr std::string_view kSolarToLunar1900 =
    "0.30      1.31      0.30      1.28      2.27      4.26      4.25      6.24      7.-23.    -7:22.    9:21.     "
    "9:21.     ";
constexpr std::string_view kLunarToSolar1900 =
    "30 1.x        +0.0 d         +30 1.x        +28 2.x        +27 4.d        +26 4.x        +25 6.d        "
    "+24 7.d23.7*x  +22.9*d        +21.9*d        +21.10*x       +19.12*d       +";

SolarDate Solar(int y, int m, int d, int h = 0, int min = 0) {
  return SolarDate{static_cast<int16_t>(y), static_cast<int16_t>(m), static_cast<int16_t>(d), static_cast<int16_t>(h),
                   static_cast<int16_t>(min)};
}

LunarDate Lunar(int y, int m, int d, bool leap = false, int h = 0, int min = 0) {
  return LunarDate{static_cast<int16_t>(y), static_cast<int16_t>(m),   static_cast<int16_t>(d),
                   static_cast<int16_t>(h), static_cast<int16_t>(min), static_cast<uint8_t>(leap ? 1 : 0)};
}

std::string Text(const SolarDate& d) {
  char text[48];
  std::snprintf(text, sizeof text, "%d-%02d-%02d %02d:%02d", d.year, d.month, d.day, d.hour, d.minute);
  return text;
}

std::string Text(const LunarDate& d) {
  char text[48];
  std::snprintf(text, sizeof text, "%d-%d%s-%d %02d:%02d", d.year, d.month, d.leap ? "L" : "", d.day, d.hour, d.minute);
  return text;
}

std::string Pillar(int n) {
  return std::string(ChineseCalendar::StemNames[n % 10]) + std::string(ChineseCalendar::BranchNames[n % 12]);
}

// A calendar reading only the quoted 1900 rows.
class OldRows : public ::testing::Test {
 protected:
  CalendarTables tables_{CalendarTable(1900, kOldMonthTerms1900), CalendarTable(1900, ""),
                         CalendarTable(1900, kSolarToLunar1900), CalendarTable(1900, kLunarToSolar1900)};
  ChineseCalendar calendar_{tables_};
};

TEST_F(OldRows, SolarToLunarReadsBothSegmentsAndTheLeapMonth) {
  struct Case {
    SolarDate solar;
    LunarDate lunar;
  } cases[] = {
      {Solar(1900, 1, 1, 7, 45), Lunar(1899, 12, 1, false, 7, 45)},  // hour and minute pass through
      {Solar(1900, 1, 30), Lunar(1899, 12, 30)},
      {Solar(1900, 1, 31), Lunar(1900, 1, 1)},
      {Solar(1900, 2, 28), Lunar(1900, 1, 29)},
      {Solar(1900, 3, 1), Lunar(1900, 2, 1)},
      {Solar(1900, 9, 23), Lunar(1900, 8, 30)},
      {Solar(1900, 9, 24), Lunar(1900, 8, 1, true)},
      {Solar(1900, 10, 1, 23, 59), Lunar(1900, 8, 8, true, 23, 59)},
      {Solar(1900, 10, 22), Lunar(1900, 8, 29, true)},
      {Solar(1900, 10, 23), Lunar(1900, 9, 1)},
      {Solar(1900, 12, 31), Lunar(1900, 11, 10)},
  };
  for (const auto& c : cases) EXPECT_EQ(Text(calendar_.SolarToLunar(c.solar)), Text(c.lunar)) << Text(c.solar);
}

TEST_F(OldRows, LunarToSolarReadsOrdinaryAndLeapParts) {
  struct Case {
    LunarDate lunar;
    bool leap;
    SolarDate solar;
  } cases[] = {
      {Lunar(1900, 1, 1, false, 6, 5), false, Solar(1900, 1, 31, 6, 5)},
      {Lunar(1900, 1, 2), false, Solar(1900, 2, 1)},
      {Lunar(1900, 2, 30), false, Solar(1900, 3, 30)},
      {Lunar(1900, 8, 1), true, Solar(1900, 9, 24)},
      {Lunar(1900, 8, 8), true, Solar(1900, 10, 1)},
      {Lunar(1900, 8, 29), true, Solar(1900, 10, 22)},
      {Lunar(1900, 8, 1, true), false, Solar(1900, 8, 25)},  // the flag argument decides, not lunar.leap
      {Lunar(1900, 11, 11), false, Solar(1901, 1, 1)},
      {Lunar(1900, 12, 30), false, Solar(1901, 2, 18)},
  };
  for (const auto& c : cases) {
    SolarDate out = Solar(1, 1, 1);
    std::string message;
    ASSERT_TRUE(calendar_.LunarToSolar(c.lunar, c.leap, out, message)) << Text(c.lunar) << message;
    EXPECT_EQ(Text(out), Text(c.solar)) << Text(c.lunar);
  }
}

TEST_F(OldRows, SolarTermSplitsTheEntryOfTheMonth) {
  SolarDate out{};
  ASSERT_TRUE(calendar_.SolarTerm(1900, 1, 1, out));
  EXPECT_EQ(Text(out), "1900-01-06 03:08");
  ASSERT_TRUE(calendar_.SolarTerm(1900, 12, 1, out));
  EXPECT_EQ(Text(out), "1900-12-07 21:57");
}

TEST(CalendarRows, LastTermEntryNeedsNoStar) {
  CalendarTables tables{CalendarTable(1900, "1.6.3.8*2.4.14.58"), CalendarTable(1900, ""), CalendarTable(1900, ""),
                        CalendarTable(1900, "")};
  ChineseCalendar calendar(tables);
  SolarDate out{};
  ASSERT_TRUE(calendar.SolarTerm(1900, 2, 1, out));
  EXPECT_EQ(Text(out), "1900-02-04 14:58");
  EXPECT_FALSE(calendar.SolarTerm(1900, 3, 1, out));
}

// Old rows write a month that begins on the 31st as "0 1." as well as "30 1.".
TEST(CalendarRows, MonthBeginningOnThe31stInTheShortForm) {
  CalendarTables tables{CalendarTable(1900, ""), CalendarTable(1900, ""), CalendarTable(1900, ""),
                        CalendarTable(1900, "0 1.x         +")};
  ChineseCalendar calendar(tables);
  SolarDate out{};
  std::string message;
  ASSERT_TRUE(calendar.LunarToSolar(Lunar(1900, 1, 1), false, out, message));
  EXPECT_EQ(Text(out), "1900-01-31 00:00");
  ASSERT_TRUE(calendar.LunarToSolar(Lunar(1900, 1, 2), false, out, message));
  EXPECT_EQ(Text(out), "1900-02-01 00:00");
}

TEST(CalendarRows, DamagedRowsGiveNoResultRatherThanGarbage) {
  CalendarTables tables{CalendarTable(1900, "1.6.3*2.4.14.58*"), CalendarTable(1900, ""),
                        CalendarTable(1900, "0.30      1.3"), CalendarTable(1900, "30 1.x        +0.0")};
  ChineseCalendar calendar(tables);
  SolarDate out = Solar(7, 7, 7);
  EXPECT_FALSE(calendar.SolarTerm(1900, 1, 1, out));
  EXPECT_EQ(Text(out), "7-07-07 00:00");
  EXPECT_EQ(calendar.SolarToLunar(Solar(1900, 2, 5)).month, 0);
  std::string message;
  EXPECT_FALSE(calendar.LunarToSolar(Lunar(1900, 2, 1), false, out, message));
  EXPECT_EQ(message, "不存在这个日期,请重新输入！");
}

// --- The built-in tables -----------------------------------------------------

TEST(BuiltInTables, QuotedMonthRowsAreReproducedExactly) {
  const CalendarTables& tables = BuiltInCalendarTables();
  EXPECT_EQ(tables.solarToLunar.Row(1900), kSolarToLunar1900);
  EXPECT_EQ(tables.lunarToSolar.Row(1900), kLunarToSolar1900);
}

TEST(BuiltInTables, RowsHaveTheirFormatForEveryYear) {
  const CalendarTables& tables = BuiltInCalendarTables();
  EXPECT_EQ(tables.monthTerms.FirstYear(), 1899);
  EXPECT_EQ(tables.monthTerms.LastYear(), 2051);
  EXPECT_EQ(tables.midTerms.FirstYear(), 1899);
  EXPECT_EQ(tables.midTerms.LastYear(), 2050);
  EXPECT_EQ(tables.solarToLunar.LastYear(), 2050);
  EXPECT_EQ(tables.lunarToSolar.LastYear(), 2050);
  ChineseCalendar calendar;
  for (int year = 1900; year <= 2050; ++year) {
    std::string_view s2l = tables.solarToLunar.Row(year), l2s = tables.lunarToSolar.Row(year);
    ASSERT_EQ(s2l.size(), 120u) << year;
    ASSERT_EQ(l2s.size(), 180u) << year;
    for (std::size_t k = 14; k < 180; k += 15) EXPECT_EQ(l2s[k], '+') << year;
  }
  // Each term lies in its own month, a sectional term before the mid-term.
  for (int year = 1899; year <= 2051; ++year) {
    for (int month = 1; month <= (year == 2051 ? 3 : 12); ++month) {
      SolarDate sectional{}, mid{};
      ASSERT_TRUE(calendar.SolarTerm(static_cast<int16_t>(year), static_cast<int16_t>(month), 1, sectional));
      EXPECT_EQ(sectional.month, month) << year;
      EXPECT_TRUE(sectional.day >= 3 && sectional.day <= 9 && sectional.hour < 24 && sectional.minute < 60)
          << Text(sectional);
      if (year == 2051) continue;
      ASSERT_TRUE(calendar.SolarTerm(static_cast<int16_t>(year), static_cast<int16_t>(month), 2, mid));
      EXPECT_EQ(mid.month, month) << year;
      EXPECT_TRUE(mid.day >= 18 && mid.day <= 24 && mid.hour < 24 && mid.minute < 60) << Text(mid);
    }
  }
  // Past the tables the terms are reckoned, within 1800-2200.
  SolarDate untouched = Solar(1, 2, 3, 4, 5), out = untouched;
  EXPECT_FALSE(calendar.SolarTerm(1799, 12, 1, out));
  EXPECT_FALSE(calendar.SolarTerm(2201, 1, 1, out));
  EXPECT_EQ(Text(out), Text(untouched));
  ChineseCalendar tablesOnly(tables);
  EXPECT_FALSE(tablesOnly.SolarTerm(1898, 12, 1, out));
  EXPECT_FALSE(tablesOnly.SolarTerm(2051, 4, 1, out));
  EXPECT_FALSE(tablesOnly.SolarTerm(2051, 1, 2, out));
  EXPECT_EQ(Text(out), Text(untouched));
  ASSERT_TRUE(calendar.SolarTerm(2051, 4, 1, out));
  EXPECT_EQ(out.month, 4);
}

// The old 1900 row is 49-66 minutes late throughout (the true moments written
// to the minute) and puts 小暑 a day early; ours holds the true moments.
TEST(BuiltInTables, TermsOf1900AreTheTrueMoments) {
  CalendarTables old{CalendarTable(1900, kOldMonthTerms1900), CalendarTable(1900, ""), CalendarTable(1900, ""),
                     CalendarTable(1900, "")};
  ChineseCalendar ours, oldCalendar(old);
  for (int16_t month = 1; month <= 12; ++month) {
    SolarDate o{}, t{};
    ASSERT_TRUE(oldCalendar.SolarTerm(1900, month, 1, o));
    ASSERT_TRUE(ours.SolarTerm(1900, month, 1, t));
    if (month == 7) o.day += 1;
    double lateMinutes = (ours.JulianDay(o) - ours.JulianDay(t)) * 1440;
    EXPECT_GE(lateMinutes, 48.5) << Text(t);
    EXPECT_LE(lateMinutes, 66.5) << Text(t);
  }
  SolarDate xiaoshu{};
  ASSERT_TRUE(ours.SolarTerm(1900, 7, 1, xiaoshu));
  EXPECT_EQ(Text(xiaoshu), "1900-07-07 23:10");
}

TEST(BuiltInTables, TermMomentsMatchPublishedTimes) {
  struct Case {
    int year, month, kind;
    const char* moment;  // UTC+8
  } cases[] = {
      {1984, 2, 1, "1984-02-04 23:19"},  // 立春
      {2024, 2, 1, "2024-02-04 16:27"},  // 立春
      {2024, 3, 2, "2024-03-20 11:06"},  // 春分
  };
  ChineseCalendar calendar;
  for (const auto& c : cases) {
    SolarDate out{};
    ASSERT_TRUE(calendar.SolarTerm(static_cast<int16_t>(c.year), static_cast<int16_t>(c.month),
                                   static_cast<int16_t>(c.kind), out));
    EXPECT_EQ(Text(out), c.moment);
  }
}

TEST(BuiltInTables, LeapMonthsAreThoseOfThePublishedCalendar) {
  const std::map<int, int> expected = {
      {1900, 8}, {1903, 5},  {1906, 4}, {1909, 2}, {1911, 6}, {1914, 5}, {1917, 2}, {1919, 7}, {1922, 5}, {1925, 4},
      {1928, 2}, {1930, 6},  {1933, 5}, {1936, 3}, {1938, 7}, {1941, 6}, {1944, 4}, {1947, 2}, {1949, 7}, {1952, 5},
      {1955, 3}, {1957, 8},  {1960, 6}, {1963, 4}, {1966, 3}, {1968, 7}, {1971, 5}, {1974, 4}, {1976, 8}, {1979, 6},
      {1982, 4}, {1984, 10}, {1987, 6}, {1990, 5}, {1993, 3}, {1995, 8}, {1998, 5}, {2001, 4}, {2004, 2}, {2006, 7},
      {2009, 5}, {2012, 4},  {2014, 9}, {2017, 6}, {2020, 4}, {2023, 2}, {2025, 6}, {2028, 5}, {2031, 3}, {2033, 11},
      {2036, 6}, {2039, 5},  {2042, 2}, {2044, 7}, {2047, 5}, {2050, 3}};
  ChineseCalendar calendar;
  std::map<int, int> found;
  for (int year = 1900; year <= 2050; ++year) {
    for (int month = 1; month <= 12; ++month) {
      SolarDate out{};
      std::string message;
      if (calendar.LunarToSolar(Lunar(year, month, 1), true, out, message)) found[year] = month;
    }
  }
  EXPECT_EQ(found, expected);
}

// New year's days of the published calendar: each is a new moon put on its day.
TEST(BuiltInTables, LunarNewYearDays) {
  const SolarDate days[] = {Solar(1912, 2, 18), Solar(1949, 1, 29), Solar(1950, 2, 17), Solar(1966, 1, 21),
                            Solar(1976, 1, 31), Solar(1984, 2, 2),  Solar(1985, 2, 20), Solar(1990, 1, 27),
                            Solar(2000, 2, 5),  Solar(2001, 1, 24), Solar(2008, 2, 7),  Solar(2012, 1, 23),
                            Solar(2020, 1, 25), Solar(2023, 1, 22), Solar(2024, 2, 10), Solar(2025, 1, 29),
                            Solar(2026, 2, 17), Solar(2033, 1, 31), Solar(2050, 1, 23)};
  ChineseCalendar calendar;
  for (SolarDate day : days) {
    EXPECT_EQ(Text(calendar.SolarToLunar(day)), Text(Lunar(day.year, 1, 1))) << Text(day);
    day.day -= 1;
    EXPECT_EQ(calendar.SolarToLunar(day).year, day.year - 1) << Text(day);
  }
}

// Every day of the range: the lunar dates run on one day at a time through
// months of 29 or 30 days in their order, and the way back gives the same day.
TEST(BuiltInTables, ConversionsAreInverseAndContinuousOverTheWholeRange) {
  ChineseCalendar calendar;
  SolarDate day = Solar(1900, 1, 1, 13, 7);
  LunarDate previous = calendar.SolarToLunar(day);
  int failures = 0;
  while (day.year <= 2050 && failures < 10) {
    LunarDate lunar = calendar.SolarToLunar(day);
    bool sameMonth = lunar.year == previous.year && lunar.month == previous.month && lunar.leap == previous.leap;
    bool nextMonth = lunar.day == 1 && (previous.day == 29 || previous.day == 30) &&
                     ((lunar.year == previous.year && lunar.month == previous.month && lunar.leap && !previous.leap) ||
                      (lunar.year == previous.year && lunar.month == previous.month + 1 && !lunar.leap) ||
                      (lunar.year == previous.year + 1 && lunar.month == 1 && previous.month == 12 && !lunar.leap));
    bool continues = (sameMonth && lunar.day == previous.day + 1) || nextMonth || Text(day) == "1900-01-01 13:07";
    if (!continues) {
      ++failures;
      ADD_FAILURE() << Text(day) << " is " << Text(lunar) << " after " << Text(previous);
    }
    if (lunar.year >= 1900) {
      SolarDate back = Solar(1, 1, 1);
      std::string message;
      if (!calendar.LunarToSolar(lunar, lunar.leap != 0, back, message) || Text(back) != Text(day)) {
        ++failures;
        ADD_FAILURE() << Text(day) << " -> " << Text(lunar) << " -> " << Text(back) << " " << message;
      }
    }
    previous = lunar;
    calendar.NextDay(day);
  }
  EXPECT_EQ(Text(day), "2051-01-01 13:07");
}

TEST(BuiltInTables, MonthEdgesOfTheTables) {
  ChineseCalendar calendar;
  EXPECT_EQ(Text(calendar.SolarToLunar(Solar(1902, 10, 31))), Text(Lunar(1902, 10, 1)));
  EXPECT_EQ(Text(calendar.SolarToLunar(Solar(2050, 12, 31))).substr(0, 7), "2050-11");
  for (int year : {1938, 1957}) {
    SolarDate out{};
    std::string message;
    ASSERT_TRUE(calendar.LunarToSolar(Lunar(year, 1, 30), false, out, message)) << year;
    EXPECT_EQ(Text(out), Text(Solar(year, 3, 1)));
  }
}

TEST(BuiltInTables, LunarToSolarRefusesWithTheUsersMessage) {
  ChineseCalendar calendar;
  struct Case {
    LunarDate lunar;
    bool leap;
    const char* message;
  } cases[] = {
      {Lunar(1799, 12, 1), false, "农历年在1800-2200之间！"},
      {Lunar(2201, 1, 1), false, "农历年在1800-2200之间！"},
      {Lunar(1990, 1, 31), false, "不存在这个日期,请重新输入！"},
      {Lunar(1900, 1, 30), false, "不存在这个日期,请重新输入！"},  // 1900's first month is small
      {Lunar(1900, 8, 30), true, "不存在这个日期,请重新输入！"},
      {Lunar(1990, 13, 1), false, "不存在这个日期,请重新输入！"},
      {Lunar(1990, 3, 0), false, "不存在这个日期,请重新输入！"},
      {Lunar(2001, 5, 1), true, "此年没有闰5月,请重新确定月份！"},
  };
  for (const auto& c : cases) {
    SolarDate out = Solar(1, 2, 3, 4, 5);
    std::string message;
    EXPECT_FALSE(calendar.LunarToSolar(c.lunar, c.leap, out, message)) << Text(c.lunar);
    EXPECT_EQ(message, c.message) << Text(c.lunar);
    EXPECT_EQ(Text(out), "1-02-03 04:05");
  }
  SolarDate out{};
  std::string message;
  EXPECT_TRUE(calendar.LunarToSolar(Lunar(2001, 4, 1), true, out, message));
  // A calendar of the tables alone keeps their years.
  const ChineseCalendar tablesOnly(BuiltInCalendarTables());
  EXPECT_FALSE(tablesOnly.LunarToSolar(Lunar(1899, 12, 1), false, out, message));
  EXPECT_EQ(message, "农历年在1900-2050之间！");
}

// --- Arithmetic and names ----------------------------------------------------

TEST(CalendarArithmetic, JulianDayAndBack) {
  ChineseCalendar calendar;
  struct Case {
    SolarDate date;
    double jd;
  } cases[] = {
      {Solar(2000, 1, 1, 12, 0), 2451545.0},  {Solar(1582, 10, 15), 2299160.5},
      {Solar(1582, 10, 4), 2299159.5},        {Solar(1900, 1, 1), 2415020.5},
      {Solar(1987, 6, 19, 12, 0), 2446966.0}, {Solar(-4713, 1, 1, 12, 0), 0.0},  // 4713 BC: no year 0
  };
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(calendar.JulianDay(c.date), c.jd) << Text(c.date);
    EXPECT_EQ(Text(calendar.DateFromJulianDay(c.jd)), Text(c.date)) << c.jd;
  }
  // Every minute of one day comes back as it went in.
  for (int minutes = 0; minutes < 1440; ++minutes) {
    SolarDate d = Solar(2050, 12, 31, minutes / 60, minutes % 60);
    ASSERT_EQ(Text(calendar.DateFromJulianDay(calendar.JulianDay(d))), Text(d));
  }
}

TEST(CalendarArithmetic, NextDayKeepsTheClockTime) {
  ChineseCalendar calendar;
  struct Case {
    SolarDate from;
    const char* to;
  } cases[] = {
      {Solar(2000, 2, 28, 23, 10), "2000-02-29 23:10"},  {Solar(1900, 2, 28), "1900-03-01 00:00"},
      {Solar(2050, 12, 31, 23, 59), "2051-01-01 23:59"}, {Solar(1999, 12, 31, 0, 1), "2000-01-01 00:01"},
      {Solar(1582, 10, 4), "1582-10-15 00:00"},
  };
  for (auto c : cases) {
    calendar.NextDay(c.from);
    EXPECT_EQ(Text(c.from), c.to);
  }
}

TEST(CalendarArithmetic, ValidSolarDates) {
  ChineseCalendar calendar;
  EXPECT_FALSE(calendar.IsValidSolarDate(Solar(1900, 2, 29)));
  EXPECT_TRUE(calendar.IsValidSolarDate(Solar(2000, 2, 29)));
  EXPECT_FALSE(calendar.IsValidSolarDate(Solar(2001, 4, 31)));
  EXPECT_TRUE(calendar.IsValidSolarDate(Solar(2001, 12, 31)));
  EXPECT_TRUE(calendar.IsValidSolarDate(Solar(1500, 2, 29)));  // Julian rule before 1583
  EXPECT_FALSE(calendar.IsValidSolarDate(Solar(0, 1, 1)));
  EXPECT_FALSE(calendar.IsValidSolarDate(Solar(-4714, 1, 1)));
}

TEST(CalendarNames, NumeralsAndCycle) {
  ChineseCalendar calendar;
  const std::pair<int, const char*> numerals[] = {{1, "一"},          {9, "九"},    {10, "十"},         {11, "十一"},
                                                  {19, "十九"},       {20, "二十"}, {21, "廿一"},       {25, "廿五"},
                                                  {30, "三十"},       {31, "三一"}, {1984, "一九八四"}, {2000, "二○○○"},
                                                  {9999, "九九九九"}, {0, ""},      {-5, ""},           {10000, ""}};
  for (auto [n, text] : numerals) EXPECT_EQ(calendar.ChineseNumeralText(static_cast<int16_t>(n)), text) << n;
  EXPECT_EQ(calendar.SexagenaryIndex(3, 3), 3);
  EXPECT_EQ(calendar.SexagenaryIndex(0, 2), 50);
  EXPECT_EQ(calendar.SexagenaryIndex(0, 0), 0);
  EXPECT_EQ(calendar.SexagenaryIndex(1, 1), 1);
  EXPECT_EQ(calendar.SexagenaryIndex(9, 11), 59);
  for (int16_t n = 0; n < 60; ++n)
    EXPECT_EQ(calendar.SexagenaryIndex(static_cast<int16_t>(n % 10), static_cast<int16_t>(n % 12)), n);
  EXPECT_EQ(ChineseCalendar::MonthTermNames(1)[0], "小寒");
  EXPECT_EQ(ChineseCalendar::MonthTermNames(1)[1], "大寒");
  EXPECT_EQ(ChineseCalendar::MonthTermNames(7)[0], "小暑");
  EXPECT_EQ(ChineseCalendar::MonthTermNames(12)[1], "冬至");
  EXPECT_EQ(ChineseCalendar::MonthTermNames(13)[0], "");
}

TEST(FourPillars, DayHourYearAndMonth) {
  ChineseCalendar calendar;
  struct Case {
    SolarDate date;
    bool byTerms;
    const char* pillars;  // year month day hour
    const char* animal;
  } cases[] = {
      {Solar(2000, 1, 1, 12, 0), false, "己卯 丙子 戊午 戊午", "兔"},
      {Solar(2000, 1, 1, 23, 30), false, "己卯 丙子 己未 甲子", "兔"},  // the next day's 子 hour
      {Solar(2000, 1, 2, 0, 30), false, "己卯 丙子 己未 甲子", "兔"},
      {Solar(1984, 3, 1, 8, 0), false, "甲子 丙寅 甲午 戊辰", "鼠"},
      {Solar(1984, 3, 1, 8, 0), true, "甲子 丙寅 甲午 戊辰", "鼠"},
      {Solar(1984, 1, 15, 10, 0), false, "癸亥 乙丑 戊申 丁巳", "猪"},
      {Solar(1984, 1, 15, 10, 0), true, "癸亥 乙丑 戊申 丁巳", "猪"},
      {Solar(1984, 2, 1, 12, 0), true, "癸亥 乙丑 乙丑 壬午", "猪"},
      {Solar(1984, 2, 2, 12, 0), false, "甲子 丙寅 丙寅 甲午", "鼠"},
      {Solar(1984, 2, 2, 12, 0), true, "癸亥 乙丑 丙寅 甲午", "猪"},
      {Solar(1984, 2, 4, 23, 18), true, "癸亥 乙丑 己巳 甲子", "猪"},
      {Solar(1984, 2, 4, 23, 19), true, "甲子 丙寅 己巳 甲子", "鼠"},  // 立春 counts from its minute
  };
  for (const auto& c : cases) {
    FourPillarsResult p = calendar.FourPillars(c.date, c.byTerms);
    std::string text = Pillar(p.year) + " " + Pillar(p.month) + " " + Pillar(p.day) + " " + Pillar(p.hour);
    EXPECT_EQ(text, c.pillars) << Text(c.date) << (c.byTerms ? " by terms" : "");
    EXPECT_EQ(ChineseCalendar::ZodiacAnimals[static_cast<std::size_t>(p.animal)], c.animal) << Text(c.date);
  }
}

TEST(DoubleHours, TheChineseDayBeginsAt23) {
  const char* expected[24] = {"子", "丑", "丑", "寅", "寅", "卯", "卯", "辰", "辰", "巳", "巳", "午",
                              "午", "未", "未", "申", "申", "酉", "酉", "戌", "戌", "亥", "亥", "子"};
  for (int h = 0; h < 24; ++h) EXPECT_EQ(ChineseCalendar::BranchNames[DoubleHourBranch(h)], expected[h]) << h;
}

}  // namespace
