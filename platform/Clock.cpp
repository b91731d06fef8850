#include "platform/Clock.h"

#include <ctime>
#include <optional>

namespace Clock {

namespace {
std::optional<LocalDateTime>& Fixed() {
  static std::optional<LocalDateTime> fixed;
  return fixed;
}
}  // namespace

LocalDateTime Now() {
  if (Fixed()) return *Fixed();
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  LocalDateTime now;
  now.year = tm.tm_year + 1900;
  now.month = tm.tm_mon + 1;
  now.day = tm.tm_mday;
  now.hour = tm.tm_hour;
  now.minute = tm.tm_min;
  now.second = tm.tm_sec;
  now.dayOfWeek = tm.tm_wday;
  return now;
}

void Set(const LocalDateTime& fixed) { Fixed() = fixed; }
void Reset() { Fixed().reset(); }

}  // namespace Clock
