// The time-zone port: what the system's time-zone database says about a
// local clock reading or an instant in a named zone ("Asia/Shanghai"), so
// that the birth panel can tell when a clock kept summer time or another
// offset than today's. The desktop program answers
// from the system database (platform/qt/QtTimeZoneRules); tests answer from
// a table of their own.
#pragma once

#include <optional>
#include <string_view>

struct ZoneClockInfo {
  int utcOffsetSeconds = 0;       // what the clocks showed, east of Greenwich
  int standardOffsetSeconds = 0;  // the zone's standard time then
  bool summerTime = false;        // the clocks were put forward
  bool operator==(const ZoneClockInfo&) const = default;
};

class TimeZoneRules {
 public:
  virtual ~TimeZoneRules() = default;
  // The zone's rules at that local clock reading; nullopt when the zone is
  // unknown or the date is not a calendar date.
  virtual std::optional<ZoneClockInfo> At(std::string_view zoneId, int year, int month, int day, int hour,
                                          int minute) const = 0;
  // The zone's rules at an instant, in seconds from 1970-01-01 00:00 UTC;
  // nullopt when the zone is unknown. Unlike a local reading, an instant is
  // never ambiguous and always exists, so tools/ZoneClock builds the readings
  // that occur twice or not at all from this. The default knows no zone.
  virtual std::optional<ZoneClockInfo> AtInstant(std::string_view zoneId, long long utcSeconds) const {
    (void)zoneId;
    (void)utcSeconds;
    return std::nullopt;
  }
};
