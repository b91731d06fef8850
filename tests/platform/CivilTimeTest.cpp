// Civil clock arithmetic and the zone list.
#include <gtest/gtest.h>

#include "platform/CivilTime.h"

namespace {

TEST(CivilTime, ShiftsAcrossDaysMonthsAndYears) {
  const struct {
    ClockReading from;
    long long minutes;
    ClockReading to;
  } cases[] = {
      {{1990, 5, 1, 12, 0}, 8 * 60, {1990, 5, 1, 20, 0}}, {{1990, 5, 1, 20, 0}, 11 * 60, {1990, 5, 2, 7, 0}},
      {{2000, 3, 1, 0, 30}, -60, {2000, 2, 29, 23, 30}},  {{1900, 3, 1, 0, 0}, -1, {1900, 2, 28, 23, 59}},
      {{2050, 12, 31, 23, 30}, 60, {2051, 1, 1, 0, 30}},  {{1969, 12, 31, 23, 59}, 2, {1970, 1, 1, 0, 1}},
  };
  for (const auto& c : cases) EXPECT_EQ(ShiftedByMinutes(c.from, c.minutes), c.to) << c.minutes;
  EXPECT_EQ(DaysFromCivil(1970, 1, 1), 0);
  EXPECT_EQ(DaysFromCivil(2000, 1, 1), 10957);
  int y = 0, m = 0, d = 0;
  CivilFromDays(-1, y, m, d);
  EXPECT_EQ((ClockReading{y, m, d, 0, 0}), (ClockReading{1969, 12, 31, 0, 0}));
  EXPECT_EQ(DaysInMonth(1900, 2), 28);
  EXPECT_EQ(DaysInMonth(2000, 2), 29);
  EXPECT_EQ(DaysInMonth(2024, 13), 0);
}

TEST(CivilTime, ZoneIndexesHoursAndNames) {
  const struct {
    int index;
    int hours;
    const char* name;
  } cases[] = {{0, 0, "零时区"},     {8, 8, "东八区"},   {1, 1, "东一区"},   {11, 11, "东十一区"},
               {12, 12, "中十二区"}, {13, -1, "西一区"}, {17, -5, "西五区"}, {24, -12, "西十二区"}};
  for (const auto& c : cases) {
    EXPECT_EQ(ZoneHours(c.index), c.hours) << c.index;
    EXPECT_EQ(ZoneName(c.hours), c.name) << c.index;
    EXPECT_EQ(ZoneIndexOfHours(c.hours), c.index) << c.index;
  }
}

}  // namespace
