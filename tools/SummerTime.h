// Notices about the clock a birth time was read from, shown under the birth
// panel and never acted on without the user's click.
//
// The clocks come from the system's time-zone database (tools/ZoneClock):
// the province's region ("Asia/Shanghai", "Asia/Hong_Kong") or a world
// place's own zone. The notices speak only when the zone chosen in the panel
// is the place's usual standard time (today's) or its standard time of the
// day: a user who chose another zone has said what the clock was.
//
// Summer time: mainland China put its clocks forward one hour in the summers
// of 1986–1991 (and in the 1940s), Hong Kong, Macau and Taiwan in many other
// years. A birth time read from such a clock, entered with the region's
// standard zone, gives a chart an hour off. When the system's time-zone
// database says the date and time fell in summer time in the chosen
// province's zone, and the zone list shows that zone's standard time, the
// notice says so and offers to subtract the hour. After the subtraction it
// says what was done and offers to undo it, as long as the panel still shows
// the corrected time.
//
// Other clocks: where the place's clocks kept another offset than the one
// chosen (香港 1941–45 on UTC+9, 新加坡 before 1982 on UTC+7:30), the notice
// names the clock ("当时当地钟表用UTC+9") and offers that zone.
//
// Readings that occurred twice, when the clocks went back at the end of
// summer time, are named and the summer reading is offered; readings that
// never occurred, when the clocks jumped forward, are named.
//
// 新疆: many clocks there keep 新疆时间, the system's Asia/Urumqi (UTC+6),
// two hours behind Beijing time. For a birth in 新疆 with another zone
// chosen, the notice reminds of it and offers that zone.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calendar/ChineseCalendar.h"
#include "platform/TimeZoneRules.h"
#include "platform/UtcOffset.h"
#include "tools/ZoneClock.h"

// The panel's date and time as entered: Gregorian, or a Chinese lunar date.
struct PanelMoment {
  int year = 2000;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  bool lunar = false;
  bool leapMonth = false;
  bool operator==(const PanelMoment&) const = default;
};

struct BirthTimeState {
  PanelMoment moment;
  int province = 0;   // index into PlaceChoice::ProvinceNames()
  int zoneIndex = 8;  // the zone list: 0 UTC, 1–12 east, 13–23 west
  // A world place's zone of the time-zone database; "" for the province's.
  std::string timeZone;
  // The chosen offset when the zone list cannot say it (zoneIndex then holds
  // its nearest whole hour); nullopt for the zone list's own.
  std::optional<UtcOffset> offset;
  bool operator==(const BirthTimeState&) const = default;
};

enum class TimeNoticeKind { SummerTime, SummerTimeSubtracted, XinjiangTime, OtherClock, AmbiguousTime, SkippedTime };

struct TimeNotice {
  TimeNoticeKind kind = TimeNoticeKind::SummerTime;
  std::string text;
  std::string action;  // the caption of the one-click action; "" when there is none
  bool operator==(const TimeNotice&) const = default;
};

// The zone of the time-zone database whose rules a province of the panel
// keeps; empty for "未知地" and any index outside the list.
std::string_view ProvinceTimeZone(int province);

// The zone of the time-zone database a state's clocks follow: the world
// place's, or the province's.
std::string_view StateTimeZone(const BirthTimeState& state);
// The offset chosen in the panel.
UtcOffset ChosenOffset(const BirthTimeState& state);

class BirthTimeAdvisor {
 public:
  // `rules` must outlive the advisor. A place's usual standard time is its
  // standard time at `todayUtcSeconds` (seconds from 1970-01-01 UTC).
  BirthTimeAdvisor(const TimeZoneRules& rules, long long todayUtcSeconds);
  // Today from the Clock.
  explicit BirthTimeAdvisor(const TimeZoneRules& rules);

  // What to show for the panel's state, in this order: the clock (summer
  // time or the hour already subtracted, another offset, a reading that
  // came twice or never), then 新疆时间. Empty when all is plain.
  std::vector<TimeNotice> Notices(const BirthTimeState& state) const;

  // The panel's state after a notice's action: summer time (or the earlier,
  // summer reading of an ambiguous time) takes its hours off the time (the
  // date goes back with it past midnight), the subtraction is undone, the
  // zone becomes the clock's offset, or 新疆时间. A state the action does not
  // fit comes back unchanged.
  BirthTimeState Apply(TimeNoticeKind kind, const BirthTimeState& state);

  // What the place's clocks showed at the panel's moment; Unknown when the
  // place has no zone or the moment is no date.
  LocalTimeInZone ClocksAt(const BirthTimeState& state) const;

 private:
  // The notice about the clock, if any, and the seconds an action moves the
  // time back (summer time, an ambiguous reading) or the offset it sets.
  struct ClockFinding {
    TimeNoticeKind kind;
    ClockInForce clock;       // the clock the notice names
    ClockInForce other;       // the clock before a skipped reading
    int subtractSeconds = 0;  // SummerTime, AmbiguousTime
  };
  std::optional<ClockFinding> FindClock(const BirthTimeState& state) const;
  // The panel still shows the time the last subtraction made.
  bool ShowsSubtraction(const BirthTimeState& state) const;
  std::optional<SolarDate> ToSolar(const PanelMoment& moment) const;
  std::optional<PanelMoment> FromSolar(const SolarDate& date, bool lunar) const;
  // The hours east of UTC of 新疆时间 at the birth, when it applies and the
  // zone list shows another zone.
  std::optional<int> XinjiangHours(const BirthTimeState& state) const;

  const TimeZoneRules& rules_;
  long long todayUtcSeconds_;
  ChineseCalendar calendar_;
  // The last subtraction: the panel before it and after it.
  std::optional<BirthTimeState> before_;
  std::optional<BirthTimeState> after_;
};
