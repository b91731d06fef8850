#include "tests/support/ScopedGlobals.h"

LocalDateTime FixedMoment(int year, int month, int day, int hour, int minute, int second) {
  LocalDateTime m;
  m.year = year;
  m.month = month;
  m.day = day;
  m.hour = hour;
  m.minute = minute;
  m.second = second;
  // Sakamoto's rule for the Gregorian weekday, 0 = Sunday.
  static constexpr int kMonthOffset[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
  const int y = month < 3 ? year - 1 : year;
  m.dayOfWeek = (y + y / 4 - y / 100 + y / 400 + kMonthOffset[month - 1] + day) % 7;
  return m;
}
