// The birth panel's notices about clocks, for places anywhere, from the
// system's time-zone database.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/qt/QtTimeZoneRules.h"
#include "tools/PlaceChoice.h"
#include "tools/SummerTime.h"

namespace {

constexpr long long kToday = 1735689600;  // 2025-01-01 00:00 UTC

BirthTimeState Birth(const char* zone, const char* offset, int y, int mo, int d, int h, int mi) {
  BirthTimeState s;
  s.moment = PanelMoment{y, mo, d, h, mi, false, false};
  s.province = PlaceChoice::UnknownProvince();
  s.timeZone = zone;
  const UtcOffset o = *UtcOffset::Parse(offset);
  s.zoneIndex = ZoneIndexOfHours(o.NearestListHours());
  if (!o.FitsZoneList()) s.offset = o;
  return s;
}

BirthTimeState InProvince(const char* province, int zoneHours, int y, int mo, int d, int h, int mi) {
  BirthTimeState s;
  s.moment = PanelMoment{y, mo, d, h, mi, false, false};
  const auto& names = PlaceChoice::ProvinceNames();
  s.province = static_cast<int>(std::find(names.begin(), names.end(), province) - names.begin());
  s.zoneIndex = ZoneIndexOfHours(zoneHours);
  return s;
}

}  // namespace

TEST(BirthTimeAdvisorTzdata, NoticesNameTheClockOfThePlaceAndDay) {
  const QtTimeZoneRules rules;
  BirthTimeAdvisor advisor(rules, kToday);
  using K = TimeNoticeKind;
  struct Case {
    const char* what;
    BirthTimeState state;
    std::vector<TimeNotice> notices;
  };
  for (const Case& c : {
           Case{"香港 under occupation on 东八区",
                InProvince("香港", 8, 1941, 12, 26, 10, 0),
                {{K::OtherClock, "当时当地钟表用UTC+9，不是所选的UTC+8", "时区改为UTC+9"}}},
           Case{"香港 under occupation on 东九区", InProvince("香港", 9, 1941, 12, 26, 10, 0), {}},
           Case{"新加坡 before 1982 on UTC+8",
                Birth("Asia/Singapore", "8", 1981, 12, 31, 12, 0),
                {{K::OtherClock, "当时当地钟表用UTC+7:30，不是所选的UTC+8", "时区改为UTC+7:30"}}},
           Case{"纽约 in summer on its standard time",
                Birth("America/New_York", "-5", 1990, 7, 1, 12, 0),
                {{K::SummerTime, "该时间处于夏令时，钟表比标准时间快1小时", "减去1小时"}}},
           Case{"纽约 in summer on its summer time", Birth("America/New_York", "-4", 1990, 7, 1, 12, 0), {}},
           Case{"纽约 on a zone chosen knowingly", Birth("America/New_York", "-3", 1990, 7, 1, 12, 0), {}},
           Case{"伦敦 on British Standard Time",
                Birth("Europe/London", "0", 1968, 11, 1, 12, 0),
                {{K::OtherClock, "当时当地钟表用UTC+1，不是所选的UTC±0", "时区改为UTC+1"}}},
           Case{"加尔各答 on UTC+5:30", Birth("Asia/Kolkata", "5:30", 1990, 7, 1, 12, 0), {}},
           Case{"加德满都 before it took UTC+5:45",
                Birth("Asia/Kathmandu", "5:45", 1985, 12, 31, 12, 0),
                {{K::OtherClock, "当时当地钟表用UTC+5:30，不是所选的UTC+5:45", "时区改为UTC+5:30"}}},
           Case{"北京 the autumn hour that came twice",
                InProvince("北京市", 8, 1986, 9, 14, 1, 30),
                {{K::AmbiguousTime, "该时间在夏令时结束那天出现了两次：先是夏令时UTC+9，后是UTC+8；现按后者计算",
                  "按夏令时减去1小时"}}},
           Case{"北京 the spring hour that never came",
                InProvince("北京市", 8, 1986, 5, 4, 2, 30),
                {{K::SkippedTime, "当地钟表在这一天从UTC+8拨到夏令时UTC+9，跳过了这个时间，它并不存在", ""}}},
       }) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(advisor.Notices(c.state), c.notices);
  }
}

TEST(BirthTimeAdvisorTzdata, ActionsTakeTheClocksOffsetOrItsSummerReading) {
  const QtTimeZoneRules rules;
  BirthTimeAdvisor advisor(rules, kToday);
  using K = TimeNoticeKind;

  const BirthTimeState singapore = advisor.Apply(K::OtherClock, Birth("Asia/Singapore", "8", 1981, 12, 31, 12, 0));
  EXPECT_EQ(singapore.offset, UtcOffset::Parse("7:30"));
  EXPECT_EQ(singapore.zoneIndex, 8);
  EXPECT_TRUE(advisor.Notices(singapore).empty());

  const BirthTimeState hongKong = advisor.Apply(K::OtherClock, InProvince("香港", 8, 1941, 12, 26, 10, 0));
  EXPECT_EQ(hongKong.zoneIndex, 9);
  EXPECT_EQ(hongKong.offset, std::nullopt);

  const BirthTimeState beijing = advisor.Apply(K::AmbiguousTime, InProvince("北京市", 8, 1986, 9, 14, 1, 30));
  EXPECT_EQ(beijing.moment, (PanelMoment{1986, 9, 14, 0, 30, false, false}));
  ASSERT_EQ(advisor.Notices(beijing).size(), 1u);
  EXPECT_EQ(advisor.Notices(beijing)[0].kind, K::SummerTimeSubtracted);

  const BirthTimeState skipped = InProvince("北京市", 8, 1986, 5, 4, 2, 30);
  EXPECT_EQ(advisor.Apply(K::SkippedTime, skipped), skipped);
}
