#include "tools/ZoneClock.h"

#include <algorithm>

#include "platform/UtcOffset.h"

namespace {

constexpr long long kSecondsPerDay = 86400;

bool IsClockReading(const ClockReading& r) {
  return r.month >= 1 && r.month <= 12 && r.day >= 1 && r.day <= DaysInMonth(r.year, r.month) && r.hour >= 0 &&
         r.hour <= 23 && r.minute >= 0 && r.minute <= 59;
}

}  // namespace

std::optional<ClockInForce> ClockAtInstant(const TimeZoneRules& rules, std::string_view zone, long long utcSeconds) {
  const std::optional<ZoneClockInfo> info = rules.AtInstant(zone, utcSeconds);
  if (!info) return std::nullopt;
  return ClockInForce{info->utcOffsetSeconds, info->standardOffsetSeconds, info->summerTime};
}

LocalTimeInZone ResolveLocalTime(const TimeZoneRules& rules, std::string_view zone, const ClockReading& local) {
  if (!IsClockReading(local)) return {};
  // The reading's seconds as if it were UTC; the instant it names is this
  // less the offset in force.
  const long long asUtc = MinutesFromCivil(local) * 60;
  // A day either side lies beyond any offset (at most 14 hours) and, but for
  // the rarest of histories, beyond the next change of the clocks: the
  // offsets there are the candidates.
  const std::optional<ClockInForce> before = ClockAtInstant(rules, zone, asUtc - kSecondsPerDay);
  const std::optional<ClockInForce> after = ClockAtInstant(rules, zone, asUtc + kSecondsPerDay);
  if (!before || !after) return {};
  struct Found {
    long long instant;
    ClockInForce clock;
  };
  std::vector<Found> found;
  for (const ClockInForce& candidate : {*before, *after}) {
    const long long instant = asUtc - candidate.offsetSeconds;
    const std::optional<ClockInForce> clock = ClockAtInstant(rules, zone, instant);
    if (!clock || clock->offsetSeconds != candidate.offsetSeconds) continue;
    if (std::none_of(found.begin(), found.end(), [&](const Found& f) { return f.instant == instant; }))
      found.push_back({instant, *clock});
  }
  std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) { return a.instant < b.instant; });
  LocalTimeInZone result;
  if (found.empty()) {
    result.kind = LocalTimeKind::Skipped;
    result.clocks = {*before, *after};
    return result;
  }
  result.kind = found.size() == 1 ? LocalTimeKind::Unique : LocalTimeKind::Ambiguous;
  for (const Found& f : found) result.clocks.push_back(f.clock);
  return result;
}

std::string ClockInForceText(const ClockInForce& clock) {
  return std::string(clock.summerTime ? "夏令时 " : "当地时间 ") + UtcOffsetSecondsText(clock.offsetSeconds);
}
