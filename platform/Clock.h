// The current local date and time. Tests fix it so that behaviour that depends
// on today's date is repeatable.
#pragma once

struct LocalDateTime {
  int year = 0;
  int month = 0;  // 1-12
  int day = 0;    // 1-31
  int hour = 0;
  int minute = 0;
  int second = 0;
  int dayOfWeek = 0;  // 0 = Sunday
};

namespace Clock {

LocalDateTime Now();

// Makes Now() return `fixed` until Reset() (tests).
void Set(const LocalDateTime& fixed);
void Reset();

}  // namespace Clock
