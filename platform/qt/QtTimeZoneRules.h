// The time-zone port on the system's time-zone database (tzdata), through
// QTimeZone.
#pragma once

#include "platform/TimeZoneRules.h"

class QtTimeZoneRules : public TimeZoneRules {
 public:
  std::optional<ZoneClockInfo> At(std::string_view zoneId, int year, int month, int day, int hour,
                                  int minute) const override;
  std::optional<ZoneClockInfo> AtInstant(std::string_view zoneId, long long utcSeconds) const override;
};
