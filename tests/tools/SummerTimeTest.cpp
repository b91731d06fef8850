#include "tools/SummerTime.h"

#include <gtest/gtest.h>

#include <map>
#include <tuple>

#include "platform/CivilTime.h"
#include "tools/PlaceChoice.h"

namespace {

// Time-zone rules from a small table: a zone's standard offset and its
// summer-time periods as local clock readings [from, to).
class TableRules : public TimeZoneRules {
 public:
  struct Period {
    std::tuple<int, int, int, int, int> from, to;
  };
  struct Zone {
    int standardHours;
    std::vector<Period> summers;
  };
  std::map<std::string, Zone, std::less<>> zones = {
      {"Asia/Shanghai", {8, {{{1988, 4, 10, 2, 0}, {1988, 9, 11, 2, 0}}}}},
      {"Asia/Hong_Kong", {8, {{{1979, 5, 13, 3, 30}, {1979, 10, 21, 3, 30}}}}},
      {"Asia/Urumqi", {6, {}}},
  };

  std::optional<ZoneClockInfo> At(std::string_view zone, int y, int mo, int d, int h, int mi) const override {
    auto it = zones.find(zone);
    if (it == zones.end()) return std::nullopt;
    ZoneClockInfo info{it->second.standardHours * 3600, it->second.standardHours * 3600, false};
    const auto at = std::make_tuple(y, mo, d, h, mi);
    for (const Period& p : it->second.summers)
      if (p.from <= at && at < p.to) {
        info.summerTime = true;
        info.utcOffsetSeconds += 3600;
      }
    return info;
  }

  std::optional<ZoneClockInfo> AtInstant(std::string_view zone, long long utcSeconds) const override {
    auto it = zones.find(zone);
    if (it == zones.end()) return std::nullopt;
    const int standard = it->second.standardHours * 3600;
    ZoneClockInfo info{standard, standard, false};
    // The periods' ends are summer clock readings, an hour ahead of standard.
    const ClockReading r = CivilFromMinutes((utcSeconds + standard) / 60);
    const long long at = MinutesFromCivil(r);
    for (const Period& p : it->second.summers) {
      const auto minutes = [](const std::tuple<int, int, int, int, int>& t) {
        return MinutesFromCivil(
            ClockReading{std::get<0>(t), std::get<1>(t), std::get<2>(t), std::get<3>(t), std::get<4>(t)});
      };
      if (minutes(p.from) <= at && at < minutes(p.to) - 60) {
        info.summerTime = true;
        info.utcOffsetSeconds += 3600;
      }
    }
    return info;
  }
};

// Today, for the places' usual standard time.
constexpr long long kToday = 1735689600;  // 2025-01-01 00:00 UTC

int Province(const char* name) {
  const auto& names = PlaceChoice::ProvinceNames();
  return static_cast<int>(std::find(names.begin(), names.end(), name) - names.begin());
}

BirthTimeState State(const char* province, int zone, PanelMoment moment) {
  BirthTimeState state;
  state.moment = moment;
  state.province = Province(province);
  state.zoneIndex = zone;
  return state;
}

PanelMoment Solar(int y, int mo, int d, int h, int mi) { return PanelMoment{y, mo, d, h, mi, false, false}; }

std::vector<TimeNoticeKind> Kinds(const std::vector<TimeNotice>& notices) {
  std::vector<TimeNoticeKind> kinds;
  for (const TimeNotice& n : notices) kinds.push_back(n.kind);
  return kinds;
}

constexpr int kEast8 = 8, kEast9 = 9, kEast6 = 6;
using K = TimeNoticeKind;

}  // namespace

TEST(SummerTime, ProvincesKeepTheirRegionsClocks) {
  EXPECT_EQ(ProvinceTimeZone(Province("北京市")), "Asia/Shanghai");
  EXPECT_EQ(ProvinceTimeZone(Province("新疆")), "Asia/Shanghai");
  EXPECT_EQ(ProvinceTimeZone(Province("香港")), "Asia/Hong_Kong");
  EXPECT_EQ(ProvinceTimeZone(Province("澳门")), "Asia/Macau");
  EXPECT_EQ(ProvinceTimeZone(Province("台湾省")), "Asia/Taipei");
  EXPECT_EQ(ProvinceTimeZone(Province("未知地")), "");
  EXPECT_EQ(ProvinceTimeZone(-1), "");
}

TEST(SummerTime, NoticesFollowTheDateThePlaceAndTheZone) {
  TableRules rules;
  BirthTimeAdvisor advisor(rules, kToday);
  struct Case {
    const char* what;
    BirthTimeState state;
    std::vector<TimeNoticeKind> kinds;
  };
  const ChineseCalendar calendar;
  const LunarDate lunar = calendar.SolarToLunar(SolarDate{1988, 7, 1, 10, 0});
  const PanelMoment lunarMoment{lunar.year, lunar.month, lunar.day, 10, 0, true, lunar.leap != 0};
  for (const Case& c : {
           Case{"Beijing summer 1988", State("北京市", kEast8, Solar(1988, 7, 1, 10, 0)), {K::SummerTime}},
           Case{"the same, entered as a lunar date", State("北京市", kEast8, lunarMoment), {K::SummerTime}},
           Case{"the first summer-time minute", State("上海市", kEast8, Solar(1988, 4, 10, 3, 0)), {K::SummerTime}},
           Case{"the hour the clocks skipped", State("上海市", kEast8, Solar(1988, 4, 10, 2, 0)), {K::SkippedTime}},
           Case{"the hour that came twice", State("上海市", kEast8, Solar(1988, 9, 11, 1, 30)), {K::AmbiguousTime}},
           Case{"... with the summer zone chosen", State("上海市", kEast9, Solar(1988, 9, 11, 1, 30)), {}},
           Case{"the clocks are back", State("北京市", kEast8, Solar(1988, 9, 11, 2, 0)), {}},
           Case{"1985 kept no summer time", State("北京市", kEast8, Solar(1985, 7, 1, 10, 0)), {}},
           Case{"the summer zone is chosen", State("北京市", kEast9, Solar(1988, 7, 1, 10, 0)), {}},
           Case{"an unknown place", State("未知地", kEast8, Solar(1988, 7, 1, 10, 0)), {}},
           Case{"Hong Kong's own summers", State("香港", kEast8, Solar(1979, 7, 1, 10, 0)), {K::SummerTime}},
           Case{"not Hong Kong's in 1988", State("香港", kEast8, Solar(1988, 7, 1, 10, 0)), {}},
           Case{"a zone the rules do not know", State("澳门", kEast8, Solar(1988, 7, 1, 10, 0)), {}},
           Case{"no such day", State("北京市", kEast8, Solar(1988, 6, 31, 10, 0)), {}},
           Case{"no such year", State("北京市", kEast8, Solar(0, 6, 1, 10, 0)), {}},
           Case{"Xinjiang on Beijing time", State("新疆", kEast8, Solar(1985, 7, 1, 10, 0)), {K::XinjiangTime}},
           Case{"Xinjiang on Xinjiang time", State("新疆", kEast6, Solar(1985, 7, 1, 10, 0)), {}},
           Case{"both at once", State("新疆", kEast8, Solar(1988, 7, 1, 10, 0)), {K::SummerTime, K::XinjiangTime}},
       })
    EXPECT_EQ(Kinds(advisor.Notices(c.state)), c.kinds) << c.what;
}

TEST(SummerTime, TheNoticesSayWhatToDo) {
  TableRules rules;
  BirthTimeAdvisor advisor(rules, kToday);
  const auto summer = advisor.Notices(State("北京市", kEast8, Solar(1988, 7, 1, 10, 0)));
  ASSERT_EQ(summer.size(), 1u);
  EXPECT_EQ(summer[0].text, "该时间处于夏令时，钟表比标准时间快1小时");
  EXPECT_EQ(summer[0].action, "减去1小时");
  const auto xinjiang = advisor.Notices(State("新疆", kEast8, Solar(1985, 7, 1, 10, 0)));
  ASSERT_EQ(xinjiang.size(), 1u);
  EXPECT_EQ(xinjiang[0].text, "新疆许多钟表用新疆时间（东六区），比北京时间晚2小时");
  EXPECT_EQ(xinjiang[0].action, "时区改为东六区");
}

TEST(SummerTime, TheActionSubtractsTheHourAndCanBeUndone) {
  TableRules rules;
  BirthTimeAdvisor advisor(rules, kToday);
  const BirthTimeState clock = State("北京市", kEast8, Solar(1988, 7, 1, 10, 0));
  const BirthTimeState standard = advisor.Apply(K::SummerTime, clock);
  EXPECT_EQ(standard, State("北京市", kEast8, Solar(1988, 7, 1, 9, 0)));
  // The corrected time is not offered for correction again, also in another
  // city on the same clocks.
  EXPECT_EQ(Kinds(advisor.Notices(standard)), std::vector{K::SummerTimeSubtracted});
  EXPECT_EQ(Kinds(advisor.Notices(State("上海市", kEast8, Solar(1988, 7, 1, 9, 0)))),
            std::vector{K::SummerTimeSubtracted});
  EXPECT_EQ(advisor.Apply(K::SummerTimeSubtracted, standard), clock);
  EXPECT_EQ(Kinds(advisor.Notices(clock)), std::vector{K::SummerTime});
  // An action that does not fit the state changes nothing.
  EXPECT_EQ(advisor.Apply(K::SummerTimeSubtracted, clock), clock);
  const BirthTimeState plain = State("北京市", kEast8, Solar(1985, 7, 1, 10, 0));
  EXPECT_EQ(advisor.Apply(K::SummerTime, plain), plain);
  EXPECT_EQ(advisor.Apply(K::XinjiangTime, plain), plain);
}

TEST(SummerTime, SubtractingCrossesMidnightInEitherCalendar) {
  TableRules rules;
  BirthTimeAdvisor advisor(rules, kToday);
  EXPECT_EQ(advisor.Apply(K::SummerTime, State("北京市", kEast8, Solar(1988, 7, 1, 0, 30))).moment,
            Solar(1988, 6, 30, 23, 30));
  EXPECT_EQ(advisor.Apply(K::SummerTime, State("北京市", kEast8, Solar(1988, 5, 1, 0, 0))).moment,
            Solar(1988, 4, 30, 23, 0));

  const ChineseCalendar calendar;
  const LunarDate from = calendar.SolarToLunar(SolarDate{1988, 7, 1, 0, 30});
  const LunarDate to = calendar.SolarToLunar(SolarDate{1988, 6, 30, 23, 30});
  const PanelMoment lunar{from.year, from.month, from.day, 0, 30, true, from.leap != 0};
  EXPECT_EQ(advisor.Apply(K::SummerTime, State("北京市", kEast8, lunar)).moment,
            (PanelMoment{to.year, to.month, to.day, 23, 30, true, to.leap != 0}));
}

TEST(SummerTime, XinjiangsActionChoosesXinjiangTime) {
  TableRules rules;
  BirthTimeAdvisor advisor(rules, kToday);
  const BirthTimeState after = advisor.Apply(K::XinjiangTime, State("新疆", kEast8, Solar(1985, 7, 1, 10, 0)));
  EXPECT_EQ(after.zoneIndex, kEast6);
  EXPECT_EQ(after.moment, Solar(1985, 7, 1, 10, 0));
  EXPECT_TRUE(advisor.Notices(after).empty());
}
