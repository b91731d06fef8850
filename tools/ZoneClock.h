// What the clocks of a zone of the time-zone database ("Asia/Kolkata")
// showed at a local clock reading: the offset from UTC in force, whether it
// was summer time, and the readings that occurred twice (when the clocks
// went back) or never (when they jumped forward).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/CivilTime.h"
#include "platform/TimeZoneRules.h"

// The clock in force at one instant.
struct ClockInForce {
  int offsetSeconds = 0;          // east of Greenwich
  int standardOffsetSeconds = 0;  // the zone's standard time then
  bool summerTime = false;
  bool operator==(const ClockInForce&) const = default;
};

enum class LocalTimeKind {
  Unique,     // the reading happened once
  Ambiguous,  // twice: the clocks went back over it
  Skipped,    // never: the clocks jumped forward over it
  Unknown,    // the zone is not in the database
};

struct LocalTimeInZone {
  LocalTimeKind kind = LocalTimeKind::Unknown;
  // Unique: the one clock. Ambiguous: the earlier reading's clock, then the
  // later one's. Skipped: the clock before the jump, then after it.
  std::vector<ClockInForce> clocks;
  bool operator==(const LocalTimeInZone&) const = default;
};

// The clocks of `zone` at a local reading (a Gregorian date that exists and
// a time of 0:00–23:59; anything else reads as Unknown).
LocalTimeInZone ResolveLocalTime(const TimeZoneRules& rules, std::string_view zone, const ClockReading& local);

// The clock of `zone` at an instant, seconds from 1970-01-01 00:00 UTC.
std::optional<ClockInForce> ClockAtInstant(const TimeZoneRules& rules, std::string_view zone, long long utcSeconds);

// "当地时间 UTC+5:30" for a clock on its zone's standard time (whatever that
// was then), "夏令时 UTC−4" for summer time.
std::string ClockInForceText(const ClockInForce& clock);
