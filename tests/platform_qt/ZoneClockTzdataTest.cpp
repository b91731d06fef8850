// The clocks of historical births, as the system's time-zone database
// (tzdata, through QTimeZone) gives them to tools/ZoneClock.
#include <gtest/gtest.h>

#include "platform/qt/QtTimeZoneRules.h"
#include "tools/ZoneClock.h"

namespace {

struct Birth {
  const char* what;
  const char* zone;
  ClockReading local;
  LocalTimeKind kind;
  std::vector<std::string> clocks;  // ClockInForceText of each clock
};

std::vector<std::string> Texts(const LocalTimeInZone& t) {
  std::vector<std::string> texts;
  for (const ClockInForce& c : t.clocks) texts.push_back(ClockInForceText(c));
  return texts;
}

}  // namespace

TEST(ZoneClockTzdata, HistoricalBirthsGetTheClockOfTheirDay) {
  using K = LocalTimeKind;
  const QtTimeZoneRules rules;
  for (const Birth& b : {
           Birth{"香港 under occupation", "Asia/Hong_Kong", {1941, 12, 26, 12, 0}, K::Unique, {"当地时间 UTC+9"}},
           Birth{"香港 after the war", "Asia/Hong_Kong", {1946, 1, 2, 12, 0}, K::Unique, {"当地时间 UTC+8"}},
           Birth{"台北 summer", "Asia/Taipei", {1979, 7, 1, 12, 0}, K::Unique, {"夏令时 UTC+9"}},
           Birth{"台北 the hour that was skipped",
                 "Asia/Taipei",
                 {1979, 7, 1, 0, 30},
                 K::Skipped,
                 {"当地时间 UTC+8", "夏令时 UTC+9"}},
           Birth{"新加坡 on +7:30", "Asia/Singapore", {1981, 12, 31, 12, 0}, K::Unique, {"当地时间 UTC+7:30"}},
           Birth{"新加坡 on +8", "Asia/Singapore", {1982, 1, 1, 12, 0}, K::Unique, {"当地时间 UTC+8"}},
           Birth{"新加坡 the half hour that was skipped",
                 "Asia/Singapore",
                 {1981, 12, 31, 23, 45},
                 K::Skipped,
                 {"当地时间 UTC+7:30", "当地时间 UTC+8"}},
           Birth{"纽约 summer", "America/New_York", {1990, 7, 1, 12, 0}, K::Unique, {"夏令时 UTC\u22124"}},
           Birth{"纽约 winter", "America/New_York", {1990, 1, 1, 12, 0}, K::Unique, {"当地时间 UTC\u22125"}},
           Birth{"伦敦 on British Standard Time", "Europe/London", {1968, 11, 1, 12, 0}, K::Unique, {"当地时间 UTC+1"}},
           Birth{"加德满都 on +5:45", "Asia/Kathmandu", {1986, 1, 1, 12, 0}, K::Unique, {"当地时间 UTC+5:45"}},
           Birth{"加德满都 the day before", "Asia/Kathmandu", {1985, 12, 31, 12, 0}, K::Unique, {"当地时间 UTC+5:30"}},
           Birth{"加德满都 the quarter hour that was skipped",
                 "Asia/Kathmandu",
                 {1986, 1, 1, 0, 10},
                 K::Skipped,
                 {"当地时间 UTC+5:30", "当地时间 UTC+5:45"}},
           Birth{"北京 the autumn hour that came twice",
                 "Asia/Shanghai",
                 {1986, 9, 14, 1, 30},
                 K::Ambiguous,
                 {"夏令时 UTC+9", "当地时间 UTC+8"}},
           Birth{"北京 the spring hour that never came",
                 "Asia/Shanghai",
                 {1986, 5, 4, 2, 30},
                 K::Skipped,
                 {"当地时间 UTC+8", "夏令时 UTC+9"}},
           Birth{"加尔各答", "Asia/Kolkata", {1990, 7, 1, 12, 0}, K::Unique, {"当地时间 UTC+5:30"}},
           Birth{"a zone the database does not have", "Asia/Nowhere", {1990, 7, 1, 12, 0}, K::Unknown, {}},
           Birth{"a day that does not exist", "Asia/Shanghai", {1990, 2, 30, 12, 0}, K::Unknown, {}},
       }) {
    SCOPED_TRACE(b.what);
    const LocalTimeInZone t = ResolveLocalTime(rules, b.zone, b.local);
    EXPECT_EQ(t.kind, b.kind);
    EXPECT_EQ(Texts(t), b.clocks);
  }
}
